#pragma once

#include <QString>

#include <optional>

namespace app {

// Qt ends the process with an abort when the X display it is to use cannot be opened. Asked before
// the application object exists: the line to print instead, or nothing when the window can be shown.
// platformName is QT_QPA_PLATFORM as the environment gives it (empty when unset).
std::optional<QString> displayProblem(const QString &platformName);

} // namespace app
