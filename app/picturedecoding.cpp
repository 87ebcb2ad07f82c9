/*
 * Runs the two decodings as futures and joins them: the constructor launches the GIFs, startJpegs
 * the JPEGs, and finish waits for both and has pictures_ adopt the JPEGs. A future gives its
 * result once, so each result is kept in an optional that later calls answer from.
 */
#include "picturedecoding.h"

#include "besidestartup.h"

#include "titlepagelayout.h"

namespace app {
namespace {

std::vector<assets::PictureId> titlePagePictures()
{
    std::vector<assets::PictureId> pictures;
    for (const ui::ReadingControlDescription &control : ui::titlePageControls)
        if (control.picture)
            pictures.push_back(*control.picture);
    return pictures;
}

} // namespace

PictureDecoding::PictureDecoding()
    : firstFrame_(titlePagePictures()),
      gifs_(std::async(besideStartUp(), [this] {
          return pictures_.loadEmbedded(assets::PictureSet::Kind::Gif, &gifError_, firstFrame_,
                                        assets::PictureSet::Others::Unread);
      }))
{
}

PictureDecoding::~PictureDecoding()
{
    // The tasks write to this object's members, so they must end before those are destroyed. A
    // deferred task that nobody asked for runs here.
    if (gifs_.valid())
        gifs_.wait();
    if (jpegs_.valid())
        jpegs_.wait();
}

void PictureDecoding::startJpegs()
{
    // get() leaves jpegs_ invalid, so after finish only jpegsDecoded_ prevents a second decoding.
    if (jpegs_.valid() || jpegsDecoded_)
        return;
    jpegs_ = std::async(besideStartUp(), [this] {
        return jpegPictures_.loadEmbedded(assets::PictureSet::Kind::Jpeg, &jpegError_, firstFrame_,
                                          assets::PictureSet::Others::Unread);
    });
}

bool PictureDecoding::waitForGifs(QString *error)
{
    if (!gifsDecoded_)
        gifsDecoded_ = gifs_.get();
    if (!*gifsDecoded_ && error)
        *error = gifError_;
    return *gifsDecoded_;
}

bool PictureDecoding::finish(QString *error)
{
    // The GIF task fills pictures_, so it must be over before adopt changes that set.
    if (!waitForGifs(error))
        return false;
    if (!jpegsDecoded_) {
        startJpegs();
        jpegsDecoded_ = jpegs_.get();
        // Taken even where one failed: those read before it are as good as ever.
        pictures_.adopt(assets::PictureSet::Kind::Jpeg, jpegPictures_);
    }
    if (!*jpegsDecoded_ && error)
        *error = jpegError_;
    return *jpegsDecoded_;
}

} // namespace app
