#pragma once

#include "assets/pictureset.h"
#include "platform/displaymode.h"
#include "platform/messagepump.h"
#include "platform/pagebox.h"
#include "ui/mainform.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The real main window, unpaced and off screen, opened on a reading page by a click on its button.
class ReadingWindow : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Clicks the page button of that name ("Btn_tit", "Btn_teor", "Btn_vopr") and returns the page.
    platform::PageBox *open(const char *button);
    // The page as it is painted now, in page coordinates.
    QImage render(platform::PageBox *page);
    template <typename Control>
    Control *find(platform::PageBox *page, const char *name) const
    {
        return page->findChild<Control *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    std::optional<assets::PictureSet> pictures;
    platform::MessagePump pump;
    platform::UnchangeableDisplayMode display;
    std::unique_ptr<ui::TmainForm> form;
};
