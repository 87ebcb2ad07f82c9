#pragma once

#include "displaymode.h"

#include <QSize>

#include <string>
#include <vector>

namespace shelltest {

// A display that records what it is asked and pretends to switch when it has the mode asked for.
// Its desktop is its one screen at its current size.
class RecordingDisplayMode : public platform::DisplayMode
{
public:
    RecordingDisplayMode(QSize current, std::vector<QSize> modes);

    QSize primaryScreenSize() const override;
    QRect primaryMonitorGeometry() const override;
    void setResolution(std::uint16_t width, std::uint16_t height) override;

    QSize current() const { return current_; }
    // "primaryScreenSize", "primaryMonitorGeometry" and "setResolution WxH", in the order asked.
    const std::vector<std::string> &calls() const { return calls_; }

private:
    QSize current_;
    std::vector<QSize> modes_;
    mutable std::vector<std::string> calls_;
};

} // namespace shelltest
