#include "picturedecoding.h"

#include "gifdecodinglaunch.h"

namespace app {

PictureDecoding::PictureDecoding()
    : gifs_(std::async(gifDecodingLaunch(),
                       [this] { return pictures_.loadEmbedded(assets::PictureSet::Kind::Gif, &gifError_); }))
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
    return waitForGifs(error) && pictures_.loadEmbedded(assets::PictureSet::Kind::Jpeg, error);
}

} // namespace app
