#include "systemscreenreader.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

#include "windowfit.h"

// Qt 6.4's AT-SPI bridge tells a control coming into sight as "showing" only, so a client that cached
// its "visible" state while it was hidden keeps it hidden (Orca's flat review keeps only what is both);
// it sends a changed name or description as a reference to the object, not the text, which Orca
// cannot speak ("bad content sent to speak()"); and it tells a window's children by their paths as
// plain strings, which libatspi's cache ignores. The signals here say the same in the form AT-SPI
// defines, on the bridge's own connection to the accessibility bus ("a11y", the name Qt
// gives it), so that they come from the objects the bridge exports. A spoken name or description
// never passes through Qt's events (screenreaderevents.h), so the one here is the only one sent.
namespace {

struct ObjectReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace platform::systemscreenreader {
namespace {

const QString objectEvents = QStringLiteral("org.a11y.atspi.Event.Object");

QDBusConnection bridgeConnection()
{
    return QDBusConnection(QStringLiteral("a11y"));
}

QString pathOf(QWidget *widget)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    if (!interface)
        return {};
    return QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(interface));
}

ObjectReference referenceTo(const QDBusConnection &connection, const QString &path)
{
    return {connection.baseService(), QDBusObjectPath(path)};
}

// One event of the Object interface, as the bridge sends its own: kind, two details, the value, and
// the application's root.
void send(QWidget *source, const QString &signal, const QString &kind, int detail1, const QVariant &value)
{
    // Nothing listens while no screen reader has turned accessibility on, and then Qt has no bridge.
    if (!QAccessible::isActive())
        return;
    QDBusConnection connection = bridgeConnection();
    const QString path = pathOf(source);
    if (!connection.isConnected() || path.isEmpty())
        return;
    qDBusRegisterMetaType<ObjectReference>();
    QDBusMessage message = QDBusMessage::createSignal(path, objectEvents, signal);
    message << kind << detail1 << 0 << QVariant::fromValue(QDBusVariant(value))
            << QVariant::fromValue(referenceTo(connection, QStringLiteral("/org/a11y/atspi/accessible/root")));
    connection.send(message);
}

QVariant selfReference(QWidget *widget)
{
    return QVariant::fromValue(referenceTo(bridgeConnection(), pathOf(widget)));
}

} // namespace

void tellVisible(QWidget *control, bool visible)
{
    send(control, QStringLiteral("StateChanged"), QStringLiteral("visible"), visible ? 1 : 0,
         selfReference(control));
}

void tellChildArrived(QWidget *child)
{
    QWidget *parent = child->parentWidget();
    QAccessibleInterface *parentInterface = parent ? QAccessible::queryAccessibleInterface(parent) : nullptr;
    QAccessibleInterface *childInterface = QAccessible::queryAccessibleInterface(child);
    if (!parentInterface || !childInterface)
        return;
    send(parent, QStringLiteral("ChildrenChanged"), QStringLiteral("add"),
         parentInterface->indexOfChild(childInterface), selfReference(child));
}

// Qt's bridge tells a new focus itself, as Orca wants it.
void tellFocus(QWidget *) {}

void tellName(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    if (interface)
        send(control, QStringLiteral("PropertyChange"), QStringLiteral("accessible-name"), 0,
             interface->text(QAccessible::Name));
}

void tellDescription(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    if (interface)
        send(control, QStringLiteral("PropertyChange"), QStringLiteral("accessible-description"), 0,
             interface->text(QAccessible::Description));
}

QRect shownRect(const QWidget &control, const QRect &rect)
{
    // Qt 6.4's AT-SPI bridge tells every rectangle as Qt reckons it, in layout pixels; a screen reader
    // highlights, and clicks, in the desktop's device pixels, where a scaled window draws it.
    const QWindow *window = control.window()->windowHandle();
    const QScreen *monitor = window ? window->screen() : nullptr;
    if (!monitor)
        return rect;
    return toDevicePixels(rect, QHighDpiScaling::factor(monitor), monitor->geometry().topLeft());
}

} // namespace platform::systemscreenreader
