#pragma once

#include "picturefiles.h"
#include "picture.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace assets {

// The program's pictures, read from the copies embedded in the program, so that a broken one is told;
// each keeps its embedded data, which the controls that show it decode. Read in full at once, or (the
// program's start) the first frame's pictures in full and the others' sizes only, their pixels checked
// one by one once that frame is on the screen.
class PictureSet
{
public:
    enum class Kind { Gif, Jpeg };
    // What is read at first of the pictures that are not kept: all of them or their sizes only.
    enum class Others { Checked, Unread };

    // Decodes every embedded picture; on the first that fails, says which and why.
    static std::optional<PictureSet> loadAllEmbedded(QString *error);
    // Decodes the embedded pictures of one kind into this set. GIFs need nothing of Qt's application
    // object and make no QObject, so the program decodes them on a thread of their own while that
    // object starts; JPEGs go through Qt's image plugins, which want the application object to exist.
    // The pictures named in `kept` keep their pixels (the window's first frame shows them).
    bool loadEmbedded(Kind kind, QString *error, std::span<const PictureId> kept = {},
                      Others others = Others::Checked);
    // Takes the pictures of one kind from a set that read them (on another thread), as they stand.
    void adopt(Kind kind, const PictureSet &from);
    // The pictures read as far as their sizes only, whose pixels are still to be checked.
    std::vector<PictureId> unchecked() const;
    // Reads every pixel of one of them; false, and why, when it cannot be read.
    bool check(PictureId id, QString *error);

    const platform::Picture &operator[](PictureId id) const { return pictures_[size_t(id)]; }

private:
    std::array<platform::Picture, pictureFiles.size()> pictures_;
    std::array<bool, pictureFiles.size()> unchecked_{};
};

} // namespace assets
