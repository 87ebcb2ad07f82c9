#pragma once

#include "displaymode.h"

#include <QSize>

#include <optional>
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
    // "size W H" of the size asked for where it has that mode, else of its own; not recorded.
    QByteArray plannedLayout(std::uint16_t width, std::uint16_t height) const override;
    std::optional<QString> layoutProblem() const override { return problem_; }
    void setLayoutProblem(const QString &problem) { problem_ = problem; }

    QSize current() const { return current_; }
    // "primaryScreenSize", "primaryMonitorGeometry" and "setResolution WxH", in the order asked.
    const std::vector<std::string> &calls() const { return calls_; }

private:
    QSize current_;
    std::vector<QSize> modes_;
    mutable std::vector<std::string> calls_;
    std::optional<QString> problem_;
};

} // namespace shelltest
