#pragma once

#include <QObject>

#include <vector>

#include "picturefiles.h"

namespace platform {
class MessagePump;
}

namespace app {

class PictureDecoding;

// Reads every pixel of the pictures that the start read as far as their sizes only, one picture at a
// time whenever the message loop has nothing else to do, so that none holds up a click for more than a
// millisecond or two. A picture that cannot be read ends the program as a broken one found at the start
// would: its message on stderr, then the program's own end (the window closed, the display given back),
// with exit status 1.
class PictureCheck : public QObject
{
public:
    PictureCheck(PictureDecoding &decoding, platform::MessagePump &pump);

    // Checks the pictures from the next idle moment on.
    void start();
    bool failed() const { return failed_; }

private:
    void checkNext();

    PictureDecoding &decoding_;
    platform::MessagePump &pump_;
    std::vector<assets::PictureId> left_;
    bool failed_ = false;
};

} // namespace app
