#include "systemscreenreader.h"

#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <emscripten.h>

// Qt 6.4's platform for the browser has no accessibility of its own: the browser's accessibility tree
// holds only the page. The page keeps, inside the canvas, an element for each control the focus has come
// to, with the control's name and role, and names the one with the focus as the canvas's active
// descendant; what the program has to say beyond that goes to the page's live region. A screen reader
// in the browser hears then what Orca hears on the desktop.
namespace {

// The control's place is in the screen's pixels, which are the layout's: the page draws the focus
// indicator around it at the page's own scale, so that it keeps its width on a canvas shown smaller.
EM_JS(void, labwork_page_focus, (const char *id, const char *role, const char *name, int x, int y, int width,
                                 int height), {
    const page = window.labworkPage;
    if (page && page.focusControl)
        page.focusControl(UTF8ToString(id), UTF8ToString(role), UTF8ToString(name), x, y, width, height);
});

EM_JS(void, labwork_page_speak, (const char *text), {
    const page = window.labworkPage;
    if (page && page.speak)
        page.speak(UTF8ToString(text));
});

// The roles our controls have, as the page's elements take them (WAI-ARIA).
const char *pageRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
        return "button";
    case QAccessible::Graphic:
        return "img";
    default:
        return "group";
    }
}

void speak(const QString &text)
{
    if (!text.isEmpty())
        labwork_page_speak(text.toUtf8().constData());
}

} // namespace

namespace platform::systemscreenreader {

// The page's elements are not shown: there is nothing to hide or add.
void tellVisible(QWidget *, bool) {}
void tellChildArrived(QWidget *) {}

void tellFocus(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    if (!interface || control->objectName().isEmpty())
        return;
    const QPoint place = control->mapToGlobal(QPoint(0, 0)) - control->screen()->geometry().topLeft();
    labwork_page_focus(control->objectName().toUtf8().constData(), pageRole(interface->role()),
                       interface->text(QAccessible::Name).toUtf8().constData(), place.x(), place.y(),
                       control->width(), control->height());
}

// A focused control's new name is what a screen reader says at once on the desktop; a browser's reader
// may not speak a changed name of the active descendant, so the live region says it as well.
void tellName(QWidget *control)
{
    if (control != QApplication::focusWidget())
        return;
    tellFocus(control);
    if (QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control))
        speak(interface->text(QAccessible::Name));
}

void tellDescription(QWidget *control)
{
    if (QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control))
        speak(interface->text(QAccessible::Description));
}

QRect shownRect(const QWidget &, const QRect &rect)
{
    // The page fits the canvas to the viewport itself; the elements it keeps for the controls are placed
    // in the layout's pixels, which are the screen's here.
    return rect;
}

} // namespace platform::systemscreenreader
