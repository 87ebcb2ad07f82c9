#include "sessionend.h"

namespace platform {

struct SessionEnd::Watch
{
};

SessionEnd::SessionEnd(QObject *parent) : QObject(parent) {}

SessionEnd::~SessionEnd() = default;

} // namespace platform
