#include "mainform.h"

#include "arialfont.h"
#include "mainformlayout.h"
#include "readingpages.h"
#include "layoutcolors.h"
#include "taskpage.h"

#include "afterfirstframe.h"
#include "devicegeometry.h"
#include "displaymode.h"
#include "fitlog.h"
#include "frameextents.h"
#include "messagepump.h"
#include "outerframe.h"
#include "pagebox.h"
#include "pictureset.h"
#include "pushbutton.h"
#include "scaledwindowpainting.h"
#include "screenscale.h"
#include "spokennews.h"
#include "systemservices.h"
#include "widgetscreen.h"
#include "windowfit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>

namespace ui {
namespace {

// How long the window waits, at most, for a window manager to frame it: 200 looks 50 ms apart. A
// compositor that starts its X server for this very window (Weston, mutter) frames it seconds later.
constexpr std::chrono::milliseconds frameCheckInterval{50};

QFont formFont()
{
    return layoutFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                       QStringLiteral("Liberation Sans")},
                      formFontPixels);
}

platform::PageBox *createPage(QWidget *form, const PageDescription &description)
{
    auto *page = new platform::PageBox(form);
    page->setObjectName(QLatin1String(description.name));
    page->setCaption(QString::fromUtf8(description.caption));
    page->setFont(arial(pageFontPixels));
    page->setCaptionColor(windowFrameColor());
    if (description.ownBackground)
        page->setBackground(windowColor);
    page->setGeometry(pageLeft, pageTop, description.initialWidth, pageHeight);
    page->setFocusPolicy(Qt::NoFocus);
    return page;
}

platform::PushButton *createButton(QWidget *form, const ButtonDescription &description)
{
    auto *button = new platform::PushButton(form);
    button->setObjectName(QLatin1String(description.name));
    button->setText(QString::fromUtf8(description.caption));
    button->setFont(arial(buttonFontPixels));
    // The desktop's window-text colour is meant for its own button faces, which a high-contrast theme
    // paints dark; the button keeps the theme's face, so its text is measured against that face.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText,
                     readableOn(platform::systemColor(platform::SystemColor::WindowText),
                                palette.color(QPalette::Button), palette.color(QPalette::ButtonText)));
    button->setPalette(palette);
    button->setGeometry(description.left, description.top, buttonWidth, buttonHeight);
    return button;
}

} // namespace

TmainForm::TmainForm(platform::MessagePump &pump, platform::DisplayMode &display,
                     const assets::PictureSet &pictures, std::unique_ptr<platform::FrameExtents> frameExtents,
                     ScreenFit fit, HiddenPages hiddenPages, QWidget *parent)
    : QWidget(parent, Qt::Window), pump_(pump), display_(display), frameExtents_(std::move(frameExtents)),
      fit_(fit)
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QString::fromUtf8(formCaption));
    // A fixed dialog frame with the close box only, above every window that is not itself topmost.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, windowColor);
    palette.setColor(QPalette::WindowText, windowTextColor());
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(formFont());
    createChildren(pictures, hiddenPages);
    FormCreate();
}

TmainForm::~TmainForm()
{
    // Before the controls it watches, which lose the focus as they go.
    delete news_;
    news_ = nullptr;
    FormDestroy();
}

void TmainForm::createChildren(const assets::PictureSet &pictures, HiddenPages hiddenPages)
{
    GB2 = createPage(this, taskPageBox);
    GB0 = createPage(this, titlePageBox);
    Btn_tit = createButton(this, buttons[0]);
    Btn_teor = createButton(this, buttons[1]);
    Btn_exp1 = createButton(this, buttons[2]);
    Btn_vopr = createButton(this, buttons[3]);
    Btn_close = createButton(this, buttons[4]);
    GB1 = createPage(this, procedurePageBox);
    GB4 = createPage(this, questionsPageBox);

    // The page buttons tell the caption of the page they showed; the task page's controls, what the
    // bench did.
    news_ = new platform::SpokenNews(this);
    for (QWidget *button : {Btn_tit, Btn_teor, Btn_exp1, Btn_vopr, Btn_close})
        news_->watch(button);
    const bool allNow = hiddenPages == HiddenPages::BuiltWithWindow;
    if (allNow)
        taskPage_ = new TaskPage(GB2, pictures, pump_, *news_);
    buildTitlePage(GB0, pictures);
    if (allNow) {
        buildProcedurePage(GB1, pictures);
        buildQuestionsPage(GB4);
    } else {
        // Their controls, their words measured in fonts that nothing in the first frame is set in, and
        // the bench's pictures wait.
        picturesToBuildWith_ = std::make_unique<assets::PictureSet>(pictures);
        new platform::AfterFirstFrame(*this, [this] {
            for (platform::PageBox *page : {GB2, GB1, GB4})
                buildPage(page);
        });
    }

    // The pages take no focus, so Tab runs through the five buttons in this order and wraps around;
    // while the task page shows, its circuit buttons and its key follow the last of them.
    QWidget *previous = Btn_tit;
    for (QWidget *next : {Btn_teor, Btn_exp1, Btn_vopr, Btn_close}) {
        setTabOrder(previous, next);
        previous = next;
    }
    if (allNow)
        linkTaskPage();

    connect(Btn_tit, &QPushButton::clicked, this, &TmainForm::Btn_titClick);
    connect(Btn_teor, &QPushButton::clicked, this, &TmainForm::Btn_teorClick);
    connect(Btn_exp1, &QPushButton::clicked, this, &TmainForm::Btn_exp1Click);
    connect(Btn_vopr, &QPushButton::clicked, this, &TmainForm::Btn_voprClick);
    connect(Btn_close, &QPushButton::clicked, this, &TmainForm::Btn_closeClick);
    qApp->installEventFilter(this);
}

