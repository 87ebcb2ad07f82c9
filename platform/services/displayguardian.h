#pragma once

#include "givebackrule.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

// Gives the display back the size the program found at start when the program ends without doing so
// itself: a crash, a signal that cannot be caught, a lost connection to the display. It runs apart
// from the program (a process of its own on X11 and on Windows), learns of the program's end whatever way it
// came, and gives the size back only while the display still has the size the program set: a size that
// someone else chose meanwhile is left alone.
class DisplayGuardian
{
public:
    virtual ~DisplayGuardian() = default;

    // Starts guarding, right before the program switches the display from `saved` to `set`, the
    // primary screen's sizes: a program that ends in the middle of the switch, or the moment after
    // it, leaves the display to a guardian already watching. `savedLayout` and `plannedLayout` are
    // every monitor's before and as the switch is to leave them, as DisplayMode::layout and
    // DisplayMode::plannedLayout give them. Lasts as long as this object and the program do. False
    // where no guard could be started.
    virtual bool guard(QSize saved, QSize set, const QByteArray &savedLayout,
                       const QByteArray &plannedLayout) = 0;
    // Tells the guardian every monitor's layout as the switch did leave it, which is what it then
    // gives back from. Until told, it gives back from any step of the switch planned.
    virtual void switched(const QByteArray &setLayout) { (void)setLayout; }

    // Where this process was started to be a guardian, does that to the program's end and gives the
    // exit status; nothing otherwise. Asked first thing in main, before anything of Qt exists. Defined
    // by the backend of the system the program is built for.
    static std::optional<int> serveIfAsked();
};

// Guards nothing (platforms where the program's own end is the only way out).
class NoDisplayGuardian : public DisplayGuardian
{
public:
    bool guard(QSize, QSize, const QByteArray &, const QByteArray &) override { return false; }
};

} // namespace platform
