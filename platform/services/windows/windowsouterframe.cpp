#include "outerframe.h"
#include "nativeglobalposition.h"
#include "windowfit.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace platform {

// The outer rectangle is the window's own, as GetWindowRect gives it. Qt's frame margins leave out the
// borders that Windows 10 draws invisibly around windows and guess their width, which is off for a
// window without a sizing border; the window's own rectangles are exact.
bool placeOuterFrame(QWidget &window, QPoint position, QSize size)
{
    // Other platforms (offscreen) have no window rectangles of Windows' own.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return placeOuterFrameByQtMargins(window, position, size);
    QWindow *handle = window.windowHandle();
    if (!handle)
        return false;
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    RECT client{};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client))
        return false;
    // Windows' rectangles and its frame are in device pixels, the widget's size and place in layout
    // pixels; on a window scaled down to a small screen the two differ. The outer rectangle is made in
    // device pixels, so that the frame, which Windows draws unscaled, is taken off what the scaled
    // 1600 x 800 covers of the screen, not off the layout.
    const double scale = handle->devicePixelRatio();
    const QSize outerDevice = (QSizeF(size) * scale).toSize();
    const QSize clientDevice(outerDevice.width() - ((outer.right - outer.left) - (client.right - client.left)),
                             outerDevice.height() - ((outer.bottom - outer.top) - (client.bottom - client.top)));
    window.setFixedSize(layoutSizeFilling(clientDevice, scale));
    const QPoint place = nativeGlobalPosition(position, handle);
    // Moved once Qt has done showing the window, which places it by its own idea of the frame; Qt takes
    // the window's new place from the move.
    QTimer::singleShot(0, &window, [hwnd, place] {
        SetWindowPos(hwnd, nullptr, place.x(), place.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    return true;
}

} // namespace platform
