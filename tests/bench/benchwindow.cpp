/*
 * Brings the main window to its task page before a test runs, finds that page's controls by object
 * name, and makes one-coloured pictures for tests.
 */
#include "benchwindow.h"

#include <QApplication>

void BenchWindow::SetUp()
{
    MainWindowFixture::SetUp();
    // A fatal failure in the base set-up ends only that function, so without this check the click
    // below would still run.
    if (HasFatalFailure())
        return;
    form->Btn_exp1Click();
    QApplication::processEvents();
}

platform::ImageControl *BenchWindow::image(const char *name) const
{
    return form->GB2->findChild<platform::ImageControl *>(QLatin1String(name));
}

QWidget *BenchWindow::control(const char *name) const
{
    return form->GB2->findChild<QWidget *>(QLatin1String(name));
}

platform::Picture solidPicture(QSize size, QRgb colour, std::optional<QRgb> key)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return platform::Picture::fromImage(image, key);
}
