/*
 * Cuts the title out of a program's path: C:\LAB\RUN.EXE gives Run.
 */
#include "taskbarentry.h"

#include <algorithm>

namespace platform {

QString applicationTitle(const QString &programPath)
{
    // Either separator: Windows takes both.
    const qsizetype slash =
        std::max(programPath.lastIndexOf(QLatin1Char('/')), programPath.lastIndexOf(QLatin1Char('\\')));
    // Without a separator slash is -1, so the name starts at 0.
    QString name = programPath.mid(slash + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

} // namespace platform
