#include "x11services.h"

#include "displaylayout.h"
#include "displaymode.h"
#include "modechoice.h"
#include "x11util.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace platform {

namespace {

// Millimetres per inch, for keeping the screen's DPI when its size in pixels changes.
constexpr double millimetresPerInch = 25.4;
constexpr double fallbackDpi = 96.0;

using x11::ServerGrab;
using x11::XErrorTrap;

struct ResourcesFree
{
    void operator()(XRRScreenResources *resources) const { XRRFreeScreenResources(resources); }
};
struct OutputInfoFree
{
    void operator()(XRROutputInfo *info) const { XRRFreeOutputInfo(info); }
};
struct CrtcInfoFree
{
    void operator()(XRRCrtcInfo *info) const { XRRFreeCrtcInfo(info); }
};
struct ScreenConfigFree
{
    void operator()(XRRScreenConfiguration *config) const { XRRFreeScreenConfigInfo(config); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesFree>;
using OutputInfo = std::unique_ptr<XRROutputInfo, OutputInfoFree>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, CrtcInfoFree>;
using ScreenConfig = std::unique_ptr<XRRScreenConfiguration, ScreenConfigFree>;

const XRRModeInfo *findMode(const XRRScreenResources &resources, RRMode id)
{
    for (int i = 0; i < resources.nmode; ++i) {
        if (resources.modes[i].id == id)
            return &resources.modes[i];
    }
    return nullptr;
}

// Vertical refresh in Hz; 0 where the mode carries no timings (some virtual outputs).
double refreshRate(const XRRModeInfo &mode)
{
    double lines = mode.vTotal;
    if (mode.modeFlags & RR_DoubleScan)
        lines *= 2;
    if (mode.modeFlags & RR_Interlace)
        lines /= 2;
    if (mode.hTotal == 0 || lines <= 0)
        return 0;
    return double(mode.dotClock) / (double(mode.hTotal) * lines);
}

bool quarterTurned(Rotation rotation)
{
    return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
}

// The output that stands for the primary screen with the CRTC that drives it.
struct PrimaryOutput
{
    RROutput output = None;
    OutputInfo info;
    CrtcInfo crtc;
};

class X11DisplayMode : public DisplayMode
{
public:
    X11DisplayMode(Display *display, X11ModeSetting setting)
        : display_(display), root_(DefaultRootWindow(display))
    {
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        randr_ =
            XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor);
        outputs_ = randr_ && (major > 1 || (major == 1 && minor >= 2)) &&
                   setting == X11ModeSetting::AsTheServerOffers;

        // The DPI the screen has now; every size set later keeps it.
        const int screen = DefaultScreen(display);
        const int widthMm = DisplayWidthMM(display, screen);
        const int heightMm = DisplayHeightMM(display, screen);
        dpiX_ = widthMm > 0 ? DisplayWidth(display, screen) * millimetresPerInch / widthMm : fallbackDpi;
        dpiY_ = heightMm > 0 ? DisplayHeight(display, screen) * millimetresPerInch / heightMm : fallbackDpi;
    }

    QSize primaryScreenSize() const override
    {
        const XErrorTrap trap(display_.get(), XErrorTrap::Requests::RepliedOnly);
        if (outputs_) {
            const Resources resources(XRRGetScreenResourcesCurrent(display_.get(), root_));
            if (resources) {
                if (const std::optional<PrimaryOutput> primary = primaryOutput(*resources))
                    return shownModeSize(*resources, *primary->crtc);
            }
        }
        return rootSize();
    }

    // Where a projector mirrors the primary monitor at a smaller mode (1366 x 768 beside a panel's
    // 1920 x 1080, both from the same corner), only the part both show is the primary monitor's:
    // a window placed on the whole panel would be cut on the projector the class looks at.
    QRect primaryMonitorGeometry() const override
    {
        const XErrorTrap trap(display_.get(), XErrorTrap::Requests::RepliedOnly);
        if (outputs_) {
            const Resources resources(XRRGetScreenResourcesCurrent(display_.get(), root_));
            if (resources) {
                if (const std::optional<PrimaryOutput> primary = primaryOutput(*resources)) {
                    const QRect shown(primary->crtc->x, primary->crtc->y, int(primary->crtc->width),
                                      int(primary->crtc->height));
                    return shownByEveryMirror(readLayout(*resources), shown);
                }
            }
        }
        return QRect(QPoint(0, 0), rootSize());
    }

    QByteArray plannedLayout(std::uint16_t width, std::uint16_t height) const override
    {
        const XErrorTrap trap(display_.get(), XErrorTrap::Requests::RepliedOnly);
        if (outputs_) {
            const Resources resources(XRRGetScreenResourcesCurrent(display_.get(), root_));
            if (resources && resources->ncrtc > 0) {
                if (const std::optional<OutputPlan> plan = planOutputMode(*resources, QSize(width, height)))
                    return plan->planned.value_or(plan->now).toText();
            }
        }
        return DisplayMode::plannedLayout(width, height);
    }

    std::optional<QString> layoutProblem() const override
    {
        const XErrorTrap trap(display_.get(), XErrorTrap::Requests::RepliedOnly);
        if (!outputs_)
            return std::nullopt;
        const Resources resources(XRRGetScreenResourcesCurrent(display_.get(), root_));
        if (!resources || resources->ncrtc == 0)
            return std::nullopt;
        const DisplayLayout now = readLayout(*resources);
        if (screenAgreesWithMonitors(now))
            return std::nullopt;
        const QSize shown = screenHolding(now, QSize(1, 1));
        return QStringLiteral(
                   "the screen is %1x%2 while its monitors show %3x%4 of it, as a change of resolution "
                   "cut short leaves it; the display is left as it stands: set its resolution again "
                   "in the display settings")
            .arg(now.screen.width())
            .arg(now.screen.height())
            .arg(shown.width())
            .arg(shown.height());
    }

    void setResolution(std::uint16_t width, std::uint16_t height) override
    {
        const XErrorTrap trap(display_.get());
        if (!outputs_ || !setOutputMode(width, height)) {
            if (randr_)
                setScreenConfig(width, height);
        }
    }

    QByteArray layout() const override
    {
        const XErrorTrap trap(display_.get(), XErrorTrap::Requests::RepliedOnly);
        if (outputs_) {
            const Resources resources(XRRGetScreenResourcesCurrent(display_.get(), root_));
            if (resources && resources->ncrtc > 0)
                return readLayout(*resources).toText();
        }
        return DisplayMode::layout();
    }

    void restoreLayout(const QByteArray &text) override
    {
        const std::optional<DisplayLayout> wanted = DisplayLayout::fromText(text);
        if (!wanted) {
            DisplayMode::restoreLayout(text);
            return;
        }
        const XErrorTrap trap(display_.get());
        const Resources resources(XRRGetScreenResourcesCurrent(display_.get(), root_));
        if (resources)
            applyLayout(*resources, *wanted);
    }

private:
    QSize rootSize() const
    {
        Window root = None;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        // Asked of the server: Xlib's DisplayWidth is what it was when the connection opened.
        if (!XGetGeometry(display_.get(), root_, &root, &x, &y, &width, &height, &border, &depth))
            return QSize();
        return QSize(int(width), int(height));
    }

    // The size of the CRTC's mode as the screen shows it, compared the same way as the modes on a change.
    // The CRTC's own size would also count a scaling transform, which no mode's size does.
    static QSize shownModeSize(const XRRScreenResources &resources, const XRRCrtcInfo &crtc)
    {
        if (const XRRModeInfo *mode = findMode(resources, crtc.mode))
            return shownSize(QSize(int(mode->width), int(mode->height)), quarterTurned(crtc.rotation));
        return QSize(int(crtc.width), int(crtc.height));
    }

    std::optional<PrimaryOutput> outputWithCrtc(const XRRScreenResources &resources, RROutput output) const
    {
        PrimaryOutput primary;
        primary.output = output;
        primary.info.reset(
            XRRGetOutputInfo(display_.get(), const_cast<XRRScreenResources *>(&resources), output));
        if (!primary.info || primary.info->connection != RR_Connected || primary.info->crtc == None)
            return std::nullopt;
        primary.crtc.reset(
            XRRGetCrtcInfo(display_.get(), const_cast<XRRScreenResources *>(&resources), primary.info->crtc));
        if (!primary.crtc || primary.crtc->mode == None)
            return std::nullopt;
        return primary;
    }

    std::optional<PrimaryOutput> primaryOutput(const XRRScreenResources &resources) const
    {
        const RROutput primary = XRRGetOutputPrimary(display_.get(), root_);
        if (primary != None) {
            if (std::optional<PrimaryOutput> found = outputWithCrtc(resources, primary))
                return found;
        }
        for (int i = 0; i < resources.noutput; ++i) {
            if (std::optional<PrimaryOutput> found = outputWithCrtc(resources, resources.outputs[i]))
                return found;
        }
        return std::nullopt;
    }

    DisplayLayout readLayout(const XRRScreenResources &resources) const
    {
        DisplayLayout layout;
        layout.screen = rootSize();
        layout.primaryOutput = XRRGetOutputPrimary(display_.get(), root_);
        for (int i = 0; i < resources.ncrtc; ++i) {
            CrtcLayout crtc;
            crtc.crtc = resources.crtcs[i];
            const CrtcInfo info(
                XRRGetCrtcInfo(display_.get(), const_cast<XRRScreenResources *>(&resources), resources.crtcs[i]));
            if (info) {
                crtc.mode = info->mode;
                crtc.position = QPoint(info->x, info->y);
                crtc.size = QSize(int(info->width), int(info->height));
                crtc.rotation = info->rotation;
                crtc.outputs.assign(info->outputs, info->outputs + info->noutput);
            }
            layout.crtcs.push_back(std::move(crtc));
        }
        return layout;
    }

    // The mode that shows `wanted` on every output of the CRTC, at the refresh rate nearest the one
    // it has now; nothing where one of them lacks such a mode.
    std::optional<std::uint64_t> modeFor(const XRRScreenResources &resources, const CrtcLayout &crtc,
                                         QSize wanted) const
    {
        const XRRModeInfo *current = findMode(resources, RRMode(crtc.mode));
        std::vector<OutputMode> offered;
        for (std::size_t o = 0; o < crtc.outputs.size(); ++o) {
            const OutputInfo info(XRRGetOutputInfo(display_.get(), const_cast<XRRScreenResources *>(&resources),
                                                   RROutput(crtc.outputs[o])));
            if (!info)
                return std::nullopt;
            std::vector<OutputMode> modes;
            for (int m = 0; m < info->nmode; ++m) {
                const XRRModeInfo *mode = findMode(resources, info->modes[m]);
                if (!mode)
                    continue;
                const bool sharedSoFar =
                    o == 0 || std::any_of(offered.begin(), offered.end(),
                                          [mode](const OutputMode &shared) { return shared.id == mode->id; });
                if (sharedSoFar)
                    modes.push_back({mode->id, QSize(int(mode->width), int(mode->height)), refreshRate(*mode)});
            }
            offered = std::move(modes);
        }
        return chooseMode(offered, wanted, quarterTurned(Rotation(crtc.rotation)),
                          current ? refreshRate(*current) : 0);
    }

    // The part of `shown` (the primary CRTC's) that every CRTC mirroring it from the same corner
    // shows too.
    static QRect shownByEveryMirror(const DisplayLayout &layout, QRect shown)
    {
        for (const CrtcLayout &crtc : layout.crtcs) {
            if (crtc.active() && crtc.position == shown.topLeft())
                shown = shown.intersected(crtc.rect());
        }
        return shown;
    }

    struct OutputPlan
    {
        DisplayLayout now;
        // Nothing where the primary monitor or one of its mirrors cannot show the size.
        std::optional<DisplayLayout> planned;
    };

    // RandR 1.2 and later: the primary output's CRTC takes the mode, and so does every CRTC that
    // mirrors it; the monitors beyond them move up to their new edge. Nothing where the server has no
    // outputs to speak of, so that the screen-wide call of RandR 1.0 is tried instead.
    std::optional<OutputPlan> planOutputMode(const XRRScreenResources &resources, QSize wanted) const
    {
        if (resources.noutput == 0 || resources.ncrtc == 0)
            return std::nullopt;
        const std::optional<PrimaryOutput> primary = primaryOutput(resources);
        if (!primary)
            return std::nullopt;
        OutputPlan plan{readLayout(resources), std::nullopt};
        std::size_t primaryIndex = plan.now.crtcs.size();
        std::vector<std::optional<std::uint64_t>> wantedModes;
        for (std::size_t i = 0; i < plan.now.crtcs.size(); ++i) {
            if (plan.now.crtcs[i].crtc == primary->info->crtc)
                primaryIndex = i;
            wantedModes.push_back(plan.now.crtcs[i].active() ? modeFor(resources, plan.now.crtcs[i], wanted)
                                                             : std::nullopt);
        }
        plan.planned = planResolution(plan.now, primaryIndex, wanted, wantedModes);
        return plan;
    }

    bool setOutputMode(int width, int height)
    {
        const Resources resources(XRRGetScreenResourcesCurrent(display_.get(), root_));
        if (!resources)
            return false;
        const std::optional<OutputPlan> plan = planOutputMode(*resources, QSize(width, height));
        if (!plan)
            return false;
        if (plan->planned && *plan->planned != plan->now)
            applyLayout(*resources, *plan->planned);
        return true;
    }

    // Puts every CRTC as `wanted` has it, the screen sized to hold them at every step, and the primary
    // output back. Nothing changes where the server cannot hold the layout.
    void applyLayout(const XRRScreenResources &resources, const DisplayLayout &wanted)
    {
        const DisplayLayout now = readLayout(resources);
        int minWidth = 0;
        int minHeight = 0;
        int maxWidth = 0;
        int maxHeight = 0;
        QSize target = wanted.screen;
        if (XRRGetScreenSizeRange(display_.get(), root_, &minWidth, &minHeight, &maxWidth, &maxHeight)) {
            target = target.expandedTo(QSize(minWidth, minHeight));
            const QSize largest = target.expandedTo(now.screen);
            if (largest.width() > maxWidth || largest.height() > maxHeight)
                return;
        }
        auto *writable = const_cast<XRRScreenResources *>(&resources);
        const ServerGrab grab(display_.get());
        // The screen holds the old and the new places at once while the CRTCs move, then shrinks.
        const QSize before = rootSize();
        const QSize grown = before.expandedTo(target);
        if (grown != before)
            setScreenSize(grown);
        for (const CrtcLayout &crtc : wanted.crtcs) {
            const auto current = std::find_if(now.crtcs.begin(), now.crtcs.end(),
                                              [&crtc](const CrtcLayout &c) { return c.crtc == crtc.crtc; });
            if (current == now.crtcs.end() || *current == crtc)
                continue;
            std::vector<RROutput> outputs(crtc.outputs.begin(), crtc.outputs.end());
            XRRSetCrtcConfig(display_.get(), writable, RRCrtc(crtc.crtc), CurrentTime, crtc.position.x(),
                             crtc.position.y(), RRMode(crtc.mode), Rotation(crtc.rotation),
                             outputs.empty() ? nullptr : outputs.data(), int(outputs.size()));
        }
        if (target != grown)
            setScreenSize(target);
        if (wanted.primaryOutput != now.primaryOutput)
            XRRSetOutputPrimary(display_.get(), root_, RROutput(wanted.primaryOutput));
    }

    void setScreenSize(QSize size)
    {
        XRRSetScreenSize(display_.get(), root_, size.width(), size.height(),
                         int(std::lround(size.width() * millimetresPerInch / dpiX_)),
                         int(std::lround(size.height() * millimetresPerInch / dpiY_)));
    }

    // RandR 1.0: one list of screen sizes for the whole screen, each with its refresh rates.
    void setScreenConfig(int width, int height)
    {
        const ScreenConfig config(XRRGetScreenInfo(display_.get(), root_));
        if (!config)
            return;
        int sizeCount = 0;
        const XRRScreenSize *sizes = XRRConfigSizes(config.get(), &sizeCount);
        Rotation rotation = 0;
        const SizeID currentSize = XRRConfigCurrentConfiguration(config.get(), &rotation);
        for (int index = 0; index < sizeCount; ++index) {
            if (sizes[index].width != width || sizes[index].height != height)
                continue;
            if (index == currentSize)
                return;
            const short currentRate = XRRConfigCurrentRate(config.get());
            int rateCount = 0;
            const short *rates = XRRConfigRates(config.get(), index, &rateCount);
            short rate = 0;
            for (int r = 0; r < rateCount; ++r) {
                if (rate == 0 || std::abs(rates[r] - currentRate) < std::abs(rate - currentRate))
                    rate = rates[r];
            }
            if (rate != 0)
                XRRSetScreenConfigAndRate(display_.get(), config.get(), root_, index, rotation, rate,
                                          CurrentTime);
            else
                XRRSetScreenConfig(display_.get(), config.get(), root_, index, rotation, CurrentTime);
            return;
        }
    }

    x11::DisplayConnection display_;
    Window root_;
    bool randr_ = false;
    bool outputs_ = false;
    double dpiX_ = fallbackDpi;
    double dpiY_ = fallbackDpi;
};

} // namespace

std::unique_ptr<DisplayMode> createX11DisplayMode(X11ModeSetting setting)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::make_unique<X11DisplayMode>(display, setting);
}

std::optional<QString> unreachableX11Display()
{
    // A bare connection answers as Xlib's would, without Xlib's setting up on both sides.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reached = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (reached)
        return std::nullopt;
    return QString::fromLocal8Bit(XDisplayName(nullptr));
}

bool x11IsDefaultPlatform()
{
    return true;
}

} // namespace platform
