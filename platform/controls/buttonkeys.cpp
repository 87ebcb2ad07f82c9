/*
 * Sorts key events by key and modifiers, so that no event passes two of these tests.
 */
#include "buttonkeys.h"

#include <QKeyEvent>

namespace platform {

bool isEnterKey(const QKeyEvent &event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out; Shift+Enter still
    // fails.
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isSpaceKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Space && event.modifiers() == Qt::NoModifier;
}

bool isModifiedSpaceKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Space && event.modifiers() != Qt::NoModifier;
}

} // namespace platform
