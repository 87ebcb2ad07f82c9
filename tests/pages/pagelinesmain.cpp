// Test entry of the page lines test: the application is made as the program makes it, after the program's
// own choice of how the system sets text (platform/textrendering.h), so that on the real platform the
// labels break their lines as the program's do.

#include "support/runalltests.h"

#include "textrendering.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::chooseTextRendering();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return runAllTests();
}
