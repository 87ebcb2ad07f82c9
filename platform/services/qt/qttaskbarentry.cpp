#include "taskbarentry.h"

namespace platform {

struct TaskbarEntry::Native
{
};

TaskbarEntry::TaskbarEntry(const QString &) {}

TaskbarEntry::~TaskbarEntry() = default;

void TaskbarEntry::standFor(QWidget &) {}

} // namespace platform
