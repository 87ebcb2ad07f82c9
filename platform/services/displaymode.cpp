/*
 * Supplies the plain form of a display layout, the text "size W H", and reads it back into a call
 * of setResolution. Screen sizes come from Qt, and are invalid when there is no primary screen.
 */
#include "displaymode.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>

namespace platform {

QSize UnchangeableDisplayMode::primaryScreenSize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QRect UnchangeableDisplayMode::primaryMonitorGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QByteArray DisplayMode::layout() const
{
    const QSize size = primaryScreenSize();
    return "size " + QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height());
}

QByteArray DisplayMode::plannedLayout(std::uint16_t width, std::uint16_t height) const
{
    return "size " + QByteArray::number(width) + ' ' + QByteArray::number(height);
}

void DisplayMode::restoreLayout(const QByteArray &layout)
{
    const QList<QByteArray> words = layout.split(' ');
    bool widthRead = false;
    bool heightRead = false;
    // Text of any other form is ignored, so a backend with a richer layout has to override this.
    if (words.size() != 3 || words[0] != "size")
        return;
    const uint width = words[1].toUInt(&widthRead);
    const uint height = words[2].toUInt(&heightRead);
    // The upper bound keeps the casts exact: 70000 would otherwise wrap to 4464. A missing
    // screen's "size -1 -1" already fails toUInt.
    if (widthRead && heightRead && width > 0 && height > 0 && width <= 0xFFFF && height <= 0xFFFF)
        setResolution(std::uint16_t(width), std::uint16_t(height));
}

} // namespace platform
