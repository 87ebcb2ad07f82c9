/*
 * Reads and changes the resolution of an X display through RandR. Questions go out through xcb in
 * batches and come back as a RandrReading, from which the layouts and plans are reckoned; changes
 * go through Xlib's RandR library on the same connection. Two flags settled in the constructor
 * choose the route: CRTC by CRTC where the server has outputs, else the one list of screen sizes,
 * else what the base class or the root window gives. Readings are not kept between calls, so a
 * call sees the display as it is then. Changes are made under an X error trap, and a layout is
 * applied with the server grabbed.
 */
#include "x11services.h"

#include "displaylayout.h"
#include "displaymode.h"
#include "modechoice.h"
#include "randrreading.h"
#include "x11util.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace platform {

namespace {

// Millimetres per inch, for keeping the screen's DPI when its size in pixels changes.
constexpr double millimetresPerInch = 25.4;
// Stands in where the server gives the screen no physical size, since the DPI is reckoned by
// dividing by its millimetres.
constexpr double fallbackDpi = 96.0;

using x11::ServerGrab;
using x11::XErrorTrap;

// Xlib allocates these structures itself, so they go back through its own free functions and not
// through delete.
struct ResourcesFree
{
    void operator()(XRRScreenResources *resources) const { XRRFreeScreenResources(resources); }
};
struct ScreenConfigFree
{
    void operator()(XRRScreenConfiguration *config) const { XRRFreeScreenConfigInfo(config); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesFree>;
using ScreenConfig = std::unique_ptr<XRRScreenConfiguration, ScreenConfigFree>;

// Reads the whole layout in two round trips instead of one a CRTC and an output: the screen's resources,
// the primary output and the root's size are asked together, then every CRTC and output at once, and
// only then are the replies taken. Requests the server refuses (a CRTC or output gone meanwhile) come
// back as errors in their replies and leave that part unread, without Xlib's error handler.
std::optional<RandrReading> readRandr(xcb_connection_t *connection, xcb_window_t root)
{
    const auto resourcesCookie = xcb_randr_get_screen_resources_current(connection, root);
    const auto primaryCookie = xcb_randr_get_output_primary(connection, root);
    const auto geometryCookie = xcb_get_geometry(connection, root);

    // xcb hands replies over as malloc'ed blocks, hence std::free. With no place given for the
    // error, a refused request simply yields null.
    const std::unique_ptr<xcb_randr_get_screen_resources_current_reply_t, decltype(&std::free)> resources(
        xcb_randr_get_screen_resources_current_reply(connection, resourcesCookie, nullptr), &std::free);
    const std::unique_ptr<xcb_randr_get_output_primary_reply_t, decltype(&std::free)> primary(
        xcb_randr_get_output_primary_reply(connection, primaryCookie, nullptr), &std::free);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr), &std::free);
    // The three replies have been taken by now, so giving up here leaves none waiting on the
    // connection. Only the resources are indispensable: without the geometry the screen size stays
    // unset, and without the primary output its id is 0.
    if (!resources)
        return std::nullopt;

    RandrReading reading;
    if (geometry)
        reading.screen = QSize(geometry->width, geometry->height);
    reading.primaryOutput = primary ? primary->output : 0;

    const xcb_randr_mode_info_t *modes = xcb_randr_get_screen_resources_current_modes(resources.get());
    const int modeCount = xcb_randr_get_screen_resources_current_modes_length(resources.get());
    for (int i = 0; i < modeCount; ++i) {
        const xcb_randr_mode_info_t &mode = modes[i];
        // The rate is the dot clock over the dots of one pass: 148500000 / (2200 x 1125) is 60 Hz.
        // Double scan draws each line twice, and an interlaced pass draws half of them, so
        // 74250000 with the same totals gives 74250000 / (2200 x 562.5), again 60.
        double lines = mode.vtotal;
        if (mode.mode_flags & XCB_RANDR_MODE_FLAG_DOUBLE_SCAN)
            lines *= 2;
        if (mode.mode_flags & XCB_RANDR_MODE_FLAG_INTERLACE)
            lines /= 2;
        // A mode without timings gets the rate 0 instead of a division by zero.
        const double rate =
            mode.htotal == 0 || lines <= 0 ? 0 : double(mode.dot_clock) / (double(mode.htotal) * lines);
        reading.modes.push_back({mode.id, QSize(mode.width, mode.height), rate});
    }

