#pragma once

#include <QObject>

#include <memory>

namespace platform {

// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal delivered on the GUI thread, so that a process
// ended from outside still goes through the window's destruction (and gives the screen back its
// size) instead of dying where it stands. The previous handlers come back when this is destroyed.
// Only one may exist at a time: a second one reports nothing.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False where the handlers could not be installed (another instance holds them, no pipe).
    bool installed() const;

signals:
    void received(int signalNumber);

private:
    struct Handlers;
    std::unique_ptr<Handlers> handlers_;
};

} // namespace platform
