// Which Qt platform labwork opens in each kind of desktop session.

#include "platformchoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Session
{
    // Ends up as the suffix of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char *name;
    const char *requested;
    const char *x11Display;
    const char *waylandDisplay;
    // False in the windows row alone. Its other inputs equal those of
    // wayland_session_with_xwayland, which gives xcb, so this flag decides between the two.
    bool x11IsDefault;
    const char *expected;
};

class PlatformChoice : public ::testing::TestWithParam<Session>
{
};

TEST_P(PlatformChoice, X11WhereThereIsAnXDisplayWaylandWhereThereIsOnlyThat)
{
    const Session &s = GetParam();
    // The left side is a std::string, so the C string in the row is compared by content and not by
    // address.
    EXPECT_EQ(app::chooseQtPlatform(QString::fromUtf8(s.requested), QString::fromUtf8(s.x11Display),
                                    QString::fromUtf8(s.waylandDisplay), s.x11IsDefault)
                  .toStdString(),
              s.expected);
}

// A request outranks the displays: :0 with wayland-0 gives xcb, but wayland once that is
// requested. A requested list comes back whole.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoice,
    ::testing::Values(Session{"x11_session", "", ":0", "", true, "xcb"},
                      // GNOME and KDE Plasma on Wayland set both.
                      Session{"wayland_session_with_xwayland", "", ":0", "wayland-0", true, "xcb"},
                      Session{"wayland_only", "", "", "wayland-0", true, "wayland"},
                      Session{"no_display", "", "", "", true, ""},
                      Session{"user_asks_for_wayland", "wayland", ":0", "wayland-0", true, "wayland"},
                      Session{"user_asks_for_offscreen", "offscreen", "", "", true, "offscreen"},
                      Session{"user_asks_for_a_list", "wayland;xcb", ":0", "wayland-0", true, "wayland;xcb"},
                      // Windows: its own platform, whatever a shell there has set.
                      Session{"windows", "", ":0", "wayland-0", false, ""}),
    [](const ::testing::TestParamInfo<Session> &info) { return std::string(info.param.name); });

} // namespace