    const xcb_timestamp_t config = resources->config_timestamp;
    // The CRTC and output lists point into the resources reply, which must therefore live until
    // both loops below are done.
    const xcb_randr_crtc_t *crtcs = xcb_randr_get_screen_resources_current_crtcs(resources.get());
    const int crtcCount = xcb_randr_get_screen_resources_current_crtcs_length(resources.get());
    const xcb_randr_output_t *outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int outputCount = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    // The cookies are kept in the order of the ids, so that index i names the same CRTC or output
    // when its reply is taken.
    std::vector<xcb_randr_get_crtc_info_cookie_t> crtcCookies;
    for (int i = 0; i < crtcCount; ++i)
        crtcCookies.push_back(xcb_randr_get_crtc_info(connection, crtcs[i], config));
    std::vector<xcb_randr_get_output_info_cookie_t> outputCookies;
    for (int i = 0; i < outputCount; ++i)
        outputCookies.push_back(xcb_randr_get_output_info(connection, outputs[i], config));

    for (int i = 0; i < crtcCount; ++i) {
        CrtcLayout crtc;
        crtc.crtc = crtcs[i];
        const std::unique_ptr<xcb_randr_get_crtc_info_reply_t, decltype(&std::free)> info(
            xcb_randr_get_crtc_info_reply(connection, crtcCookies[std::size_t(i)], nullptr), &std::free);
        // A CRTC whose reply is missing still gets its entry, with nothing but its id filled in,
        // so reading.crtcs keeps the server's order and count.
        if (info) {
            crtc.mode = info->mode;
            crtc.position = QPoint(info->x, info->y);
            crtc.size = QSize(info->width, info->height);
            crtc.rotation = info->rotation;
            const xcb_randr_output_t *shown = xcb_randr_get_crtc_info_outputs(info.get());
            // Copied, because the list lies inside the reply that is freed at the end of this
            // round.
            crtc.outputs.assign(shown, shown + xcb_randr_get_crtc_info_outputs_length(info.get()));
        }
        reading.crtcs.push_back(std::move(crtc));
    }
    for (int i = 0; i < outputCount; ++i) {
        RandrReading::Output output;
        output.id = outputs[i];
        const std::unique_ptr<xcb_randr_get_output_info_reply_t, decltype(&std::free)> info(
            xcb_randr_get_output_info_reply(connection, outputCookies[std::size_t(i)], nullptr), &std::free);
        if (info) {
            // Tells an output that was read and is disconnected from one the server gave no answer
            // for.
            output.known = true;
            // RandR has a third state, unknown, which counts as not connected here.
            output.connected = info->connection == XCB_RANDR_CONNECTION_CONNECTED;
            output.crtc = info->crtc;
            const xcb_randr_mode_t *offered = xcb_randr_get_output_info_modes(info.get());
            output.modes.assign(offered, offered + xcb_randr_get_output_info_modes_length(info.get()));
        }
        reading.outputs.push_back(std::move(output));
    }
    return reading;
}

// The DisplayMode of an X server, over a connection of its own. Methods that need CRTCs check
// outputs_ first and fall back when the reading fails or has nothing usable, so a reading that
// fails once does not change the route of later calls.
class X11DisplayMode : public DisplayMode
{
public:
    // The display must be open: the root window and the xcb connection are taken from it at once.
    X11DisplayMode(Display *display, X11ModeSetting setting)
        : display_(display), root_(DefaultRootWindow(display)), connection_(XGetXCBConnection(display))
    {
        // The extension's presence comes with the connection's first RandR request; the version is
        // asked through xcb too, so that Xlib's RandR library sets itself up only where something changes.
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection_, &xcb_randr_id);
        // This record belongs to xcb's cache for the connection and must not be freed.
        if (extension && extension->present) {
            const auto asked =
                xcb_randr_query_version(connection_, XCB_RANDR_MAJOR_VERSION, XCB_RANDR_MINOR_VERSION);
            const std::unique_ptr<xcb_randr_query_version_reply_t, decltype(&std::free)> version(
                xcb_randr_query_version_reply(connection_, asked, nullptr), &std::free);
            randr_ = version != nullptr;
            // CRTCs and outputs came with RandR 1.2. A server answering 1.1 leaves randr_ true and
            // outputs_ false, so setResolution goes by the list of screen sizes.
            const bool outputsOffered =
                version &&
                (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
            // Any other setting keeps to the list of screen sizes even where the server has
            // outputs.
            outputs_ = outputsOffered && setting == X11ModeSetting::AsTheServerOffers;
        }

        // The DPI the screen has now; every size set later keeps it.
        const int screen = DefaultScreen(display);
        const int widthMm = DisplayWidthMM(display, screen);
        const int heightMm = DisplayHeightMM(display, screen);
        // A screen 1920 pixels and 508 mm wide gives 1920 x 25.4 / 508 = 96 DPI. It is reckoned
        // once, before this object changes anything, so that rounding to whole millimetres does
        // not add up over several changes.
        dpiX_ = widthMm > 0 ? DisplayWidth(display, screen) * millimetresPerInch / widthMm : fallbackDpi;
        dpiY_ = heightMm > 0 ? DisplayHeight(display, screen) * millimetresPerInch / heightMm : fallbackDpi;
    }

