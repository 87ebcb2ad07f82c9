#pragma once

#include <QObject>

#include <memory>

namespace platform {

// Tells that the desktop session ends (log-off, shut-down) while the program runs. Windows may end the
// process as soon as its window has been told, so `ending` is emitted at once, inside that notice, and
// what its slots do is done before the process can go. Where a session's end comes as a signal instead
// (SIGTERM, SIGHUP on X11 desktops), TerminationSignals hears it and this never emits.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    explicit SessionEnd(QObject *parent = nullptr);
    ~SessionEnd() override;

signals:
    void ending();

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

} // namespace platform
