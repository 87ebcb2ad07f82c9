#pragma once

#include "displayguardian.h"
#include "displaymode.h"

#include <QByteArray>

#include <memory>

namespace platform {

// The display mode as the program uses it: the first change of resolution it asks for is handed to a
// guardian, which gives the display back its size should the program end without asking for it.
// The guardian is watching before the switch is asked, so that no moment of the switch is left
// unguarded.
class GuardedDisplayMode : public DisplayMode
{
public:
    GuardedDisplayMode(std::unique_ptr<DisplayMode> display, std::unique_ptr<DisplayGuardian> guardian);

    QSize primaryScreenSize() const override;
    QRect primaryMonitorGeometry() const override;
    // Only the first call is guarded, and only where it is to change a monitor: that is the switch,
    // and the layout found before it the one to give back. Later calls (the program giving the size
    // back) are not. Asked for the size found before the switch, every monitor is put back as it stood
    // then, its place included, for the switch may have moved the monitors beside the primary one;
    // where the switch changed nothing, nothing is changed back either. A display that cannot be
    // switched safely as it stands is left alone, and the user told why.
    void setResolution(std::uint16_t width, std::uint16_t height) override;
    QByteArray layout() const override;
    void restoreLayout(const QByteArray &layout) override;
    QByteArray plannedLayout(std::uint16_t width, std::uint16_t height) const override;
    std::optional<QString> layoutProblem() const override;

private:
    std::unique_ptr<DisplayMode> display_;
    std::unique_ptr<DisplayGuardian> guardian_;
    bool first_ = true;
    // The primary screen's size when the program started, and whether the switch changed any monitor.
    QSize found_;
    bool switched_ = false;
    QByteArray savedLayout_;
};

} // namespace platform
