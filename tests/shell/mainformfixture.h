#pragma once

#include "recordingdisplaymode.h"

#include "pictureset.h"
#include "messagepump.h"
#include "mainform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace shelltest {

// The main window on a recording display, with the pictures decoded once for the whole test program.
class MainFormFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // Creates the window on a display of that size offering those modes.
    void createForm(QSize screen, std::vector<QSize> modes);
    void createForm();
    // Shows the window and waits until it is active, as a pupil first sees it.
    void showActive();
    // Destroys the window as the program's end does.
    void destroyForm() { form_.reset(); }

    ui::TmainForm &form() { return *form_; }
    QWidget *child(const char *name) const;
    int width(const char *page) const;

    platform::MessagePump pump_;
    std::optional<RecordingDisplayMode> display_;
    std::unique_ptr<ui::TmainForm> form_;

private:
    static std::optional<assets::PictureSet> pictures_;
};

} // namespace shelltest
