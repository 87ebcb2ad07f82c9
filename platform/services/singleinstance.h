#pragma once

#include <QString>
#include <qwindowdefs.h>

#include <memory>

namespace platform {

// One labwork per display (per session on Windows): the first start claims the display for as long as it
// runs; a later start (a second double-click on the launcher) finds the claim, brings the running window
// to the front and ends, leaving the display as it is.
class SingleInstance
{
public:
    virtual ~SingleInstance() = default;

    // True when this process holds the claim now; false when a running labwork holds it.
    virtual bool claim() = 0;
    // Tells later starts which window to bring to the front. Called once the window is shown.
    virtual void announceWindow(WId window) = 0;
    // Brings the window of the labwork that holds the claim to the front (where it has announced one).
    virtual void raiseRunning() = 0;
};

class UnsharedSingleInstance : public SingleInstance
{
public:
    bool claim() override { return true; }
    void announceWindow(WId) override {}
    void raiseRunning() override {}
};

} // namespace platform
