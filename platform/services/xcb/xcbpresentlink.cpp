/*
 * Carries a window's frame notifications between the frame clock and the X server's Present
 * extension. The factory opens a separate connection, checks that the server answers a Present
 * version query, and hands the link to the clock together with a system clock. Requests go out
 * through notify; the answers are awaited either in Qt's event loop or by polling the socket
 * alone. Both ways lead to readEvents, which passes on matching completions or reports a failure.
 */
#include "x11services.h"

#include "frameclocklog.h"
#include "presentframeclock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <xcb/present.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = FrameClock::Clock;

// xcb allocates replies and events with malloc, so they are released with free, not delete.
struct Free
{
    void operator()(void *p) const { std::free(p); }
};

// The window's Present notifications over a connection of the clock's own, which Qt's event loop
// watches while a wait handles messages.
class XcbPresentLink final : public PresentLink
{
public:
    XcbPresentLink(xcb_connection_t *connection, std::uint8_t presentOpcode, xcb_window_t window)
        : connection_(connection), opcode_(presentOpcode), window_(window),
          notifier_(xcb_get_file_descriptor(connection), QSocketNotifier::Read)
    {
        event_ = xcb_generate_id(connection_);
        // Selected before the first notify, so that no completion is missed; readEvents compares
        // event_ to know this selection's answers.
        xcb_present_select_input(connection_, event_, window_, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readEvents(); });
        wakeUp_.setSingleShot(true);
        // A coarse timer may be off by 5% of its interval.
        wakeUp_.setTimerType(Qt::PreciseTimer);
    }
    ~XcbPresentLink() override { xcb_disconnect(connection_); }
    XcbPresentLink(const XcbPresentLink &) = delete;
    XcbPresentLink &operator=(const XcbPresentLink &) = delete;

    Clock::time_point now() override { return Clock::now(); }

    void notify(std::uint32_t serial, std::optional<std::uint64_t> msc) override
    {
        if (msc)
            xcb_present_notify_msc(connection_, window_, serial, *msc, 0, 0);
        else
            xcb_present_notify_msc(connection_, window_, serial, 0, 1, 0); // the next whose count % 1 is 0
        // Without the flush the request could stay in xcb's buffer and the wait would run out
        // unanswered.
        xcb_flush(connection_);
    }

    void handleMessagesUntil(Clock::time_point deadline) override
    {
        // Only a lost notification needs the timer: the server's answer wakes the loop itself.
        const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
        // The cast drops part milliseconds, so one is added: 4.6 ms left starts a 5 ms timer, a
        // passed deadline one of 1 ms.
        wakeUp_.start(std::chrono::duration_cast<std::chrono::milliseconds>(left) + 1ms);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        wakeUp_.stop();
    }

    void readAnswersUntil(Clock::time_point deadline) override
    {
        // No Qt event is handled here. 4.6 ms left polls for 5; a deadline 1 ms or more past polls
        // for 0, one look without waiting.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&fd, 1, left < 0ms ? 0 : int(left.count()) + 1);
        readEvents();
    }

    void sleepUntil(Clock::time_point t) override { std::this_thread::sleep_until(t); }

private:
    void readEvents()
    {
        if (xcb_connection_has_error(connection_)) {
            failed("the connection to the X server broke");
            // A closed socket stays readable, so an enabled notifier would fire again and again.
            notifier_.setEnabled(false);
            return;
        }
        // Drained to the end: events already in xcb's queue no longer make the socket readable, so
        // the notifier would not fire for them.
        while (std::unique_ptr<xcb_generic_event_t, Free> event{xcb_poll_for_event(connection_)}) {
            if (event->response_type == 0) {
                failed("the server refused a notification (the window is gone)");
                continue;
            }
            if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
                continue;
            const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event.get());
            if (generic->extension != opcode_ || generic->event_type != XCB_PRESENT_COMPLETE_NOTIFY)
                continue;
            const auto *complete = reinterpret_cast<const xcb_present_complete_notify_event_t *>(event.get());
            if (complete->event != event_ || complete->kind != XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC)
                continue;
            answered(complete->serial, complete->ust, complete->msc);
        }
    }

    xcb_connection_t *connection_;
    // Assigned by the server at run time; it tells Present's generic events from other
    // extensions'.
    std::uint8_t opcode_;
    xcb_window_t window_;
    xcb_present_event_t event_ = 0;
    QSocketNotifier notifier_;
    QTimer wakeUp_;
};

} // namespace

std::unique_ptr<FrameClock> createPresentFrameClock(QWidget &window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect returns an object even on failure, which must be released too.
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_query_extension_reply_t *present = xcb_get_extension_data(connection, &xcb_present_id);
    std::unique_ptr<xcb_present_query_version_reply_t, Free> version;
    if (present && present->present)
        version.reset(xcb_present_query_version_reply(
            connection, xcb_present_query_version(connection, XCB_PRESENT_MAJOR_VERSION, XCB_PRESENT_MINOR_VERSION),
            nullptr));
    if (!version) {
        qCInfo(lcFrameClock, "Present: the X server has no Present extension; the system clock paces the animations");
        xcb_disconnect(connection);
        return nullptr;
    }
    return makePresentFrameClock(
        std::make_unique<XcbPresentLink>(connection, present->major_opcode, xcb_window_t(window.winId())),
        makeSystemFrameClock());
}

} // namespace platform
