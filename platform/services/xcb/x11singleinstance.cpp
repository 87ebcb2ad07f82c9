#include "x11services.h"

#include "singleinstance.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace platform {

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> owned(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

// The claim is the ownership of an X selection named for the screen, held by a small window of our
// own: the server gives it up by itself when the process ends however it ends, so a claim never
// outlives its program. The owner's window carries the id of the main window for later starts.
// Spoken through a bare xcb connection: the claim needs none of what Xlib sets up as it opens a
// display (big requests, the keyboard extension, the resource database), each a round trip.
class X11SingleInstance : public SingleInstance
{
public:
    X11SingleInstance(xcb_connection_t *connection, int screenNumber) : connection_(connection)
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        root_ = screens.data->root;
        // Asked in one round trip rather than one each.
        const std::string selection = "_LABWORK_S" + std::to_string(screenNumber);
        const std::array<const char *, 3> names = {selection.c_str(), "_LABWORK_WINDOW",
                                                   "_NET_ACTIVE_WINDOW"};
        std::array<xcb_intern_atom_cookie_t, 3> cookies{};
        for (std::size_t i = 0; i < names.size(); ++i)
            cookies[i] = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(names[i])), names[i]);
        std::array<xcb_atom_t, 3> atoms{};
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto reply = owned(xcb_intern_atom_reply(connection, cookies[i], nullptr));
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        selection_ = atoms[0];
        windowProperty_ = atoms[1];
        activeWindow_ = atoms[2];
    }
    ~X11SingleInstance() override { xcb_disconnect(connection_); }
    X11SingleInstance(const X11SingleInstance &) = delete;
    X11SingleInstance &operator=(const X11SingleInstance &) = delete;

    bool claim() override
    {
        if (selection_ == XCB_ATOM_NONE)
            return false;
        if (owner_ == XCB_WINDOW_NONE) {
            owner_ = xcb_generate_id(connection_);
            xcb_create_window(connection_, XCB_COPY_FROM_PARENT, owner_, root_, -1, -1, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        }
        // Looked at and taken in one step: of two labworks started at once, one only gets it.
        xcb_grab_server(connection_);
        const auto before = owned(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
        if (before && before->owner == XCB_WINDOW_NONE)
            xcb_set_selection_owner(connection_, owner_, selection_, XCB_CURRENT_TIME);
        xcb_ungrab_server(connection_);
        const auto after = owned(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
        return after && after->owner == owner_;
    }

    void announceWindow(WId window) override
    {
        const auto id = xcb_window_t(window);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, owner_, windowProperty_, XCB_ATOM_WINDOW, 32,
                            1, &id);
        xcb_flush(connection_);
    }

    void raiseRunning() override
    {
        // The running labwork may end, its windows with it, at any moment: a request on a window gone
        // meanwhile comes back as an error no one waits for.
        const auto owner = owned(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
        if (!owner || owner->owner == XCB_WINDOW_NONE)
            return;
        const xcb_window_t window = announcedWindow(owner->owner);
        if (window == XCB_WINDOW_NONE)
            return;
        // A window manager raises, maps and focuses on _NET_ACTIVE_WINDOW; the source 2 says that a
        // user asked for it, so no focus-stealing rule holds it back. Without one, the map request
        // raises the window itself.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.window = window;
        event.type = activeWindow_;
        event.format = 32;
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_map_window(connection_, window);
        // Answered only once the server has dealt with all of the above.
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    xcb_window_t announcedWindow(xcb_window_t owner) const
    {
        const auto reply = owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, owner, windowProperty_, XCB_ATOM_WINDOW, 0, 1),
            nullptr));
        if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
            xcb_get_property_value_length(reply.get()) != 4)
            return XCB_WINDOW_NONE;
        xcb_window_t window = XCB_WINDOW_NONE;
        std::memcpy(&window, xcb_get_property_value(reply.get()), sizeof window);
        return window;
    }

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t windowProperty_ = XCB_ATOM_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
};

} // namespace

std::unique_ptr<SingleInstance> createX11SingleInstance()
{
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::make_unique<X11SingleInstance>(connection, screen);
}

} // namespace platform
