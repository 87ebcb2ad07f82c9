#pragma once

#include <gtest/gtest.h>

#include <cstdio>

// Runs every selected test. A filter that selects nothing would otherwise pass on nothing. (GoogleTest
// 1.12 has no --gtest_fail_if_no_test_selected.)
inline int runAllTests()
{
    const int status = RUN_ALL_TESTS();
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "FAILED: the filter selects no test\n");
        return 1;
    }
    return status;
}
