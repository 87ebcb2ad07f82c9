#include "benchwindow.h"

#include <QApplication>
#include <QMouseEvent>

void BenchWindow::SetUp()
{
    QString error;
    pictures = assets::PictureSet::loadEmbedded(&error);
    ASSERT_TRUE(pictures) << error.toStdString();
    pump.setFrameInterval(std::chrono::nanoseconds::zero());
    form = std::make_unique<ui::TmainForm>(pump, display, *pictures);
    form->show();
    form->Btn_exp1Click();
    QApplication::processEvents();
}

void BenchWindow::TearDown()
{
    form.reset();
}

platform::ImageControl *BenchWindow::image(const char *name) const
{
    return form->GB2->findChild<platform::ImageControl *>(QLatin1String(name));
}

QWidget *BenchWindow::control(const char *name) const
{
    return form->GB2->findChild<QWidget *>(QLatin1String(name));
}

QImage BenchWindow::renderPage()
{
    QApplication::processEvents();
    return form->GB2->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void BenchWindow::clickPage(QPoint point)
{
    QWidget *target = form->GB2->childAt(point);
    if (!target)
        target = form->GB2;
    const QPoint local = target->mapFrom(form->GB2, point);
    const QPoint global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

platform::Picture solidPicture(QSize size, QRgb colour, std::optional<QRgb> key)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return platform::Picture::fromImage(image, key);
}
