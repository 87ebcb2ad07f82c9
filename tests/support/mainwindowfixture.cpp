#include "mainwindowfixture.h"

#include <QApplication>
#include <QMouseEvent>

void MainWindowFixture::SetUp()
{
    QString error;
    pictures = assets::PictureSet::loadAllEmbedded(&error);
    ASSERT_TRUE(pictures) << error.toStdString();
    pump.setFrameInterval(std::chrono::nanoseconds::zero());
    form = std::make_unique<ui::TmainForm>(pump, display, *pictures);
    form->show();
    QApplication::processEvents();
}

void MainWindowFixture::TearDown()
{
    form.reset();
}

QImage MainWindowFixture::render(QWidget *widget)
{
    QApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void MainWindowFixture::clickAt(QWidget *root, QPoint point)
{
    QWidget *target = root->childAt(point);
    if (!target)
        target = root;
    const QPoint local = target->mapFrom(root, point);
    const QPoint global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}
