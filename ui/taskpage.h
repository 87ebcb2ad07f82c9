#pragma once

#include "scene.h"

#include <QObject>

#include <array>

namespace assets {
class PictureSet;
}
namespace platform {
class ImageControl;
class MessagePump;
class PageBox;
class SpeedButton;
class SpokenNews;
} // namespace platform
namespace bench {
class Bench;
}

namespace ui {

// The laboratory bench on the task page: its 25 controls, and the scene that the bench's rules act on.
class TaskPage : public QObject, public bench::Scene
{
    Q_OBJECT
public:
    // The focused circuit button or key tells `news` what the bench did.
    TaskPage(platform::PageBox *page, const assets::PictureSet &pictures, platform::MessagePump &pump,
             platform::SpokenNews &news);

    void PrepareNeedles();
    void ResetBench();

    bench::Bench &bench() { return *bench_; }
    // The controls that Tab reaches on this page, in their order: the four circuit buttons, then the key.
    std::array<QWidget *, 5> tabStops() const;
    platform::PageBox *page() const { return page_; }

    platform::Canvas &needleSurface(bench::Meter meter) override;
    void setNeedleTransparent(bench::Meter meter) override;
    int resistorLeft(bench::Resistor resistor) const override;
    int resistorTop(bench::Resistor resistor) const override;
    void setResistorLeft(bench::Resistor resistor, int left) override;
    void setResistorTop(bench::Resistor resistor, int top) override;
    void copyWiring(bench::Wiring holder) override;
    void copyKeyPicture(bench::KeyPicture holder) override;
    void ProcessMessages() override;

private:
    void createControls(const assets::PictureSet &pictures);
    // Keeps the names a screen reader hears of the meters, the key and the wiring in step with the
    // bench, and tells the news (taskpagenames.cpp).
    void nameChangingControls();
    platform::ImageControl *image(const char *name) const;
    platform::ImageControl &overlay(bench::Meter meter) const;
    platform::ImageControl &resistor(bench::Resistor resistor) const;

    platform::PageBox *page_;
    platform::MessagePump &pump_;
    platform::SpokenNews &news_;
    // The controls that the bench touches, all children of the page.
    std::array<platform::ImageControl *, 2> overlays_{};
    std::array<platform::ImageControl *, 2> resistors_{};
    std::array<platform::ImageControl *, 3> wiringHolders_{};
    std::array<platform::ImageControl *, 2> keyHolders_{};
    platform::ImageControl *Img_f = nullptr;
    platform::ImageControl *Img_vkl1 = nullptr;
    bench::Bench *bench_ = nullptr; // child
    // While set, the names change without news: nothing the pupil did changed them.
    bool quiet_ = false;
};

} // namespace ui
