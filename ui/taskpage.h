#pragma once

#include <QObject>

namespace assets {
class PictureSet;
}
namespace platform {
class MessagePump;
class PageBox;
} // namespace platform

namespace ui {

// The laboratory bench on the task page.
class TaskPage : public QObject
{
    Q_OBJECT
public:
    TaskPage(platform::PageBox *page, const assets::PictureSet &pictures, platform::MessagePump &pump);

    void PrepareNeedles();
    void ResetBench();
};

} // namespace ui
