#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

// What the compositor reports of each commit of a window through the presentation-time protocol
// (wp_presentation): when its frame began and the frame's count, or that a later commit replaced it
// before any frame showed it. Each time the window is painted, the report of the commit that follows
// is asked for, on an event queue of the log's own; the reports are read once the work is done.
class PresentationLog : public QObject
{
public:
    using Clock = std::chrono::steady_clock;

    struct Report
    {
        Clock::time_point asked; // as the window was painted
        bool answered = false;
        bool presented = false; // else replaced before any frame showed it
        double shownAtMs = 0;    // when the frame that showed it began, on the compositor's clock
        std::uint64_t frame = 0; // the compositor's count of its frames (Weston's headless output counts none)
        double refreshMs = 0;    // the frame the compositor reports, 0 where it has no fixed one
    };

    // Nothing is asked where the compositor has no wp_presentation or `window` is not on Wayland.
    explicit PresentationLog(QWidget &window);
    ~PresentationLog() override;

    bool available() const;
    // Waits for the compositor's answers to what was asked; the reports in the order asked.
    std::vector<Report> reports();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Wayland;
    std::unique_ptr<Wayland> wayland_;
    QWidget &window_;
    bool askedThisRound_ = false;
};
