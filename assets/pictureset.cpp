#include "pictureset.h"

#include <QLocale>
#include <QResource>

namespace assets {

std::optional<PictureSet> PictureSet::loadAllEmbedded(QString *error)
{
    PictureSet set;
    if (!set.loadEmbedded(Kind::Gif, error) || !set.loadEmbedded(Kind::Jpeg, error))
        return std::nullopt;
    return set;
}

bool PictureSet::loadEmbedded(Kind kind, QString *error)
{
    for (const PictureFile &file : pictureFiles) {
        const bool isJpeg = QLatin1String(file.file).endsWith(QLatin1String(".jpg"));
        if (isJpeg != (kind == Kind::Jpeg))
            continue;
        const QString path = QStringLiteral(":/pictures/%1").arg(QLatin1String(file.file));
        // Read through QResource, which unlike QFile is no QObject: the GIFs decode on a thread of
        // their own before the application object exists (see app/picturedecoding.h). The C locale
        // keeps that thread off the system locale, which the application object is setting up.
        const QResource resource(path, QLocale::c());
        if (!resource.isValid()) {
            if (error)
                *error = QStringLiteral("%1: not among the program's embedded pictures").arg(path);
            return false;
        }
        QString why;
        platform::Picture picture = platform::Picture::decode(resource.uncompressedData(), &why);
        if (picture.isNull()) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(path, why);
            return false;
        }
        if (picture.size() != file.size) {
            if (error)
                *error = QStringLiteral("%1: %2 × %3 pixels, expected %4 × %5")
                             .arg(path)
                             .arg(picture.width())
                             .arg(picture.height())
                             .arg(file.size.width())
                             .arg(file.size.height());
            return false;
        }
        pictures_[size_t(file.id)] = picture;
    }
    return true;
}

} // namespace assets
