/*
 * Runs platform::applicationTitle over a table of program paths and compares the title with the
 * expected one. Both go through QString::fromUtf8, so the Cyrillic rows are compared as text.
 */
#include "taskbarentry.h"
#include "support/namedrows.h"

#include <gtest/gtest.h>

namespace {

using namedrows::PrintTo;

struct TitleCase
{
    const char *name;
    const char *path;
    const char *title;
};

class ApplicationTitle : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithAllButTheFirstCharacterInLowerCase)
{
    EXPECT_EQ(platform::applicationTitle(QString::fromUtf8(GetParam().path)),
              QString::fromUtf8(GetParam().title));
}

// LABWORK.EXE gives Labwork, so the first character keeps its case, and Lab.Work.v2.exe gives Lab,
// cut at the first dot. Either kind of slash ends a folder, even both in one path.
INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitle,
    ::testing::Values(TitleCase{"installed", R"(C:\Program Files\labwork\labwork.exe)", "labwork"},
                      TitleCase{"upper_case", R"(C:\LABWORK\LABWORK.EXE)", "Labwork"},
                      TitleCase{"first_dot_ends_it", "D:/tools/Lab.Work.v2.exe", "Lab"},
                      TitleCase{"unix_path", "/usr/bin/labwork", "labwork"},
                      TitleCase{"mixed_separators", R"(C:\a/b\Лаборатория.exe)", "Лаборатория"},
                      TitleCase{"cyrillic_capitals", "ЛАБ.exe", "Лаб"}, TitleCase{"no_folder", "x.exe", "x"}),
    [](const ::testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

} // namespace