    // The size of what the primary CRTC shows; without such a CRTC, the size of the whole root
    // window, which spans all monitors. The result is an invalid QSize if the server does not
    // answer that either.
    QSize primaryScreenSize() const override
    {
        if (outputs_) {
            if (const std::optional<RandrReading> reading = read()) {
                if (const std::optional<std::size_t> primary = primaryCrtcIndex(*reading))
                    return shownModeSize(*reading, reading->crtcs[*primary]);
            }
        }
        return rootSize();
    }

    // Where a projector mirrors the primary monitor at a smaller mode (1366 x 768 beside a panel's
    // 1920 x 1080, both from the same corner), only the part both show is the primary monitor's:
    // a window placed on the whole panel would be cut on the projector the class looks at.
    QRect primaryMonitorGeometry() const override
    {
        if (outputs_) {
            if (const std::optional<RandrReading> reading = read()) {
                if (const std::optional<std::size_t> primary = primaryCrtcIndex(*reading))
                    return shownByEveryMirror(layoutOf(*reading), reading->crtcs[*primary].rect());
            }
        }
        // Without CRTCs to tell monitors apart, the whole screen counts as one monitor at the
        // origin.
        return QRect(QPoint(0, 0), rootSize());
    }

    // Asks planOutputMode the same question as setOutputMode does, but changes nothing, so the
    // text names the layout that setResolution would aim for. A plan without a planned layout
    // means that the present one stays.
    QByteArray plannedLayout(std::uint16_t width, std::uint16_t height) const override
    {
        if (outputs_) {
            const std::optional<RandrReading> reading = read();
            if (reading && !reading->crtcs.empty()) {
                if (const std::optional<OutputPlan> plan = planOutputMode(*reading, QSize(width, height)))
                    return plan->planned.value_or(plan->now).toText();
            }
        }
        return DisplayMode::plannedLayout(width, height);
    }

    // An empty result means either that screen and monitors agree or that the layout could not be
    // read, so it is no proof that the display is in order.
    std::optional<QString> layoutProblem() const override
    {
        if (!outputs_)
            return std::nullopt;
        const std::optional<RandrReading> reading = read();
        if (!reading || reading->crtcs.empty())
            return std::nullopt;
        const DisplayLayout now = layoutOf(*reading);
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
        // Xlib's default error handler ends the process, and a server may refuse a mode or a size.
        // The trap has to stand before the first request that changes something.
        const XErrorTrap trap(display_.get());
        // The list of screen sizes is tried only when the outputs gave no plan. A plan that is
        // already in place counts as done, so the second route does not run after it.
        if (!outputs_ || !setOutputMode(width, height)) {
            if (randr_)
                setScreenConfig(width, height);
        }
    }

