// Test entry for test programs that need a Qt application (offscreen unless the test says otherwise).

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // A filter that selects nothing would otherwise pass on nothing. (GoogleTest 1.12 has no
    // --gtest_fail_if_no_test_selected.)
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "FAILED: the filter selects no test\n");
        return 1;
    }
    return status;
}
