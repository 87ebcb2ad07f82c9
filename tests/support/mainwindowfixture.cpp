/*
 * Decodes the pictures once per suite, builds a fresh form around them for each test, and turns
 * points in a widget's coordinates into window clicks.
 */
#include "mainwindowfixture.h"
#include "frameextents.h"
#include "systemservices.h"

#include "windowclick.h"

#include <QGuiApplication>
#include <QApplication>

std::optional<assets::PictureSet> MainWindowFixture::pictures;

void MainWindowFixture::SetUpTestSuite()
{
    QString error;
    pictures = assets::PictureSet::loadAllEmbedded(&error);
    ASSERT_TRUE(pictures) << error.toStdString();
}

void MainWindowFixture::TearDownTestSuite()
{
    pictures.reset();
}

void MainWindowFixture::SetUp()
{
    // makeWindow dereferences the optional, so an empty one has to stop the test here.
    ASSERT_TRUE(pictures);
    pump.setFrameInterval(std::chrono::nanoseconds::zero());
    if (!makesWindowBeforeEachTest())
        return;
    makeWindow(display);
    form->show();
    QApplication::processEvents();
}

void MainWindowFixture::TearDown()
{
    // A derived fixture's members die before this class's, so a display it lent to makeWindow
    // could go before the form if the form were left to the destructor.
    form.reset();
}

void MainWindowFixture::makeWindow(platform::DisplayMode &onDisplay, ui::ScreenFit fit)
{
    // On a second call the new form is built before the old one is destroyed.
    form = std::make_unique<ui::TmainForm>(pump, onDisplay, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents(), fit);
}

QImage MainWindowFixture::render(QWidget *widget)
{
    QApplication::processEvents();
    // One fixed format lets images be compared pixel by pixel.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void MainWindowFixture::clickAt(QWidget *root, QPoint point)
{
    script::clickInWindow(*root->window(), root->mapTo(root->window(), point));
}

void MainWindowFixture::pressAndReleaseAt(QWidget *root, QPoint pressAt, QPoint releaseAt)
{
    QWidget *window = root->window();
    script::pressAndReleaseInWindow(*window, root->mapTo(window, pressAt), root->mapTo(window, releaseAt));
}

void MainWindowFixture::doubleClickAt(QWidget *root, QPoint point)
{
    script::doubleClickInWindow(*root->window(), root->mapTo(root->window(), point));
}
