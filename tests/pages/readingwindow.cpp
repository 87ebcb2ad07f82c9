/*
 * Clicks the named page button, lets the pending events run and takes the first page wider than
 * zero as the one shown; a failed search is recorded as a test failure and answered with GB0, not
 * null.
 */
#include "readingwindow.h"

#include "pushbutton.h"

#include <QApplication>
#include <QTest>

platform::PageBox *ReadingWindow::open(const char *button)
{
    auto *pushButton = form->findChild<platform::PushButton *>(QLatin1String(button));
    if (!pushButton) {
        ADD_FAILURE() << "no button " << button;
        return form->GB0;
    }
    QTest::mouseClick(pushButton, Qt::LeftButton);
    QApplication::processEvents();
    for (platform::PageBox *page : {form->GB0, form->GB1, form->GB2, form->GB4})
        if (page->width() > 0)
            return page;
    ADD_FAILURE() << button << " showed no page";
    return form->GB0;
}
