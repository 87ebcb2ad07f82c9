/*
 * Leaves the whole run to the message pump's own loop; the other steps do nothing here.
 */
#include "windowhost.h"

#include "messagepump.h"

namespace platform::windowhost {

void prepareApplication() {}

void applicationReady() {}

void adoptWindow(QWidget &, MessagePump &) {}

void run(QWidget &, MessagePump &pump)
{
    pump.Run();
}

} // namespace platform::windowhost
