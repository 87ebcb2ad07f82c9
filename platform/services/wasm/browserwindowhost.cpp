#include "windowhost.h"

#include "browserframeclock.h"
#include "heldinput.h"
#include "messagepump.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QWidget>

#include <emscripten.h>

namespace {

// Tells the page, which shows that the work is ended and offers to start it again.
EM_JS(void, labwork_tell_page_ended, (), {
    window.dispatchEvent(new CustomEvent('labwork-ended'));
});

EM_JS(void, labwork_tell_page_shown, (), {
    window.dispatchEvent(new CustomEvent('labwork-shown'));
});

} // namespace

namespace platform::windowhost {

void prepareApplication()
{
    heldinput::install();
    // The layout keeps its pixels as CSS pixels; Qt draws them at the screen's density (the browser's
    // device pixel ratio), so that text stays sharp on a dense screen and the page's scaling has the
    // pixels to work with.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
}

void applicationReady()
{
    // A browser offers the page no fonts of its own: the pages' Arial is set in its metric twin, which
    // the program carries, as a desktop without Arial does.
    if (QFontDatabase::addApplicationFont(QStringLiteral(":/labwork-fonts/LiberationSans-Regular.ttf")) < 0)
        qWarning("labwork: the font Liberation Sans cannot be loaded; the pages are set in Qt's own font");
    // Qt's FreeType hints fully unless asked, which sets words a few pixels wider than the desktop's
    // Arial does; fontconfig on Linux hints vertically only, and the labels are sized for that. Every
    // widget's font inherits this.
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
}

void adoptWindow(QWidget &window, MessagePump &pump)
{
    // The page is the window's frame.
    window.setWindowFlag(Qt::FramelessWindowHint);
    // A page cannot wait for time to pass, only give control back to the browser until it shows a frame.
    pump.setClock(makeBrowserFrameClock());
}

void run(QWidget &window, MessagePump &pump)
{
    labwork_tell_page_shown();
    // Terminate() wakes the event dispatcher; the browser runs it only after the handler that asked, and
    // every handler it was nested in, has returned, as a desktop's outermost dispatch does.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &window,
                     [&window, &pump] {
                         if (!pump.Terminated() || !window.isVisible())
                             return;
                         window.hide();
                         labwork_tell_page_ended();
                     });
    // In a browser this hands control to the page for good: the program lives on in its callbacks.
    QCoreApplication::exec();
}

} // namespace platform::windowhost
