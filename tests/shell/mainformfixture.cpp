#include "mainformfixture.h"

#include <QApplication>
#include <QTest>

namespace shelltest {

std::optional<assets::PictureSet> MainFormFixture::pictures_;

void MainFormFixture::SetUpTestSuite()
{
    if (pictures_)
        return;
    QString error;
    pictures_ = assets::PictureSet::loadAllEmbedded(&error);
    ASSERT_TRUE(pictures_) << error.toStdString();
}

void MainFormFixture::TearDownTestSuite()
{
    pictures_.reset();
}

void MainFormFixture::createForm(QSize screen, std::vector<QSize> modes)
{
    ASSERT_TRUE(pictures_);
    pump_.setFrameInterval(std::chrono::nanoseconds::zero());
    display_.emplace(screen, std::move(modes));
    // As the program makes it.
    form_ = std::make_unique<ui::TmainForm>(pump_, *display_, *pictures_, ui::ScreenFit::ScaleDownToWorkArea);
}

void MainFormFixture::createForm()
{
    createForm(QSize(1920, 1080), {QSize(1920, 1080), QSize(1600, 900), QSize(1280, 1024)});
}

void MainFormFixture::showActive()
{
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    // The deferred fitting to the frame.
    QCoreApplication::processEvents();
}

QWidget *MainFormFixture::child(const char *name) const
{
    return form_->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

int MainFormFixture::width(const char *page) const
{
    const QWidget *box = child(page);
    return box ? box->width() : -1;
}

} // namespace shelltest
