/*
 * Selects Qt's FreeType font engine; must run before QGuiApplication is constructed.
 */
#include "textrendering.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

void chooseTextRendering()
{
    // A platform already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
}

} // namespace platform
