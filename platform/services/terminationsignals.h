#pragma once

#include <QObject>

#include <memory>

namespace platform {

// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal delivered on the GUI thread, so that a process
// ended from outside still goes through the window's destruction (and gives the screen back its
// size) instead of dying where it stands. A SIGHUP or SIGINT that was ignored when this was made (the
// program started under nohup, or in the background by a script) stays ignored. The previous handlers
// come back when this is destroyed.
// Only one may exist at a time: a second one reports nothing.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False where the handlers could not be installed (another instance holds them, no pipe).
    bool installed() const;
    // The first signal delivered through received(), 0 while none has been.
    int receivedSignal() const;
    // Ends the process by the first signal received, with that signal's default action, so that
    // whoever started it sees it ended by that signal. Called once the display is back. Returns
    // at once when no signal was received.
    void endByReceivedSignal();

signals:
    void received(int signalNumber);

private:
    struct Handlers;
    std::unique_ptr<Handlers> handlers_;
};

} // namespace platform
