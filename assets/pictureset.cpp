#include "pictureset.h"

namespace assets {

std::optional<PictureSet> PictureSet::loadEmbedded(QString *error)
{
    PictureSet set;
    for (const PictureFile &file : pictureFiles) {
        const QString path = QStringLiteral(":/pictures/%1").arg(QLatin1String(file.file));
        QString why;
        platform::Picture picture = platform::Picture::load(path, &why);
        if (picture.isNull()) {
            if (error)
                *error = why;
            return std::nullopt;
        }
        if (picture.size() != file.size) {
            if (error)
                *error = QStringLiteral("%1: %2 × %3 pixels, expected %4 × %5")
                             .arg(path)
                             .arg(picture.width())
                             .arg(picture.height())
                             .arg(file.size.width())
                             .arg(file.size.height());
            return std::nullopt;
        }
        set.pictures_[size_t(file.id)] = picture;
    }
    return set;
}

} // namespace assets