    // The text is meant to be handed back to restoreLayout, which puts the CRTCs it names back as
    // they were.
    QByteArray layout() const override
    {
        if (outputs_) {
            const std::optional<RandrReading> reading = read();
            if (reading && !reading->crtcs.empty())
                return layoutOf(*reading).toText();
        }
        return DisplayMode::layout();
    }

    void restoreLayout(const QByteArray &text) override
    {
        const std::optional<DisplayLayout> wanted = DisplayLayout::fromText(text);
        // Text that does not parse as a DisplayLayout goes to the base class, which is also where
        // layout() turns when no CRTC could be read.
        if (!wanted) {
            DisplayMode::restoreLayout(text);
            return;
        }
        const XErrorTrap trap(display_.get());
        const Resources resources(XRRGetScreenResourcesCurrent(display_.get(), root_));
        const std::optional<RandrReading> reading = read();
        // Both views are needed: Xlib's resources for the calls that set a CRTC, the fresh reading
        // to find which CRTCs differ from the wanted layout.
        if (resources && reading)
            applyLayout(*resources, layoutOf(*reading), *wanted);
    }

private:
    std::optional<RandrReading> read() const { return readRandr(connection_, xcb_window_t(root_)); }

    QSize rootSize() const
    {
        // Asked of the server: Xlib's DisplayWidth is what it was when the connection opened.
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, xcb_window_t(root_)), nullptr),
            &std::free);
        if (!geometry)
            return QSize();
        return QSize(geometry->width, geometry->height);
    }

    // Returns false when the outputs could not be read or offer no plan, which sends setResolution
    // to the list of screen sizes. True means that a plan was found, not that the server accepted
    // it.
    bool setOutputMode(int width, int height)
    {
        const Resources resources(XRRGetScreenResourcesCurrent(display_.get(), root_));
        const std::optional<RandrReading> reading = read();
        if (!resources || !reading)
            return false;
        const std::optional<OutputPlan> plan = planOutputMode(*reading, QSize(width, height));
        if (!plan)
            return false;
        // Asking for the mode already shown sends no change, so the monitors do not blink.
        if (plan->planned && *plan->planned != plan->now)
            applyLayout(*resources, plan->now, *plan->planned);
        return true;
    }

    // Puts every CRTC as `wanted` has it, the screen sized to hold them at every step, and the primary
    // output back. Nothing changes where the server cannot hold the layout.
    void applyLayout(const XRRScreenResources &resources, const DisplayLayout &now,
                     const DisplayLayout &wanted)
    {
        int minWidth = 0;
        int minHeight = 0;
        int maxWidth = 0;
        int maxHeight = 0;
        QSize target = wanted.screen;
        if (XRRGetScreenSizeRange(display_.get(), root_, &minWidth, &minHeight, &maxWidth, &maxHeight)) {
            target = target.expandedTo(QSize(minWidth, minHeight));
            // The old and the new layout must fit together, not just the new one, because the
            // screen holds both while the CRTCs move. The check comes before the grab and the
            // first change, so a layout that is too large leaves the display untouched.
            const QSize largest = target.expandedTo(now.screen);
            if (largest.width() > maxWidth || largest.height() > maxHeight)
                return;
        }
        // XRRSetCrtcConfig takes a non-const pointer, from which it sends the configuration's
        // timestamp.
        auto *writable = const_cast<XRRScreenResources *>(&resources);
        // Keeps other clients from acting on the half-changed screen, and from changing its size
        // between the reading below and the last step. It lasts until the method returns.
        const ServerGrab grab(display_.get());
        // The screen holds the old and the new places at once while the CRTCs move, then shrinks.
        const QSize before = rootSize();
        // Going from 1920 x 1080 to 1080 x 1920, the screen first grows to 1920 x 1920 and shrinks
        // to 1080 x 1920 at the end. From 1280 x 1024 to 1920 x 1080 it only grows, and the later
        // shrinking is skipped.
        const QSize grown = before.expandedTo(target);
        if (grown != before)
            setScreenSize(grown);
        for (const CrtcLayout &crtc : wanted.crtcs) {
            const auto current = std::find_if(now.crtcs.begin(), now.crtcs.end(),
                                              [&crtc](const CrtcLayout &c) { return c.crtc == crtc.crtc; });
            // A CRTC the server no longer lists cannot be set, and one already as wanted is left
            // alone so that its monitor does not go dark for nothing. CRTCs that `wanted` does not
            // name stay as they are.
            if (current == now.crtcs.end() || *current == crtc)
                continue;
            // Xlib's RROutput is an unsigned long, so the ids are copied into an array of that
            // type. A CRTC with mode 0 and no outputs is switched off by this call.
            std::vector<RROutput> outputs(crtc.outputs.begin(), crtc.outputs.end());
            XRRSetCrtcConfig(display_.get(), writable, RRCrtc(crtc.crtc), CurrentTime, crtc.position.x(),
                             crtc.position.y(), RRMode(crtc.mode), Rotation(crtc.rotation),
                             outputs.empty() ? nullptr : outputs.data(), int(outputs.size()));
        }
        // Shrinking must come last: the server refuses a screen size that an active CRTC would
        // reach beyond.
        if (target != grown)
            setScreenSize(target);
        // An id of 0 means no primary output, so a layout saved without one clears the present
        // choice.
        if (wanted.primaryOutput != now.primaryOutput)
            XRRSetOutputPrimary(display_.get(), root_, RROutput(wanted.primaryOutput));
    }

    // RandR wants the size in millimetres along with the pixels, and clients reckon the DPI from
    // the two. At 96 DPI, 1280 pixels become 1280 x 25.4 / 96 = 338.67, sent as 339 mm.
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
        // Fetches the present rotation as well, which is passed back below so that a new size does
        // not turn the screen.
        const SizeID currentSize = XRRConfigCurrentConfiguration(config.get(), &rotation);
        for (int index = 0; index < sizeCount; ++index) {
            // Only an exact match is taken; if no size matches, the screen stays as it is.
            if (sizes[index].width != width || sizes[index].height != height)
                continue;
            if (index == currentSize)
                return;
            const short currentRate = XRRConfigCurrentRate(config.get());
            int rateCount = 0;
            const short *rates = XRRConfigRates(config.get(), index, &rateCount);
            short rate = 0;
            for (int r = 0; r < rateCount; ++r) {
                // Picks the rate nearest the present one, 0 standing for none picked yet. With 60
                // Hz now and 85, 75 and 56 on offer, 85 gives way to 75 (15 away against 25) and
                // that to 56 (4 away). On a tie the earlier rate stays.
                if (rate == 0 || std::abs(rates[r] - currentRate) < std::abs(rate - currentRate))
                    rate = rates[r];
            }
            // A size may come without any rates; the size is then set alone and the rate is left
            // to the server.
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
    // Xlib's own connection, for the questions sent together.
    xcb_connection_t *connection_;
    // The server answered the RandR version query, so at least the list of screen sizes can be
    // used.
    bool randr_ = false;
    // Set only together with randr_: the CRTCs and outputs may be read and changed one by one.
    bool outputs_ = false;
    double dpiX_ = fallbackDpi;
    double dpiY_ = fallbackDpi;
};

} // namespace

// Returns null when no display can be opened, so callers have to check the result before using it.
std::unique_ptr<DisplayMode> createX11DisplayMode(X11ModeSetting setting)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::make_unique<X11DisplayMode>(display, setting);
}

// An empty result means the display can be reached; otherwise it holds the name of the display
// that was tried, for a message to the user.
std::optional<QString> unreachableX11Display()
{
    // A bare connection answers as Xlib's would, without Xlib's setting up on both sides.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for, and the object must be given back in either case.
    const bool reached = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (reached)
        return std::nullopt;
    // Given null, XDisplayName returns the name XOpenDisplay would use by default, taken from the
    // DISPLAY variable.
    return QString::fromLocal8Bit(XDisplayName(nullptr));
}

bool x11IsDefaultPlatform()
{
    return true;
}

} // namespace platform
