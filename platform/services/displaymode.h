#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// The display settings the program changes while it runs: the primary screen's resolution.
class DisplayMode
{
public:
    virtual ~DisplayMode() = default;

    // Size in pixels of the primary screen.
    virtual QSize primaryScreenSize() const = 0;
    // The primary monitor's area on the desktop, as the window's first placement centres on it: on a
    // desktop of several monitors the whole desktop would put the window across two of them, or partly
    // on none.
    virtual QRect primaryMonitorGeometry() const = 0;
    // Asks for a resolution of exactly width × height on the primary monitor (and on the monitors
    // mirroring it). Where it cannot be had nothing changes and nothing is reported.
    virtual void setResolution(std::uint16_t width, std::uint16_t height) = 0;

    // How every monitor stands now, as text that restoreLayout takes back: more than the primary
    // screen's size where a display has several monitors, whose places a switch may have moved. Here,
    // "size W H" of the primary screen.
    virtual QByteArray layout() const;
    // Puts every monitor back as `layout` (from layout()) describes it; here, the size it names.
    virtual void restoreLayout(const QByteArray &layout);
    // The layout setResolution(width, height) would make, as layout() gives it, without making it: the
    // guardian learns it before the switch begins. Equal to layout() where the switch would change
    // nothing. Here, "size W H" of the size asked for.
    virtual QByteArray plannedLayout(std::uint16_t width, std::uint16_t height) const;
    // Why the display as it stands should not be switched, a sentence for the user; nothing where it
    // may be.
    virtual std::optional<QString> layoutProblem() const { return std::nullopt; }
};

// Changes nothing; reports the screens Qt knows (Wayland, offscreen and the rest).
class UnchangeableDisplayMode : public DisplayMode
{
public:
    QSize primaryScreenSize() const override;
    QRect primaryMonitorGeometry() const override;
    void setResolution(std::uint16_t, std::uint16_t) override {}
    QByteArray plannedLayout(std::uint16_t, std::uint16_t) const override { return layout(); }
};

// Asked before Qt opens a display, and defined by the backend of the system the program is built for.
// The name of the X display that DISPLAY gives when that display cannot be opened (empty when DISPLAY
// is unset); nothing when it can, or in a build without X11.
std::optional<QString> unreachableX11Display();
// True in a build whose Qt opens an X display when QT_QPA_PLATFORM names no platform (Linux).
bool x11IsDefaultPlatform();

} // namespace platform
