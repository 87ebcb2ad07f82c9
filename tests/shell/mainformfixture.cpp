/*
 * Builds the window on a fresh recording display, shows it and looks up its direct children by
 * name, so a test calls createForm before showActive or any lookup.
 */
#include "mainformfixture.h"

#include <QApplication>
#include <QTest>

namespace shelltest {

void MainFormFixture::createForm(QSize screen, std::vector<QSize> modes)
{
    display_.emplace(screen, std::move(modes));
    makeWindow(*display_, ui::ScreenFit::ScaleDownToWorkArea);
}

void MainFormFixture::createForm()
{
    createForm(QSize(1920, 1080), {QSize(1920, 1080), QSize(1600, 900), QSize(1280, 1024)});
}

void MainFormFixture::showActive()
{
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The deferred fitting to the frame.
    QCoreApplication::processEvents();
}

QWidget *MainFormFixture::child(const char *name) const
{
    return form->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

int MainFormFixture::width(const char *page) const
{
    const QWidget *box = child(page);
    // A missing page gives -1, so it cannot pass for a hidden one, whose width is 0.
    return box ? box->width() : -1;
}

} // namespace shelltest
