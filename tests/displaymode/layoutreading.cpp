// Reads the monitors' layout of the X display that DISPLAY names twice: through the program's own
// display mode, which sends its questions together and takes the replies after, and request by request
// through Xlib's RandR calls, each waiting for its reply, as xrandr does. Prints the layout, the
// primary screen's size and the primary monitor's rectangle; fails where the two readings differ.
//
// usage: labwork-layout-reading

#include "displaylayout.h"
#include "displaymode.h"
#include "xcb/x11services.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <memory>

namespace {

// Every CRTC as the server lists it, asked one at a time.
platform::DisplayLayout readStepByStep(Display *display)
{
    const Window root = DefaultRootWindow(display);
    platform::DisplayLayout layout;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    layout.screen = QSize(attributes.width, attributes.height);
    layout.primaryOutput = XRRGetOutputPrimary(display, root);
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return layout;
    for (int i = 0; i < resources->ncrtc; ++i) {
        platform::CrtcLayout crtc;
        crtc.crtc = resources->crtcs[i];
        if (XRRCrtcInfo *info = XRRGetCrtcInfo(display, resources, resources->crtcs[i])) {
            crtc.mode = info->mode;
            crtc.position = QPoint(info->x, info->y);
            crtc.size = QSize(int(info->width), int(info->height));
            crtc.rotation = info->rotation;
            crtc.outputs.assign(info->outputs, info->outputs + info->noutput);
            XRRFreeCrtcInfo(info);
        }
        layout.crtcs.push_back(std::move(crtc));
    }
    XRRFreeScreenResources(resources);
    return layout;
}

} // namespace

int main()
{
    Display *display = XOpenDisplay(nullptr);
    const std::unique_ptr<platform::DisplayMode> mode = platform::createX11DisplayMode();
    if (!display || !mode) {
        std::fprintf(stderr, "labwork-layout-reading: cannot open the X display\n");
        return 1;
    }
    const QByteArray together = mode->layout();
    const QByteArray stepByStep = readStepByStep(display).toText();
    XCloseDisplay(display);
    const QSize size = mode->primaryScreenSize();
    const QRect monitor = mode->primaryMonitorGeometry();
    std::printf("layout %s\nprimary screen %dx%d\nprimary monitor %dx%d+%d+%d\n", together.constData(),
                size.width(), size.height(), monitor.width(), monitor.height(), monitor.x(), monitor.y());
    if (together != stepByStep) {
        std::fprintf(stderr, "labwork-layout-reading: read together:\n  %s\nread request by request:\n  %s\n",
                     together.constData(), stepByStep.constData());
        return 1;
    }
    return 0;
}
