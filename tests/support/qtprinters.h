#pragma once

// How GoogleTest prints Qt's geometry in a failed check: as numbers a reader can compare, where it
// would otherwise print the bytes of the object (QRect keeps its corners, not its size).

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

inline void PrintTo(const QPoint &point, std::ostream *os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(const QSize &size, std::ostream *os)
{
    *os << size.width() << " x " << size.height();
}

inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << rect.width() << " x " << rect.height() << " at (" << rect.x() << ", " << rect.y() << ")";
}

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
