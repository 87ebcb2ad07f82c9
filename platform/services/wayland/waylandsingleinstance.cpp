#include "waylandsingleinstance.h"

#include "singleinstance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// On Wayland no client sees another's windows, so the claim is a lock on a file of the user's runtime
// folder named for the compositor's socket: one labwork per Wayland session. The kernel drops the lock
// when the process ends however it ends, so a claim never outlives its program. A later start cannot
// bring the running window to the front (Wayland lets no client raise another's window); it ends,
// and the running window stays as it is.
class WaylandSingleInstance : public SingleInstance
{
public:
    explicit WaylandSingleInstance(QString path) : path_(std::move(path)) {}
    ~WaylandSingleInstance() override
    {
        if (fd_ >= 0)
            close(fd_);
    }
    WaylandSingleInstance(const WaylandSingleInstance &) = delete;
    WaylandSingleInstance &operator=(const WaylandSingleInstance &) = delete;

    bool claim() override
    {
        if (fd_ < 0) {
            fd_ = open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            // A runtime folder that cannot hold the lock must not keep the pupil from the work.
            if (fd_ < 0)
                return true;
        }
        int result = 0;
        do
            result = flock(fd_, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        return result == 0 || errno != EWOULDBLOCK;
    }
    void announceWindow(WId) override {}
    void raiseRunning() override {}

private:
    QString path_;
    int fd_ = -1;
};

} // namespace

std::unique_ptr<SingleInstance> createWaylandSingleInstance()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (runtime.isEmpty() || !QDir(runtime).exists())
        return nullptr;
    // The socket's name may be a path of its own; its hash names the lock either way.
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(QDir(runtime).absoluteFilePath(socket)), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return std::make_unique<WaylandSingleInstance>(QDir(runtime).filePath(QStringLiteral("labwork-") +
                                                                          QString::fromLatin1(key) +
                                                                          QStringLiteral(".lock")));
}

} // namespace platform
