#pragma once

namespace startup {

// Milestones of a measured program's start-up, printed on stdout for the harness's --phases: the
// moment (steady clock, which the harness shares) and the resident and peak memory at that moment.
// Silent unless LABWORK_STARTUP_PHASES is set, so that the measured runs print only their marker.
class PhaseLog
{
public:
    static PhaseLog fromEnvironment();

    void mark(const char *phase) const;

private:
    explicit PhaseLog(bool enabled) : enabled_(enabled) {}

    bool enabled_ = false;
};

// What a milestone line starts with; the rest is "NAME NANOSECONDS RSS_KIB PEAK_KIB".
inline constexpr const char *phaseLinePrefix = "phase ";

} // namespace startup
