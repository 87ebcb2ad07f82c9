#include "heldinput.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <emscripten.h>

#include <array>

// Qt Gui's entry points for input from outside the window system, the ones Qt Test delivers through:
// the event goes through QGuiApplication's handling (grabs, double clicks, focus) exactly as the
// platform's own would.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);
QT_END_NAMESPACE

namespace {

// The listeners sit on the page's window in the capture phase, so they see an event before the canvas
// (where Qt listens) does, and stop it only while a step waits for its frame. Touches are stopped too:
// the pointer events that come with them carry the same presses.
//
// A finger or a pen is the pupil's mouse. Qt 6.4 reads a touch at the point it would have on a canvas
// shown at its own size, not where the page's scaling shows it, and it leaves touch and pen pointers
// alone; the touch events themselves are therefore never Qt's (nor the browser's, whose mouse events
// after a touch would press a second time), and each pointer event of the first finger or the pen is
// given to Qt again as the mouse's, at the same point of the page, which Qt reads from the event's own
// place on the canvas as it does a mouse's.
EM_JS(void, labwork_install_input_hold, (), {
    if (Module.labworkHeldInput)
        return;
    const held = {holding: false, events: [], framesWaited: 0};
    Module.labworkHeldInput = held;
    const canvas = () => Module.qtContainerElements && Module.qtContainerElements[0];
    const onCanvas = (e) => {
        const target = canvas();
        return !!target && (e.target === target || target.contains(e.target));
    };
    const asMouse = (e) => {
        if (!e.type.startsWith('pointer') || (e.pointerType !== 'touch' && e.pointerType !== 'pen') ||
            !onCanvas(e))
            return false;
        e.stopImmediatePropagation();
        if (e.isPrimary && e.type !== 'pointercancel') {
            canvas().dispatchEvent(new PointerEvent(e.type, {
                bubbles: e.bubbles, cancelable: e.cancelable, composed: true, view: window,
                pointerId: e.pointerId, pointerType: 'mouse', isPrimary: true,
                clientX: e.clientX, clientY: e.clientY, screenX: e.screenX, screenY: e.screenY,
                button: e.button, buttons: e.buttons, pressure: e.pressure,
                ctrlKey: e.ctrlKey, shiftKey: e.shiftKey, altKey: e.altKey, metaKey: e.metaKey
            }));
        }
        return true;
    };
    const modifiers = (e) => (e.shiftKey ? 0x02000000 : 0) | (e.ctrlKey ? 0x04000000 : 0) |
                             (e.altKey ? 0x08000000 : 0) | (e.metaKey ? 0x10000000 : 0);
    const named = {
        Escape: 0x01000000, Tab: 0x01000001, Backspace: 0x01000003, Enter: 0x01000004,
        Insert: 0x01000006, Delete: 0x01000007, Home: 0x01000010, End: 0x01000011,
        ArrowLeft: 0x01000012, ArrowUp: 0x01000013, ArrowRight: 0x01000014, ArrowDown: 0x01000015,
        PageUp: 0x01000016, PageDown: 0x01000017, F1: 0x01000030, F4: 0x01000033
    };
    const qtKey = (e) => {
        if (e.key === 'Tab' && e.shiftKey)
            return 0x01000002;
        if (named[e.key] !== undefined)
            return named[e.key];
        if ([...e.key].length === 1)
            return e.key.toUpperCase().codePointAt(0);
        return 0;
    };
    const hold = (e) => {
        if (e.type.startsWith('touch') && onCanvas(e)) {
            e.stopImmediatePropagation();
            if (e.cancelable)
                e.preventDefault();
        }
        if (!held.holding) {
            asMouse(e);
            return;
        }
        // A mouse that comes or goes meanwhile is Qt's to know at once: it presses nothing.
        if (!e.type.startsWith('touch') && e.pointerType === 'mouse' &&
            (e.type === 'pointerenter' || e.type === 'pointerleave' || e.type === 'pointercancel'))
            return;
        const target = canvas();
        if (!target || !(e.target === target || e.target === window || e.target === document ||
                         e.target === document.body || target.contains(e.target)))
            return;
        e.stopImmediatePropagation();
        e.preventDefault();
        const box = target.getBoundingClientRect();
        const kinds = {pointerdown: 1, pointerup: 2, keydown: 3, keyup: 4};
        const kind = kinds[e.type];
        if (!kind)
            return;
        if (kind <= 2) {
            // A second finger is no second mouse.
            if (!e.isPrimary)
                return;
            held.events.push([kind, e.clientX - box.left, e.clientY - box.top, e.button, e.buttons,
                              modifiers(e), 0, 0, e.timeStamp]);
        } else {
            const text = [...e.key].length === 1 ? e.key.codePointAt(0) : 0;
            held.events.push([kind, 0, 0, 0, 0, modifiers(e), qtKey(e), text, e.timeStamp]);
        }
    };
    for (const type of ['pointerdown', 'pointerup', 'pointermove', 'pointerenter', 'pointerleave',
                        'pointercancel', 'touchstart', 'touchmove', 'touchend',
                        'touchcancel', 'mousedown', 'mouseup', 'click', 'dblclick', 'keydown', 'keyup',
                        'keypress', 'wheel'])
        window.addEventListener(type, hold, {capture: true, passive: false});
});

// Resolved by the browser's frame clock; the frame Qt's compositor asked for meanwhile is drawn before.
EM_ASYNC_JS(void, labwork_wait_for_animation_frame, (), {
    const held = Module.labworkHeldInput;
    held.holding = true;
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
    held.holding = false;
    ++held.framesWaited;
});

// The page shows the window whole in the browser's viewport: at its own size where there is room,
// uniformly smaller (a CSS transform of the canvas) where there is not, and says at which scale (CSS
// pixels of the page per pixel of the layout). Qt itself lays the window out 1:1 in CSS pixels.
EM_JS(double, labwork_page_scale, (), {
    const page = window.labworkPage;
    return page && typeof page.scale === 'number' ? page.scale : 1;
});

double pageScale()
{
    const double scale = labwork_page_scale();
    return scale >= 0.1 && scale <= 4 ? scale : 1.0;
}

constexpr int fieldCount = 9;

// Fills the fields of the oldest held event (kind, x, y, button, buttons, modifiers, key, text, time)
// and takes it off the queue; 0 when none is held.
EM_JS(int, labwork_take_held_event, (double *fields), {
    const held = Module.labworkHeldInput;
    if (!held || held.events.length === 0)
        return 0;
    const event = held.events.shift();
    for (let i = 0; i < event.length; ++i)
        HEAPF64[(fields >> 3) + i] = event[i];
    return 1;
});

Qt::MouseButton qtButton(int browserButton)
{
    switch (browserButton) {
    case 0:
        return Qt::LeftButton;
    case 1:
        return Qt::MiddleButton;
    case 2:
        return Qt::RightButton;
    default:
        return Qt::NoButton;
    }
}

// The shown window under a point of the screen, as the browser's own press would find it.
QWindow *windowAt(QPoint global)
{
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->isVisible() && (*it)->geometry().contains(global))
            return *it;
    return nullptr;
}

