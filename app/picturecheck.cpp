/*
 * Works through the pictures whose pixels are still unread, one for each zero-delay timer shot;
 * each step queues the next until the list is empty or a picture fails.
 */
#include "picturecheck.h"

#include "picturedecoding.h"

#include "messagepump.h"

#include <QTimer>

#include <cstdio>

namespace app {

PictureCheck::PictureCheck(PictureDecoding &decoding, platform::MessagePump &pump)
    : decoding_(decoding), pump_(pump)
{
}

void PictureCheck::start()
{
    left_ = decoding_.unchecked();
    QTimer::singleShot(0, this, &PictureCheck::checkNext);
}

void PictureCheck::checkNext()
{
    if (left_.empty() || failed_)
        return;
    const assets::PictureId id = left_.front();
    left_.erase(left_.begin());
    QString error;
    if (!decoding_.check(id, &error)) {
        std::fprintf(stderr, "labwork: a picture of the program cannot be read: %s\n", qPrintable(error));
        // Set before the loop is told to end, so a further checkNext returns at once.
        failed_ = true;
        pump_.Terminate();
        return;
    }
    QTimer::singleShot(0, this, &PictureCheck::checkNext);
}

} // namespace app
