// labwork: the laboratory work "series and parallel connection of conductors" for grade 11.

#include "startup.h"

int main(int argc, char *argv[])
{
    return app::runLabwork(argc > 0 ? argv[0] : nullptr);
}
