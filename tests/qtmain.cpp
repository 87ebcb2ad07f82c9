// Test entry for test programs that need a Qt application (offscreen unless the test says otherwise).

#include "support/runalltests.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The label sizes the tests expect are Arial's own, which its metric twin Liberation Sans gives
    // when hinted only vertically, as fontconfig hints it on Linux desktops. On Windows the offscreen
    // platform reads the fonts through FreeType, which hints fully unless asked and so sets words a few
    // pixels wider (117 px for 115 px); asked here for every font the tests' widgets take.
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
    ::testing::InitGoogleTest(&argc, argv);
    return runAllTests();
}
