#pragma once

#include "picturefiles.h"
#include "platform/picture.h"

#include <QString>

#include <array>
#include <optional>

namespace assets {

// The program's pictures, decoded once at start-up from the copies embedded in the program.
class PictureSet
{
public:
    // Decodes every embedded picture; on the first that fails, says which and why.
    static std::optional<PictureSet> loadEmbedded(QString *error);

    const platform::Picture &operator[](PictureId id) const { return pictures_[size_t(id)]; }

private:
    std::array<platform::Picture, pictureFiles.size()> pictures_;
};

} // namespace assets
