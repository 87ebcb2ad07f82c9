#include "accessiblefactory.h"

#include "accessiblebutton.h"
#include "accessibleimage.h"
#include "accessiblelabel.h"
#include "accessiblepage.h"

#include "imagecontrol.h"
#include "label.h"
#include "pagebox.h"
#include "pushbutton.h"
#include "shape.h"
#include "speedbutton.h"

#include <QAccessible>

namespace platform {
namespace {

template <class Control>
bool is(const QString &className)
{
    return className == QLatin1String(Control::staticMetaObject.className());
}

} // namespace

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (is<ImageControl>(className))
        return new AccessibleImage(static_cast<ImageControl *>(widget));
    if (is<Label>(className))
        return new AccessibleLabel(static_cast<Label *>(widget));
    if (is<PageBox>(className))
        return new AccessiblePage(static_cast<PageBox *>(widget));
    if (is<SpeedButton>(className) || is<PushButton>(className))
        return new AccessibleButton(static_cast<QPushButton *>(widget));
    // A rectangle is a drawn frame: an image, named by the page.
    if (is<Shape>(className))
        return new AccessibleControl(widget, QAccessible::Graphic);
    // Qt makes a plain top-level widget a filler; screen readers look for a frame with a title.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new AccessibleWindow(widget);
    return nullptr;
}

void installAccessibleControls()
{
    QAccessible::removeFactory(accessibleControl);
    QAccessible::installFactory(accessibleControl);
}

} // namespace platform
