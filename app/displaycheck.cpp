#include "displaycheck.h"

#include "displaymode.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace app {
namespace {

QString xDisplayProblem(const QString &display)
{
    if (display.isEmpty())
        return QStringLiteral(
            "labwork: no X display to open (DISPLAY is not set): start it from a desktop session "
            "or set DISPLAY");
    return QStringLiteral(
               "labwork: cannot open the X display \"%1\": start it from a desktop session or set DISPLAY")
        .arg(display);
}

// The first platform Qt tries: QT_QPA_PLATFORM may list several ("xcb;wayland") and give each options
// ("xcb:..."). Empty when unset.
QString firstPlatform(const QString &platformName)
{
    return platformName.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
}

} // namespace

// What the message handler needs while a guard exists. Qt calls the handler from any thread, hence the
// lock.
struct PlatformStartGuard::HeldMessages
{
    struct Message
    {
        QtMsgType type;
        QString category;
        QString text;
    };

    std::mutex lock;
    QString line;
    QtMessageHandler previous = nullptr;
    std::vector<Message> messages;
};

namespace {

// The guard's messages while it is installed (only the start-up makes one); the guard owns them.
PlatformStartGuard::HeldMessages *held = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard<std::mutex> locked(held->lock);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", held->line.toLocal8Bit().constData());
        std::fflush(stderr);
        // Nothing has been changed yet (the display mode switches only with the window), so nothing
        // is lost by ending here; returning would let Qt abort.
        std::_Exit(1);
    }
    held->messages.push_back({type, QString::fromUtf8(context.category), text});
}

// Qt looks into the runtime folder at start only for a Flatpak's mark, and where XDG_RUNTIME_DIR is not
// set (a desktop reached through `sudo -i` or `su`) it warns that it takes a folder in /tmp instead. The
// program needs no runtime folder on X11, and on Wayland none is missing (the compositor's socket is
// there), so the warning tells the user of nothing wrong.
bool isRuntimeFolderNotice(const PlatformStartGuard::HeldMessages::Message &message)
{
    return message.type == QtWarningMsg &&
           message.text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

} // namespace

std::optional<QString> displayProblem(const QString &platformName)
{
    // Unset, Qt opens an X display where X11 is its default platform (Linux).
    const QString first = firstPlatform(platformName);
    if (first.isEmpty() ? !platform::x11IsDefaultPlatform() : first != QLatin1String("xcb"))
        return std::nullopt;
    // Nothing in a build without X11.
    const std::optional<QString> display = platform::unreachableX11Display();
    if (!display)
        return std::nullopt;
    return xDisplayProblem(*display);
}

QString platformProblem(const QString &platformName)
{
    const QString first = firstPlatform(platformName);
    if (first.isEmpty() ? platform::x11IsDefaultPlatform() : first == QLatin1String("xcb"))
        return xDisplayProblem(qEnvironmentVariable("DISPLAY"));
    // Chosen for a session with a Wayland display only, not by the user.
    if (first == QLatin1String("wayland") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return QStringLiteral("labwork: cannot open the Wayland display \"%1\": start it from a desktop session "
                              "or set WAYLAND_DISPLAY")
            .arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
    return QStringLiteral("labwork: cannot open a display through the Qt platform \"%1\" (QT_QPA_PLATFORM): "
                          "start it from a desktop session or unset QT_QPA_PLATFORM")
        .arg(platformName);
}

PlatformStartGuard::PlatformStartGuard(QString platformName) : held_(std::make_unique<HeldMessages>())
{
    held_->line = platformProblem(platformName);
    held = held_.get();
    held_->previous = qInstallMessageHandler(holdMessage);
}

PlatformStartGuard::~PlatformStartGuard()
{
    release();
}

bool PlatformStartGuard::opened()
{
    if (!held_)
        return true;
    if (!QGuiApplication::primaryScreen()) {
        std::fprintf(stderr, "%s\n", held_->line.toLocal8Bit().constData());
        release();
        return false;
    }
    const QtMessageHandler previous = held_->previous;
    std::vector<HeldMessages::Message> messages;
    {
        const std::lock_guard<std::mutex> locked(held_->lock);
        messages.swap(held_->messages);
    }
    release();
    for (const HeldMessages::Message &message : messages) {
        if (isRuntimeFolderNotice(message))
            continue;
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        previous(message.type, context, message.text);
    }
    return true;
}

void PlatformStartGuard::release()
{
    if (!held_)
        return;
    qInstallMessageHandler(held_->previous);
    held = nullptr;
    held_.reset();
}

} // namespace app
