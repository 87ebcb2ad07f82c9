#include "fitlog.h"

namespace ui {

Q_LOGGING_CATEGORY(lcFit, "labwork.fit", QtWarningMsg)

} // namespace ui
