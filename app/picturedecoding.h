#pragma once

#include "pictureset.h"

#include <QString>

#include <future>
#include <vector>

namespace app {

// The program's pictures, decoded while Qt connects to the display. The GIFs, nearly all of them,
// decode on a thread of their own that starts before the application object exists (where the system
// gives the program threads: see besideStartUp). That thread makes
// no QObject: Qt takes the thread that makes the first QObject for its main thread, and the window's
// events and the application-wide key filter would then go to a thread that never runs them. The
// JPEGs go through Qt's image plugins, which want the application object: they decode on a second
// thread started once it exists (startJpegs), while the display is checked and claimed, or else when
// they are finished. Each thread reads into a set of its own, which `finish` takes them from.
// Only the pictures of the title page, which the window opens on, are read in full then, and keep
// their pixels for its first frame; the others are read as far as their sizes, and their pixels are
// checked once that frame is on the screen (see PictureCheck).
class PictureDecoding
{
public:
    // Starts the GIF thread.
    PictureDecoding();
    // Waits for that thread when nobody has.
    ~PictureDecoding();
    PictureDecoding(const PictureDecoding &) = delete;
    PictureDecoding &operator=(const PictureDecoding &) = delete;

    // Waits for the GIFs; false, and why, when one cannot be read.
    bool waitForGifs(QString *error);
    // Starts decoding the JPEGs beside the start-up; the application object must exist by then.
    void startJpegs();
    // Waits for the GIFs and the JPEGs (decoding them now where startJpegs was not called); false, and
    // why, when one cannot be read. The application object must exist by then.
    bool finish(QString *error);

    const assets::PictureSet &pictures() const { return pictures_; }
    // The pictures whose pixels are still to be checked, and the check of one.
    std::vector<assets::PictureId> unchecked() const { return pictures_.unchecked(); }
    bool check(assets::PictureId id, QString *error) { return pictures_.check(id, error); }

private:
    assets::PictureSet pictures_;
    assets::PictureSet jpegPictures_;
    QString gifError_;
    QString jpegError_;
    const std::vector<assets::PictureId> firstFrame_;
    std::future<bool> gifs_;
    std::optional<bool> gifsDecoded_;
    std::future<bool> jpegs_;
    std::optional<bool> jpegsDecoded_;
};

} // namespace app
