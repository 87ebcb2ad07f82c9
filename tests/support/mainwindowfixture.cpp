#include "mainwindowfixture.h"

#include "windowclick.h"

#include <QApplication>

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
