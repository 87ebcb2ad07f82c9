#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace platform {

// The program's entry on the taskbar and in the task switcher. On Windows a window of its own stands
// there, as the application window of a classic Windows program does: it carries the program's title,
// and the main window, which it owns, keeps its caption to its title bar. Activating or closing the
// entry activates or closes the main window. Elsewhere the desktop names the entry after the main
// window and this does nothing.
class TaskbarEntry
{
public:
    explicit TaskbarEntry(const QString &title);
    ~TaskbarEntry();
    TaskbarEntry(const TaskbarEntry &) = delete;
    TaskbarEntry &operator=(const TaskbarEntry &) = delete;

    // Called once, before the main window is first shown. The entry must outlive the window.
    void standFor(QWidget &mainWindow);

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

// The taskbar title of a program started from the file `programPath`: the file's name without its
// folder and without everything from its first dot on, all characters but the first in lower case.
QString applicationTitle(const QString &programPath);

} // namespace platform
