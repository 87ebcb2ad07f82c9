#pragma once

#include "recordingdisplaymode.h"

#include "support/mainwindowfixture.h"

#include <optional>

namespace shelltest {

// The main window made by each test on a recording display of the size and modes it chooses, fitted
// to the screen as the program fits it.
class MainFormFixture : public MainWindowFixture
{
protected:
    bool makesWindowBeforeEachTest() const override { return false; }

    void createForm(QSize screen, std::vector<QSize> modes);
    void createForm();
    // Shows the window and waits until it is active, as a pupil first sees it.
    void showActive();
    // Destroys the window as the program's end does.
    void destroyForm() { form.reset(); }

    QWidget *child(const char *name) const;
    int width(const char *page) const;

    std::optional<RecordingDisplayMode> display_;
};

} // namespace shelltest
