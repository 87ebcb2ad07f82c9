#pragma once

#include <QFontDatabase>
#include <QStringList>

namespace platform {

// The installed font families that write a given script: a static call in Qt 6, a call on a database
// object in Qt 5 (whose constructor Qt 6 deprecates).
inline QStringList fontFamilies(QFontDatabase::WritingSystem writingSystem)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase::families(writingSystem);
#else
    return QFontDatabase().families(writingSystem);
#endif
}

} // namespace platform
