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
    if (gifs_.valid())
        gifs_.wait();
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
    return waitForGifs(error) && pictures_.loadEmbedded(assets::PictureSet::Kind::Jpeg, error, firstFrame_,
                                                        assets::PictureSet::Others::Unread);
}

} // namespace app
