/*
 * Builds one icon from a base picture and five further sizes, all read from Qt's resources.
 */
#include "applicationicon.h"

#include <QString>

namespace assets {

QIcon applicationIcon()
{
    QIcon icon(QStringLiteral(":/icon/labwork.png"));
    for (const int size : {16, 22, 24, 48, 64})
        icon.addFile(QStringLiteral(":/icon/hicolor/%1x%1/apps/org.labwork.Labwork.png").arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace assets
