/*
 * Reads the embedded pictures into pictures_ and marks in unchecked_ those read for their size
 * only; picture ids index both arrays. Loading and adopting walk pictureFiles and pass over files
 * of the other kind, while readEmbedded turns one entry into a picture, or a null one on failure.
 * After a size-only load, unchecked lists the ids still to do and check takes them one at a time.
 */
#include "pictureset.h"

#include <QLocale>
#include <QResource>

#include <algorithm>

namespace assets {
namespace {

// One embedded picture, read as far as `pixels` says; a null picture, and why, when it cannot be read
// or is not of its size.
platform::Picture readEmbedded(const PictureFile &file, platform::Picture::Pixels pixels, QString *error)
{
    const QString path = QStringLiteral(":/pictures/%1").arg(QLatin1String(file.file));
    // Read through QResource, which unlike QFile is no QObject: the GIFs decode on a thread of
    // their own before the application object exists (see app/picturedecoding.h). The C locale
    // keeps that thread off the system locale, which the application object is setting up.
    const QResource resource(path, QLocale::c());
    if (!resource.isValid()) {
        if (error)
            *error = QStringLiteral("%1: not among the program's embedded pictures").arg(path);
        return {};
    }
    QString why;
    platform::Picture picture = platform::Picture::decode(resource.uncompressedData(), &why, pixels);
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return {};
    }
    // Catches a picture that decodes but differs from the size listed in pictureFiles. Size-only
    // reads pass through here too, so Unread still rejects a wrong size at once.
    if (picture.size() != file.size) {
        if (error)
            *error = QStringLiteral("%1: %2 × %3 pixels, expected %4 × %5")
                         .arg(path)
                         .arg(picture.width())
                         .arg(picture.height())
                         .arg(file.size.width())
                         .arg(file.size.height());
        return {};
    }
    return picture;
}

// The suffix alone decides, case included: a name that does not end in exactly .jpg counts as a
// GIF, even .jpeg.
PictureSet::Kind kindOf(const PictureFile &file)
{
    return QLatin1String(file.file).endsWith(QLatin1String(".jpg")) ? PictureSet::Kind::Jpeg
                                                                      : PictureSet::Kind::Gif;
}

} // namespace

std::optional<PictureSet> PictureSet::loadAllEmbedded(QString *error)
{
    PictureSet set;
    // The || stops at the first failure, so no JPEG is read once a GIF has failed. The default
    // arguments check all pixels, which leaves unchecked() empty for the returned set.
    if (!set.loadEmbedded(Kind::Gif, error) || !set.loadEmbedded(Kind::Jpeg, error))
        return std::nullopt;
    return set;
}

bool PictureSet::loadEmbedded(Kind kind, QString *error, std::span<const PictureId> kept, Others others)
{
    for (const PictureFile &file : pictureFiles) {
        if (kindOf(file) != kind)
            continue;
        const bool keep = std::find(kept.begin(), kept.end(), file.id) != kept.end();
        const platform::Picture::Pixels pixels = keep                       ? platform::Picture::Pixels::Kept
                                                 : others == Others::Unread ? platform::Picture::Pixels::Unread
                                                                            : platform::Picture::Pixels::Checked;
        platform::Picture picture = readEmbedded(file, pixels, error);
        if (picture.isNull())
            return false;
        pictures_[size_t(file.id)] = picture;
        // Written for both outcomes, so loading a kind again in full clears the flags of an
        // earlier size-only load.
        unchecked_[size_t(file.id)] = pixels == platform::Picture::Pixels::Unread;
    }
    return true;
}

// The flags travel with the pictures, so unchecked() goes on listing what `from` had not checked.
// Nothing locks here: the thread that filled `from` must be done with it.
void PictureSet::adopt(Kind kind, const PictureSet &from)
{
    for (const PictureFile &file : pictureFiles) {
        if (kindOf(file) != kind)
            continue;
        pictures_[size_t(file.id)] = from.pictures_[size_t(file.id)];
        unchecked_[size_t(file.id)] = from.unchecked_[size_t(file.id)];
    }
}

std::vector<PictureId> PictureSet::unchecked() const
{
    std::vector<PictureId> ids;
    for (const PictureFile &file : pictureFiles)
        if (unchecked_[size_t(file.id)])
            ids.push_back(file.id);
    return ids;
}

bool PictureSet::check(PictureId id, QString *error)
{
    const auto file = std::find_if(pictureFiles.begin(), pictureFiles.end(),
                                   [id](const PictureFile &f) { return f.id == id; });
    if (file == pictureFiles.end()) {
        if (error)
            *error = QStringLiteral("picture %1: not among the program's pictures").arg(int(id));
        return false;
    }
    // The picture decoded here is dropped and the set keeps the one it has. On failure the flag
    // stays set, so unchecked() still lists the id.
    if (readEmbedded(*file, platform::Picture::Pixels::Checked, error).isNull())
        return false;
    unchecked_[size_t(id)] = false;
    return true;
}

} // namespace assets
