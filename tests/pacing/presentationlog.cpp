/*
 * Watches a window's paint events and, at the first one in each event loop round, asks the
 * compositor for feedback on the surface's next commit. The answers land on a private Wayland
 * event queue, so they are handled only when the constructor, reports() or the destructor makes a
 * roundtrip on it. The listener callbacks then fill in the entry created at that paint. Without a
 * presentation object nothing is asked and reports() returns an empty list.
 */
#include "presentationlog.h"

#include "presentation-time-client-protocol.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

struct PresentationLog::Wayland
{
    // Borrowed from Qt's platform plugin, so it is not disconnected here; the other pointers are
    // released by ~PresentationLog.
    wl_display *display = nullptr;
    wl_event_queue *queue = nullptr;
    wl_registry *registry = nullptr;
    wp_presentation *presentation = nullptr;
    struct Entry
    {
        Report report;
        struct wp_presentation_feedback *feedback; // until answered
    };
    // At stable addresses: each feedback's listener is told its own.
    std::vector<std::unique_ptr<Entry>> entries;

    static void global(void *data, wl_registry *registry, std::uint32_t name, const char *interface, std::uint32_t)
    {
        auto *self = static_cast<Wayland *>(data);
        if (std::strcmp(interface, wp_presentation_interface.name) == 0 && !self->presentation)
            self->presentation =
                static_cast<wp_presentation *>(wl_registry_bind(registry, name, &wp_presentation_interface, 1));
    }
    // Does nothing, but libwayland aborts on an event whose listener slot is null, so the slot has
    // to be filled.
    static void globalRemoved(void *, wl_registry *, std::uint32_t) {}
    static constexpr wl_registry_listener registryListener = {&global, &globalRemoved};

    static void syncOutput(void *, struct wp_presentation_feedback *, wl_output *) {}
    static void presented(void *data, struct wp_presentation_feedback *feedback, std::uint32_t secondsHi,
                          std::uint32_t secondsLo, std::uint32_t nanoseconds, std::uint32_t refresh,
                          std::uint32_t seqHi, std::uint32_t seqLo, std::uint32_t)
    {
        auto *entry = static_cast<Entry *>(data);
        // The seconds come as two 32-bit halves: hi 0, lo 12 and 500000000 ns give 12500 ms.
        entry->report.shownAtMs = double((std::uint64_t(secondsHi) << 32) | secondsLo) * 1e3 + nanoseconds / 1e6;
        entry->report.answered = entry->report.presented = true;
        entry->report.frame = (std::uint64_t(seqHi) << 32) | seqLo;
        entry->report.refreshMs = refresh / 1e6;
        // Null marks the proxy as gone, which keeps the destructor from destroying it a second
        // time.
        entry->feedback = nullptr;
        wp_presentation_feedback_destroy(feedback);
    }
    static void discarded(void *data, struct wp_presentation_feedback *feedback)
    {
        auto *entry = static_cast<Entry *>(data);
        entry->report.answered = true;
        entry->feedback = nullptr;
        wp_presentation_feedback_destroy(feedback);
    }
    static constexpr wp_presentation_feedback_listener feedbackListener = {&syncOutput, &presented, &discarded};
};

PresentationLog::PresentationLog(QWidget &window) : window_(window)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    // windowHandle() is null until the widget has a native window, so the log must be built after
    // that to record anything.
    if (!native || QGuiApplication::platformName() != QLatin1String("wayland") || !window.windowHandle())
        return;
    auto *display = static_cast<wl_display *>(native->nativeResourceForWindow("display", window.windowHandle()));
    if (!display)
        return;
    wayland_ = std::make_unique<Wayland>();
    wayland_->display = display;
    wayland_->queue = wl_display_create_queue(display);
    // The queue is set on a wrapper because setting it on the display itself would redirect Qt's
    // events too. The registry inherits the wrapper's queue, and the objects created from it
    // inherit it in turn.
    auto *wrapped = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), wayland_->queue);
    wayland_->registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    wl_registry_add_listener(wayland_->registry, &Wayland::registryListener, wayland_.get());
    // The globals are announced and bound during this roundtrip, which is what available() relies
    // on afterwards.
    wl_display_roundtrip_queue(display, wayland_->queue);
    QCoreApplication::instance()->installEventFilter(this);
    // Each wake-up of the event loop opens a new round, in which the next paint may ask again.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { askedThisRound_ = false; });
}

PresentationLog::~PresentationLog()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (!wayland_)
        return;
    wl_display_roundtrip_queue(wayland_->display, wayland_->queue);
    // Entries still unanswered after the last roundtrip own a live proxy. All proxies go before
    // the queue they are attached to.
    for (const auto &entry : wayland_->entries)
        if (entry->feedback)
            wp_presentation_feedback_destroy(entry->feedback);
    if (wayland_->presentation)
        wp_presentation_destroy(wayland_->presentation);
    wl_registry_destroy(wayland_->registry);
    wl_event_queue_destroy(wayland_->queue);
}

bool PresentationLog::available() const
{
    return wayland_ && wayland_->presentation;
}

bool PresentationLog::eventFilter(QObject *watched, QEvent *event)
{
    // Child widgets get paint events of their own, hence the comparison by window(); the flag
    // keeps several of them in one round from asking more than once.
    if (event->type() == QEvent::Paint && !askedThisRound_ && available() && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == &window_) {
        askedThisRound_ = true;
        auto *surface = static_cast<wl_surface *>(QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
            "surface", window_.windowHandle()));
        if (surface) {
            auto *wrapped = static_cast<wl_surface *>(wl_proxy_create_wrapper(surface));
            wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), wayland_->queue);
            auto entry = std::make_unique<Wayland::Entry>();
            entry->report.asked = Clock::now();
            entry->feedback = wp_presentation_feedback(wayland_->presentation, wrapped);
            wl_proxy_wrapper_destroy(wrapped);
            // The listener keeps this raw pointer; moving the unique_ptr into the vector, or the
            // vector growing, leaves the entry where it is.
            wp_presentation_feedback_add_listener(entry->feedback, &Wayland::feedbackListener, entry.get());
            wayland_->entries.push_back(std::move(entry));
        }
    }
    // The event is only observed; returning true would stop the widget from painting.
    return false;
}

std::vector<PresentationLog::Report> PresentationLog::reports()
{
    std::vector<Report> all;
    if (!available())
        return all;
    // Runs the callbacks for the answers received so far; an entry without one is copied with
    // `answered` false.
    wl_display_roundtrip_queue(wayland_->display, wayland_->queue);
    for (const auto &entry : wayland_->entries)
        all.push_back(entry->report);
    return all;
}
