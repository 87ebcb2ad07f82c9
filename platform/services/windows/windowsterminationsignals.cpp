#include "terminationsignals.h"

namespace platform {

// Windows ends a GUI process through its window (WM_CLOSE, WM_ENDSESSION), which the window handles.
struct TerminationSignals::Handlers
{
};

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent), handlers_(std::make_unique<Handlers>())
{
}

TerminationSignals::~TerminationSignals() = default;

bool TerminationSignals::installed() const
{
    return false;
}

int TerminationSignals::receivedSignal() const
{
    return 0;
}

void TerminationSignals::endByReceivedSignal() {}

} // namespace platform