// Keys go to the window that has the focus, or to the one shown window when none has.
QWindow *keyWindow()
{
    if (QWindow *focus = QGuiApplication::focusWindow(); focus && focus->isVisible())
        return focus;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            return window;
    return nullptr;
}

} // namespace

namespace platform::heldinput {

void install()
{
    labwork_install_input_hold();
}

void waitForFrame()
{
    labwork_wait_for_animation_frame();
}

void deliver()
{
    std::array<double, fieldCount> e{};
    const double scale = pageScale();
    while (labwork_take_held_event(e.data())) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            continue;
        const int kind = int(e[0]);
        const auto modifiers = Qt::KeyboardModifiers(int(e[5]));
        const int timestamp = int(e[8]);
        if (kind == 1 || kind == 2) {
            // The canvas shows the screen at `scale` CSS pixels per pixel, from the screen's corner. A
            // handler may have closed or hidden the window meanwhile: then the press has nowhere to go.
            const QPointF global = QPointF(screen->geometry().topLeft()) + QPointF(e[1], e[2]) / scale;
            QWindow *handle = windowAt(global.toPoint());
            if (!handle)
                continue;
            const QPointF local = handle->mapFromGlobal(global);
            // The browser's button bits (1 left, 2 right, 4 middle) are Qt's.
            const auto buttons = Qt::MouseButtons(int(e[4]) & 7);
            qt_handleMouseEvent(handle, local, global, buttons, qtButton(int(e[3])),
                                kind == 1 ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, modifiers,
                                timestamp);
        } else if (QWindow *handle = keyWindow(); handle && int(e[6]) != 0) {
            const QString text = e[7] > 0 ? QString::fromUcs4(std::array<char32_t, 1>{char32_t(e[7])}.data(), 1) : QString();
            qt_handleKeyEvent(handle, kind == 3 ? QEvent::KeyPress : QEvent::KeyRelease, int(e[6]), modifiers,
                              text, false, 1);
        }
    }
}

} // namespace platform::heldinput
