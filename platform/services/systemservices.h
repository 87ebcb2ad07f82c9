#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace platform {

class DisplayGuardian;
class DisplayMode;
class FrameClock;
class FrameExtents;
class SingleInstance;
class WindowLoss;

// The services that the windowing system Qt runs on offers beyond Qt, each made by the backend this
// build has for that system (CMake adds one folder per system), or with Qt's own behaviour where the
// backend has none or cannot reach its system: a display mode that changes nothing, a guardian that
// guards nothing, no frame extents beforehand, a claim that is always held, a window never lost, the
// frames of the system clock.
class SystemServices
{
public:
    virtual ~SystemServices() = default;

    // The services for the platform Qt runs on ("xcb", "windows"); Qt's alone for any other.
    static std::unique_ptr<SystemServices> forPlatform(const QString &platformName);

    std::unique_ptr<DisplayMode> displayMode();
    std::unique_ptr<DisplayGuardian> displayGuardian();
    std::unique_ptr<FrameExtents> frameExtents();
    std::unique_ptr<SingleInstance> singleInstance();
    // Watches `window`, which must be shown, for as long as the result lives.
    std::unique_ptr<WindowLoss> windowLoss(QWidget &window);
    // The display's own frames where the system tells them for `window`, which must be shown; nothing
    // where it does not, and the message pump keeps the clock it has.
    std::unique_ptr<FrameClock> displayClock(QWidget &window);

protected:
    // A backend's own service, or nothing where it has none or cannot reach its system now.
    virtual std::unique_ptr<DisplayMode> makeDisplayMode();
    virtual std::unique_ptr<DisplayGuardian> makeDisplayGuardian();
    virtual std::unique_ptr<FrameExtents> makeFrameExtents();
    virtual std::unique_ptr<SingleInstance> makeSingleInstance();
    virtual std::unique_ptr<WindowLoss> makeWindowLoss(QWidget &window);
    virtual std::unique_ptr<FrameClock> makeDisplayClock(QWidget &window);
};

// Defined once per system, by the backend that CMake builds there: its services where they serve the
// platform `platformName`, nothing otherwise.
std::unique_ptr<SystemServices> nativeServices(const QString &platformName);

} // namespace platform
