// Test entry for test programs that need Qt Gui but no widgets (offscreen unless the test says otherwise).

#include "support/runalltests.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return runAllTests();
}
