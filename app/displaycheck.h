#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace app {

// Qt ends the process with an abort when the X display it is to use cannot be opened. Asked before
// the application object exists: the line to print instead, or nothing when the window can be shown.
// platformName is QT_QPA_PLATFORM as the environment gives it (empty when unset).
std::optional<QString> displayProblem(const QString &platformName);

// The line for a Qt platform that could not open a display at all (QT_QPA_PLATFORM naming a platform
// that is not installed, or one that finds no screen).
QString platformProblem(const QString &platformName);

// Qt also aborts, after a few lines of its own, when the platform that QT_QPA_PLATFORM names cannot be
// loaded or opened, which no check beforehand can foresee for every platform. While a guard exists,
// Qt's messages are held back; a fatal one prints the one line of platformProblem and ends the process
// with status 1 instead of the abort. Once the application object is made, opened() lets the held
// messages through, or, when the platform has no screen to show the window on, prints that line.
class PlatformStartGuard
{
public:
    explicit PlatformStartGuard(QString platformName);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard &) = delete;
    PlatformStartGuard &operator=(const PlatformStartGuard &) = delete;

    // False, with the line printed, when the application object has no screen.
    bool opened();

    // What is held while the guard is installed (defined with the message handler).
    struct HeldMessages;

private:
    void release();

    std::unique_ptr<HeldMessages> held_;
};

} // namespace app
