// Where every control of the window stands and how big it is once the window has been created, written
// out here row by row rather than read from the layout tables the window is built from: a control moved
// by a pixel in those tables, or a label that sets its text to another size, fails its own row.

#include "support/mainwindowfixture.h"
#include "support/qtprinters.h"

#include <QRect>
#include <QWidget>

#include <set>
#include <span>
#include <string>

namespace {

struct Place
{
    // The control's parent: "mainForm" for the pages and the buttons at the right, the page otherwise.
    const char *parent;
    const char *name;
    int left;
    int top;
    int width;
    int height;
};

// One row a line, as the controls stand in the window.
// clang-format off

// The window opens on the title page: it alone has the full width, the other pages none.
constexpr Place windowControls[] = {
    {"mainForm", "GB2", 8, 8, 0, 746},
    {"mainForm", "GB0", 8, 8, 1380, 746},
    {"mainForm", "Btn_tit", 1404, 452, 160, 25},
    {"mainForm", "Btn_teor", 1404, 484, 160, 25},
    {"mainForm", "Btn_exp1", 1404, 516, 160, 25},
    {"mainForm", "Btn_vopr", 1404, 548, 160, 25},
    {"mainForm", "Btn_close", 1404, 678, 160, 25},
    {"mainForm", "GB1", 8, 8, 0, 746},
    {"mainForm", "GB4", 8, 8, 0, 746},
};

constexpr Place titlePage[] = {
    {"GB0", "Shape1", 22, 38, 499, 211},
    {"GB0", "Image1", 24, 40, 488, 200},
    {"GB0", "Image2", 528, 168, 615, 84},
    // The credit line is our own text, and Arial Unicode MS, which no free system has, is replaced by
    // Liberation Sans, whose line at 16 px is 18 px high where Arial Unicode MS takes 21: one line of
    // its text, its left edge and top where they stand in any case.
    {"GB0", "Label1", 764, 14, 211, 18},
};

// The headings take the width of their text; the wrapped labels keep theirs and take the height of
// their lines (22 px each). The two statements must stay on one line, but Liberation Sans sets them
// 461 and 424 px wide, more than their 457 and 416: they reach instead to 8 px short of their frame's
// right outline.
constexpr Place procedurePage[] = {
    {"GB1", "Shape2", 8, 330, 745, 255},
    {"GB1", "Shape4", 8, 212, 745, 69},
    {"GB1", "Shape3", 8, 52, 745, 117},
    {"GB1", "Label2", 8, 24, 115, 22},
    {"GB1", "Label3", 8, 184, 129, 22},
    {"GB1", "Label4", 8, 302, 185, 22},
    {"GB1", "Label5", 16, 56, 719, 66},
    {"GB1", "Label6", 16, 216, 705, 44},
    {"GB1", "Label8", 16, 336, 729, 22},
    {"GB1", "Image3", 32, 376, 714, 42},
    {"GB1", "Label30", 16, 440, 729, 22},
    {"GB1", "Image5", 32, 480, 703, 63},
};

// The questions keep their widths and take the height of their lines, 27 px each: question 3 shrinks
// from 57 to two lines, question 4 from 89 to three.
constexpr Place questionsPage[] = {
    {"GB4", "Shape21", 24, 264, 700, 73},
    {"GB4", "Shape10", 24, 72, 700, 73},
    {"GB4", "Label44", 32, 80, 516, 54},
    {"GB4", "Shape20", 24, 168, 700, 73},
    {"GB4", "Label25", 40, 176, 592, 54},
    {"GB4", "Label26", 40, 272, 665, 54},
    {"GB4", "Shape24", 24, 360, 705, 113},
    {"GB4", "Label29", 40, 368, 673, 81},
};

// The hidden holders keep their small rectangles whatever picture they hold; the needle overlays are
// drawing surfaces of a fixed size; every other picture takes its picture's size.
constexpr Place taskPage[] = {
    {"GB2", "Img_A1", 672, 264, 200, 133},
    {"GB2", "Image6", 672, 397, 200, 67},
    {"GB2", "Img_strA1", 696, 294, 153, 83},
    {"GB2", "SpeedButton1", 1160, 25, 200, 28},
    {"GB2", "Image4", 734, 341, 78, 52},
    {"GB2", "Img_V1", 120, 144, 200, 133},
    {"GB2", "Img_strV1", 143, 177, 153, 83},
    {"GB2", "Image12", 182, 221, 78, 52},
    {"GB2", "Image13", 120, 277, 200, 67},
    {"GB2", "Image8", 368, 64, 149, 151},
    {"GB2", "Img_k0", 552, 608, 41, 116},
    {"GB2", "Img_k1", 504, 608, 41, 116},
    {"GB2", "Image11", 760, 141, 191, 67},
    {"GB2", "Img_R1", 112, 540, 217, 65},
    {"GB2", "Img_R2", 112, 612, 217, 65},
    {"GB2", "Img_f", 18, 51, 954, 458},
    {"GB2", "Img_vkl1", 560, 64, 182, 116},
    {"GB2", "SpeedButton2", 1160, 65, 200, 28},
    {"GB2", "Img_f1", 368, 515, 33, 94},
    {"GB2", "Img_f2", 376, 523, 33, 94},
    {"GB2", "SpeedButton3", 1160, 105, 200, 28},
    {"GB2", "SpeedButton4", 1160, 145, 200, 28},
    {"GB2", "Img_p", 384, 531, 33, 94},
    {"GB2", "Label7", 771, 488, 599, 48},
    {"GB2", "Image14", 600, 536, 771, 200},
};

// clang-format on

void PrintTo(const Place &place, std::ostream *os)
{
    *os << place.parent << "/" << place.name << ": " << place.width << " x " << place.height << " at ("
        << place.left << ", " << place.top << ")";
}

class ControlPlace : public MainWindowFixture, public ::testing::WithParamInterface<Place>
{
};

TEST_P(ControlPlace, IsWhereThePupilSeesIt)
{
    const Place &place = GetParam();
    QWidget *parent =
        place.parent == std::string("mainForm")
            ? form.get()
            : form->findChild<QWidget *>(QLatin1String(place.parent), Qt::FindDirectChildrenOnly);
    ASSERT_NE(parent, nullptr) << "no " << place.parent << " on the window";
    QWidget *control = parent->findChild<QWidget *>(QLatin1String(place.name), Qt::FindDirectChildrenOnly);
    ASSERT_NE(control, nullptr) << "no " << place.name << " on " << place.parent;
    EXPECT_EQ(control->geometry(), QRect(place.left, place.top, place.width, place.height));
}

std::string rowName(const ::testing::TestParamInfo<Place> &info)
{
    return std::string(info.param.parent) + "_" + info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Window, ControlPlace, ::testing::ValuesIn(windowControls), rowName);
INSTANTIATE_TEST_SUITE_P(TitlePage, ControlPlace, ::testing::ValuesIn(titlePage), rowName);
INSTANTIATE_TEST_SUITE_P(ProcedurePage, ControlPlace, ::testing::ValuesIn(procedurePage), rowName);
INSTANTIATE_TEST_SUITE_P(QuestionsPage, ControlPlace, ::testing::ValuesIn(questionsPage), rowName);
INSTANTIATE_TEST_SUITE_P(TaskPage, ControlPlace, ::testing::ValuesIn(taskPage), rowName);

class ControlPlaces : public MainWindowFixture
{
};

// Every control of the window and of its pages has a row above, so that none stands unpinned.
TEST_F(ControlPlaces, CoverEveryControlOfTheWindowAndItsPages)
{
    std::set<std::string> pinned;
    for (const auto &table : {std::span<const Place>(windowControls), std::span<const Place>(titlePage),
                              std::span<const Place>(procedurePage), std::span<const Place>(questionsPage),
                              std::span<const Place>(taskPage)})
        for (const Place &place : table)
            pinned.insert(std::string(place.parent) + "/" + place.name);
    std::set<std::string> present;
    const auto addChildren = [&](QWidget *parent) {
        for (QWidget *child : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            present.insert(parent->objectName().toStdString() + "/" + child->objectName().toStdString());
    };
    addChildren(form.get());
    for (const char *page : {"GB0", "GB1", "GB2", "GB4"}) {
        QWidget *box = form->findChild<QWidget *>(QLatin1String(page), Qt::FindDirectChildrenOnly);
        ASSERT_NE(box, nullptr) << page;
        addChildren(box);
    }
    EXPECT_EQ(present, pinned);
}

} // namespace
