#pragma once

#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace assets {
class PictureSet;
}
namespace platform {
class DisplayMode;
class FrameExtents;
class MessagePump;
class PageBox;
class PushButton;
class SpokenNews;
} // namespace platform

namespace ui {

class TaskPage;

// Whether the window, where its 1600 × 800 cannot be had, is shown scaled down to the monitor's work
// area (the program on a desktop), or laid out at 1:1 whatever the screen (drawing off screen).
enum class ScreenFit { Exact, ScaleDownToWorkArea };

// When the pages that the window does not open on (the task, procedure and questions pages) get their
// controls: with the window, or once its first frame is on the screen, so that the pupil sees the window
// sooner (the program itself). A page asked to show, or the bench asked for, before then gets them first.
enum class HiddenPages { BuiltWithWindow, BuiltAfterFirstFrame };

// The program's one window: four pages at the left, shown one at a time, and the buttons that choose
// them at the right. It switches the display to 1600 × 900 while it exists and back when it goes.
class TmainForm : public QWidget
{
    Q_OBJECT
public:
    // `frameExtents` come from the system services the start-up holds, so that the window asks the
    // window manager through the one backend the program chose.
    TmainForm(platform::MessagePump &pump, platform::DisplayMode &display, const assets::PictureSet &pictures,
              std::unique_ptr<platform::FrameExtents> frameExtents, ScreenFit fit = ScreenFit::Exact,
              HiddenPages hiddenPages = HiddenPages::BuiltWithWindow, QWidget *parent = nullptr);
    ~TmainForm() override;

    void ShowPage(platform::PageBox *page);

    void Btn_titClick();
    void Btn_teorClick();
    void Btn_exp1Click();
    void Btn_voprClick();
    void Btn_closeClick();
    // Device pixels per layout pixel: below 1 where the window was scaled down to fit.
    double fitScale() const { return fitScale_; }
    // Sees every character typed in the window before the control with the focus does.
    void FormKeyPress(QChar &key);

    platform::PageBox *GB0 = nullptr;
    platform::PageBox *GB1 = nullptr;
    platform::PageBox *GB2 = nullptr;
    platform::PageBox *GB4 = nullptr;
    platform::PushButton *Btn_tit = nullptr;
    platform::PushButton *Btn_teor = nullptr;
    platform::PushButton *Btn_exp1 = nullptr;
    platform::PushButton *Btn_vopr = nullptr;
    platform::PushButton *Btn_close = nullptr;

    TaskPage &taskPage();
    platform::MessagePump &pump() { return pump_; }

    std::uint16_t SavedScreenWidth = 0;
    std::uint16_t SavedScreenHeight = 0;

signals:
    // After every ShowPage, with the page it showed (the script driver traces it).
    void pageShown(platform::PageBox *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void createChildren(const assets::PictureSet &pictures, HiddenPages hiddenPages);
    void buildPage(platform::PageBox *page);
    void linkTaskPage();
    void FormCreate();
    void FormDestroy();
    void SetDisplayMode(std::uint16_t width, std::uint16_t height);
    QPoint firstPlacement() const;
    void fitToWorkArea();
    void fitToMonitor(QScreen &monitor, const QRect &workArea, QPoint origin);
    void followChanges();
    void followMonitor();
    void scheduleFollowMonitor();
    void fitOuterSize();
    void fitToFrame(const QMargins &device);

    platform::MessagePump &pump_;
    platform::DisplayMode &display_;
    TaskPage *taskPage_ = nullptr;
    // The pictures of the pages not built yet (copies share the pictures' data).
    std::unique_ptr<assets::PictureSet> picturesToBuildWith_;
    bool procedureBuilt_ = false;
    bool questionsBuilt_ = false;
    platform::SpokenNews *news_ = nullptr; // child
    std::unique_ptr<platform::FrameExtents> frameExtents_;
    std::optional<QPoint> firstPlace_;
    bool frameFitted_ = false;
    // Device pixels per layout pixel: 1 unless the window had to be scaled down to fit, and then the
    // work area it fits, in layout pixels.
    ScreenFit fit_;
    double fitScale_ = 1.0;
    QRect fitArea_;
    QPointer<QScreen> scaledMonitor_;
    // The monitor the window was last fitted to and its work area, in device pixels; the monitor whose
    // changes are followed.
    QPointer<QScreen> fittedMonitor_;
    QRect fittedWorkArea_;
    // That monitor's place and size and its work area as Qt told them then.
    QRect monitorAsFitted_;
    QRect workAreaAsFitted_;
    QPointer<QScreen> watchedMonitor_;
    bool followPending_ = false;
    // What a compositor's shadow takes of every monitor's work area (see FrameExtents).
    QMargins shadowKept_;
    int frameChecksLeft_ = 200;
};

} // namespace ui
