#include "outerframe.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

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
    if (!window.windowHandle())
        return false;
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    RECT client{};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client))
        return false;
    const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
    const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
    window.setFixedSize(size.width() - frameWidth, size.height() - frameHeight);
    // Moved once Qt has done showing the window, which places it by its own idea of the frame; Qt takes
    // the window's new place from the move.
    QTimer::singleShot(0, &window, [hwnd, position] {
        SetWindowPos(hwnd, nullptr, position.x(), position.y(), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    return true;
}

} // namespace platform
