// labwork: the laboratory work "series and parallel connection of conductors" for grade 11.

#include "startup.h"

#include "displayguardian.h"

int main(int argc, char *argv[])
{
    // The guardian that gives the display back after a crash is this program started again.
    if (const std::optional<int> status = platform::DisplayGuardian::serveIfAsked())
        return *status;
    return app::runLabwork(argc > 0 ? argv[0] : nullptr);
}
