// Test entry for test programs that need a Qt application (offscreen unless the test says otherwise).

#include "support/runalltests.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The fonts the windows take are the program's own, hinted as the program asks (ui/arialfont.h).
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return runAllTests();
}
