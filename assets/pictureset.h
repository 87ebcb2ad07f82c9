#pragma once

#include "picturefiles.h"
#include "picture.h"

#include <QString>

#include <array>
#include <optional>

namespace assets {

// The program's pictures, read in full once at start-up from the copies embedded in the program, so that
// a broken one is told then; each keeps its embedded data, which the controls that show it decode.
class PictureSet
{
public:
    enum class Kind { Gif, Jpeg };

    // Decodes every embedded picture; on the first that fails, says which and why.
    static std::optional<PictureSet> loadAllEmbedded(QString *error);
    // Decodes the embedded pictures of one kind into this set. GIFs need nothing of Qt's application
    // object and make no QObject, so the program decodes them on a thread of their own while that
    // object starts; JPEGs go through Qt's image plugins, which want the application object to exist.
    bool loadEmbedded(Kind kind, QString *error);

    const platform::Picture &operator[](PictureId id) const { return pictures_[size_t(id)]; }

private:
    std::array<platform::Picture, pictureFiles.size()> pictures_;
};

} // namespace assets