void TmainForm::linkTaskPage()
{
    QWidget *previous = Btn_close;
    for (QWidget *next : taskPage_->tabStops()) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void TmainForm::buildPage(platform::PageBox *page)
{
    if (!picturesToBuildWith_)
        return;
    if (page == GB2 && !taskPage_) {
        // Its controls show or stay hidden as the page's table says.
        taskPage_ = new TaskPage(GB2, *picturesToBuildWith_, pump_, *news_);
        linkTaskPage();
        taskPage_->PrepareNeedles();
    } else if ((page == GB1 && !procedureBuilt_) || (page == GB4 && !questionsBuilt_)) {
        if (page == GB1)
            buildProcedurePage(GB1, *picturesToBuildWith_);
        else
            buildQuestionsPage(GB4);
        (page == GB1 ? procedureBuilt_ : questionsBuilt_) = true;
        // Controls made on a window already shown wait to be shown themselves, as those made with it are.
        for (QWidget *control : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            control->show();
    }
    if (taskPage_ && procedureBuilt_ && questionsBuilt_)
        picturesToBuildWith_.reset();
}

TaskPage &TmainForm::taskPage()
{
    buildPage(GB2);
    return *taskPage_;
}

void TmainForm::FormCreate()
{
    const QSize screen = display_.primaryScreenSize();
    SavedScreenWidth = std::uint16_t(screen.width());
    SavedScreenHeight = std::uint16_t(screen.height());
    SetDisplayMode(wantedScreenWidth, wantedScreenHeight);
    fitToWorkArea();
    // The outer size includes the frame, which is only known once the window manager has framed the
    // window; until then the client area takes the whole size (as it keeps it with no window manager).
    setFixedSize(formOuterWidth, formOuterHeight);
    // The window is made where it is first shown, on the monitor it is fitted to: made at the desktop's
    // origin, the resizes it gets there before it is moved reach Qt only after the move, and where Qt
    // has not yet read the move with them, it takes the window to that other monitor and back, at the
    // other monitor's scale in between, and keeps the size reckoned there.
    move(firstPlacement());
    ShowPage(GB0);
    if (taskPage_)
        taskPage_->PrepareNeedles();
    // Qt paints every page through its backing store, an off-screen image copied to the screen in one
    // step, so the procedure and task pages are double-buffered without asking.
    Btn_tit->setFocus();
}

void TmainForm::FormDestroy()
{
    qApp->removeEventFilter(this);
    if (scaledMonitor_)
        platform::scaleScreen(*scaledMonitor_, 1.0);
    SetDisplayMode(SavedScreenWidth, SavedScreenHeight);
}

void TmainForm::SetDisplayMode(std::uint16_t width, std::uint16_t height)
{
    display_.setResolution(width, height);
}

void TmainForm::ShowPage(platform::PageBox *page)
{
    buildPage(page);
    for (platform::PageBox *box : {GB0, GB1, GB2, GB4})
        box->resize(box == page ? pageShownWidth : 0, box->height());
    // A screen reader's press switches pages without moving the focus, which must not stay behind on
    // a control that can no longer be seen or pressed.
    if (QWidget *focus = focusWidget(); focus && platform::clippedAway(focus))
        focusNextPrevChild(true);
    news_->tell(page->caption());
    emit pageShown(page);
}

void TmainForm::Btn_titClick()
{
    ShowPage(GB0);
}

void TmainForm::Btn_teorClick()
{
    ShowPage(GB1);
}

void TmainForm::Btn_exp1Click()
{
    ShowPage(GB2);
    taskPage_->ResetBench();
}

void TmainForm::Btn_voprClick()
{
    ShowPage(GB4);
}

void TmainForm::Btn_closeClick()
{
    close();
}

void TmainForm::FormKeyPress(QChar &key)
{
    if (key == QChar(27))
        close();
}

bool TmainForm::eventFilter(QObject *watched, QEvent *event)
{
    // A key event travels from the focused control up to the window; it is looked at once, at the
    // control it was sent to.
    if (event->type() == QEvent::KeyPress) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (watched == target && (target == this || isAncestorOf(target))) {
            const auto *keyEvent = static_cast<QKeyEvent *>(event);
            QChar key;
            if (!keyEvent->text().isEmpty())
                key = keyEvent->text().at(0);
            else if (keyEvent->key() == Qt::Key_Escape)
                key = QChar(27);
            if (!key.isNull())
                FormKeyPress(key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TmainForm::keyPressEvent(QKeyEvent *event)
{
    // Alt+F4 is the system's close command; a window manager usually takes it first.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TmainForm::focusNextPrevChild(bool next)
{
    // Qt would stop at the controls of a hidden page too, whose visibility flags stay on: only the
    // controls that can be seen take the focus.
    const auto takesTabFocus = [this](QWidget *w) {
        return w != this && w->window() == this && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
               w->isVisibleTo(this) && !platform::clippedAway(w);
    };
    QWidget *const start = focusWidget() ? focusWidget() : this;
    for (QWidget *w = next ? start->nextInFocusChain() : start->previousInFocusChain(); w != start;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (takesTabFocus(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void TmainForm::closeEvent(QCloseEvent *event)
{
    // Closing ends the program once the running handler, animation included, has returned; the window
    // stays on screen until then and is destroyed with the program.
    event->ignore();
    pump_.Terminate();
}

void TmainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!firstPlace_) {
        // Qt sends this before it maps the window: where the window manager tells its frame now, the
        // window is mapped once, at its final place and size; otherwise it is fitted when framed.
        firstPlace_ = firstPlacement();
        followChanges();
        if (const std::optional<QMargins> device = frameExtents_->beforeFirstShow(*windowHandle())) {
            fitToFrame(*device);
            // Qt itself learns the frame only once it is there, so the client's own place is given:
            // the window manager keeps the client where it stands and puts the frame around it.
            const QMargins frame = platform::toLayoutPixels(*device, fitScale_);
            setGeometry(QRect(*firstPlace_ + QPoint(frame.left(), frame.top()), size()));
            return;
        }
        move(*firstPlace_);
        QTimer::singleShot(0, this, &TmainForm::fitOuterSize);
    }
}

void TmainForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fitOuterSize();
}

void TmainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitOuterSize();
}

void TmainForm::fitToWorkArea()
{
    // Where the display could not take 1600 × 900 (a laptop's 1366 × 768 panel), or its desktop keeps
    // too much of it for panels, the whole window is shown scaled down rather than running past the
    // edge, where its page buttons would be out of reach; on a monitor that holds it twice over, at the
    // largest whole multiple. The window is first placed on the primary monitor, the one that switched,
    // wherever the desktop puts it: its place and size are asked again, since the switch has just
    // changed them and Qt learns of that only later; the desktop's panels keep the widths they had.
    QScreen *monitor = QGuiApplication::primaryScreen();
    if (fit_ != ScreenFit::ScaleDownToWorkArea || !monitor)
        return;
    platform::setWidgetScreen(*this, monitor);
    const QRect before = platform::monitorDeviceGeometry(*monitor);
    const QRect available = platform::monitorDeviceWorkArea(*monitor);
    const QMargins panels(available.left() - before.left(), available.top() - before.top(),
                          before.right() - available.right(), before.bottom() - available.bottom());
    const QRect after = display_.primaryMonitorGeometry();
    shadowKept_ = frameExtents_->shadowKeptOnMonitor();
    qCInfo(lcFit) << "start: primary" << monitor->name() << "as Qt has it" << before << "work area"
                  << available << "as RandR has it" << after;
    fitToMonitor(*monitor, after.marginsRemoved(panels).marginsRemoved(shadowKept_), after.topLeft());
    monitorAsFitted_ = before;
    workAreaAsFitted_ = available;
}

void TmainForm::fitToMonitor(QScreen &monitor, const QRect &workArea, QPoint origin)
{
    const double scale = platform::monitorScale(QSize(formOuterWidth, formOuterHeight), workArea.size());
    qCInfo(lcFit) << "fitted to" << monitor.name() << "work area" << workArea << "scale" << scale;
    // One monitor at a time is shown scaled: the one the window is on.
    if (scaledMonitor_ && scaledMonitor_ != &monitor)
        platform::scaleScreen(*scaledMonitor_, 1.0);
    if (scaledMonitor_ == &monitor || scale != 1.0)
        platform::scaleScreen(monitor, scale);
    scaledMonitor_ = scale != 1.0 ? &monitor : nullptr;
    fittedMonitor_ = &monitor;
    fittedWorkArea_ = workArea;
    const bool newScale = scale != fitScale_;
    fitScale_ = scale;
    fitArea_ = scale != 1.0 ? platform::toLayoutPixels(workArea, scale, origin) : QRect();
    // Qt's painter scales up by whole multiples itself; below 1:1 it does not.
    if (newScale || (scale < 1.0 && !graphicsEffect()))
        setGraphicsEffect(scale < 1.0 ? new platform::ScaledWindowPainting(*this, scale) : nullptr);
}

void TmainForm::followChanges()
{
    // A teacher drags the window onto the projector, or a monitor is plugged, turned or set to another
    // mode: the window is fitted again to the monitor it is on.
    if (fit_ != ScreenFit::ScaleDownToWorkArea || !windowHandle())
        return;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen *screen) {
        qCInfo(lcFit) << "Qt put the window on" << (screen ? screen->name() : QString()) << "at"
                      << windowHandle()->geometry() << "device pixel ratio"
                      << windowHandle()->devicePixelRatio();
    });
    connect(windowHandle(), &QWindow::screenChanged, this, &TmainForm::scheduleFollowMonitor);
    connect(qApp, &QGuiApplication::screenAdded, this, &TmainForm::scheduleFollowMonitor);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TmainForm::scheduleFollowMonitor);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &TmainForm::scheduleFollowMonitor);
    scheduleFollowMonitor();
}

void TmainForm::scheduleFollowMonitor()
{
    // Qt tells a change of monitor, and of a monitor, in several steps, the window's place reckoned at
    // the old scale among them: the fit looks once they are all through.
    if (followPending_)
        return;
    followPending_ = true;
    QTimer::singleShot(0, this, &TmainForm::followMonitor);
}

void TmainForm::followMonitor()
{
    followPending_ = false;
    QWindow *handle = windowHandle();
    if (fit_ != ScreenFit::ScaleDownToWorkArea || !handle || !firstPlace_ || !handle->screen())
        return;
    // Where the visible frame stands now, in device pixels; the shadow a compositor draws around it
    // stays out of the reckoning.
    const QRect client = platform::windowDeviceGeometry(*handle);
    if (client.isEmpty())
        return;
    const QMargins frame = platform::windowDeviceFrame(*handle);
    const QMargins shadow = frame.isNull() ? QMargins() : frameExtents_->shadow(*handle);
    const QRect shown = client.marginsAdded(frame).marginsRemoved(shadow);
    const QPoint visible = shown.topLeft();
    // The monitor the framed window stands on: Qt learns of another only when the window itself moves,
    // not when the monitors move from under it.
    QScreen *under = handle->screen();
    for (QScreen *candidate : QGuiApplication::screens()) {
        if (!frame.isNull() && platform::monitorDeviceGeometry(*candidate).contains(shown.center()))
            under = candidate;
    }
    if (under != handle->screen())
        platform::setWidgetScreen(*this, under);
    QScreen &monitor = *under;
    if (watchedMonitor_ != &monitor) {
        if (watchedMonitor_)
            disconnect(watchedMonitor_, nullptr, this, nullptr);
        watchedMonitor_ = &monitor;
        connect(&monitor, &QScreen::geometryChanged, this, &TmainForm::scheduleFollowMonitor);
        connect(&monitor, &QScreen::availableGeometryChanged, this, &TmainForm::scheduleFollowMonitor);
    }
    // A monitor as Qt saw it when the window was fitted to it keeps that fit: the first one reckons with
    // what Qt cannot tell, the size the display has just been switched to and the part of the primary
    // monitor that a smaller mirror shows too.
    const QRect geometry = platform::monitorDeviceGeometry(monitor);
    const QRect available = platform::monitorDeviceWorkArea(monitor);
    qCInfo(lcFit) << "following: on" << monitor.name() << geometry << "work area" << available << "client"
                  << client << "frame" << frame << "device pixel ratio" << handle->devicePixelRatio();
    const bool asFitted =
        &monitor == fittedMonitor_ && geometry == monitorAsFitted_ && available == workAreaAsFitted_;
    const QRect workArea = asFitted ? fittedWorkArea_ : available.marginsRemoved(shadowKept_);
    if (workArea.isEmpty())
        return;
    const double scale = asFitted ? fitScale_
                                  : platform::monitorScale(QSize(formOuterWidth, formOuterHeight),
                                                           workArea.size());
    const QSize outer = platform::shownSize(QSize(formOuterWidth, formOuterHeight), scale);
    const QPoint kept = platform::keptInside(visible, outer, workArea);
    // Fitted again only for another monitor or scale: on the same, the window manager keeps the frame
    // where it belongs, and what Qt tells of the window while it frames or places it is not yet where
    // it stands.
    if (&monitor == fittedMonitor_ && scale == fitScale_) {
        fittedWorkArea_ = workArea;
        monitorAsFitted_ = geometry;
        workAreaAsFitted_ = available;
        return;
    }
    const QPoint origin = geometry.topLeft();
    fitToMonitor(monitor, workArea, origin);
    monitorAsFitted_ = geometry;
    workAreaAsFitted_ = available;
    // Put there again at the new scale: the frame's place in layout pixels, the client's size to what
    // the frame leaves of the window's outer size.
    firstPlace_ = platform::toLayoutPixels(QRect(kept, outer), scale, origin).topLeft();
    frameFitted_ = false;
    frameChecksLeft_ = 200;
    fitOuterSize();
    update();
}

QPoint TmainForm::firstPlacement() const
{
    // Scaled down, the window stands in the middle of the work area it was fitted to.
    if (fitArea_.isValid())
        return fitArea_.topLeft() + QPoint((fitArea_.width() - formOuterWidth) / 2,
                                           (fitArea_.height() - formOuterHeight) / 2);
    // Asked after FormCreate has switched the display, so the window is centred on the new mode, on
    // the monitor that switched: centred on a desktop of several monitors it would stand across two of
    // them. Clamped to the monitor's top-left corner where it is larger than the monitor.
    const QRect monitor = display_.primaryMonitorGeometry();
    const int x = monitor.x() + std::max(0, (monitor.width() - formOuterWidth) / 2);
    const int y = monitor.y() + std::max(0, (monitor.height() - formOuterHeight) / 2);
    return QPoint(x, y);
}

void TmainForm::fitOuterSize()
{
    // A window manager frames the window after it is first shown and sets the frame's margins then,
    // without always moving or resizing the client (so no event need tell us). Until they are known
    // this looks again a few times; once known, the client shrinks so that frame and title bar
    // together take 1600 × 800, and the frame, not the client, is put at the first place. Without a
    // window manager the margins stay zero and the client keeps the whole size.
    if (frameFitted_ || !firstPlace_ || !windowHandle())
        return;
    // Set first: placing the frame moves and resizes the window, which comes back here.
    frameFitted_ = true;
    // A compositor's shadow is part of the frame Qt knows but no part of the frame that shows: the
    // visible frame takes the 1600 x 800 and stands at the first place, the shadow around it.
    // The compositor tells the shadow in device pixels.
    const QMargins shadow = windowHandle()->frameMargins().isNull()
                                ? QMargins()
                                : platform::toLayoutPixels(frameExtents_->shadow(*windowHandle()), fitScale_);
    const QPoint shadowedPlace = *firstPlace_ - QPoint(shadow.left(), shadow.top());
    const QSize shadowedSize(formOuterWidth + shadow.left() + shadow.right(),
                             formOuterHeight + shadow.top() + shadow.bottom());
    if (!platform::placeOuterFrame(*this, shadowedPlace, shadowedSize)) {
        frameFitted_ = false;
        if (frameChecksLeft_ > 0) {
            --frameChecksLeft_;
            QTimer::singleShot(frameCheckInterval, this, &TmainForm::fitOuterSize);
        }
    }
}

void TmainForm::fitToFrame(const QMargins &device)
{
    // The window manager tells its frame in device pixels, and draws it so: on a scaled window the
    // client is sized in device pixels, so that frame and client never cover more than 1600 × 800
    // scaled, rounded down, and the frame lies inside the monitor it was fitted to.
    frameFitted_ = true;
    const QSize outer = platform::shownSize(QSize(formOuterWidth, formOuterHeight), fitScale_);
    const QSize client(outer.width() - device.left() - device.right(),
                       outer.height() - device.top() - device.bottom());
    setFixedSize(fitScale_ == 1.0 ? client : platform::layoutSizeFilling(client, fitScale_));
}

} // namespace ui
