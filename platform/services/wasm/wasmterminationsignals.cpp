#include "terminationsignals.h"

// A page is ended by its tab, which no handler of ours outlives: there is nothing to catch.

namespace platform {

struct TerminationSignals::Handlers
{
};

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent) {}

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
