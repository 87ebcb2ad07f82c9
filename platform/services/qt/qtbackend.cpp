#include "systemservices.h"

#include "displayguardian.h"

namespace platform {

// A system with no backend of its own: every service as Qt has it, and no guardian to serve.
std::unique_ptr<SystemServices> nativeServices(const QString &)
{
    return nullptr;
}

std::optional<int> DisplayGuardian::serveIfAsked()
{
    return std::nullopt;
}

} // namespace platform
