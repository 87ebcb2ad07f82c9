// The three reading pages as the window paints them after a click on their buttons.

#include "readingwindow.h"
#include "support/namedrows.h"

#include "procedurepagelayout.h"
#include "questionspagelayout.h"
#include "layoutcolors.h"
#include "titlepagelayout.h"

#include "imagecontrol.h"
#include "label.h"
#include "shape.h"

#include <QFontMetricsF>
#include <QRegion>

#include <span>

namespace {

using namedrows::PrintTo;

// Colours without an alpha byte; pixels read from an image must pass through rgb() before they are
// compared with these.
constexpr QRgb white = 0xffffff;
constexpr QRgb grey = 0x808080;
constexpr QRgb titleKey = 0xee1e26;

// Drops the alpha byte, which QImage::pixel() returns as 0xff for an opaque pixel: 0xffffffff
// becomes 0xffffff and then equals `white`.
QRgb rgb(QRgb pixel)
{
    return pixel & RGB_MASK;
}

// Counts dark pixels of any hue, judged by qGray's weighted brightness. Maroon 0x800000 gives 128
// * 11 / 32 = 44 and is ink, while white gives 255 and is not. Outlines can be ink too, so callers
// keep them out of the area they search.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 160;
}

// The columns of `area` that hold ink, as a row of flags.
std::vector<bool> inkColumns(const QImage &page, QRect area)
{
    // Flag 0 stands for the column area.left(). QRect::right() and bottom() are the last column
    // and row inside the rectangle, hence the <= in the loops. The area must lie within the image.
    std::vector<bool> columns(std::size_t(area.width()), false);
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (isInk(page.pixel(x, y)))
                columns[std::size_t(x - area.left())] = true;
    return columns;
}

// Gives the column in page coordinates, not relative to the area, or -1 if the area holds no ink.
int firstInkColumn(const QImage &page, QRect area)
{
    const std::vector<bool> columns = inkColumns(page, area);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i])
            return area.left() + int(i);
    return -1;
}

struct PageCase
{
    const char *name;
    const char *button;
    const char *page;
    // A view of the layout table, which must outlive the case; nothing is copied.
    std::span<const ui::ReadingControlDescription> controls;
};

const PageCase pages[] = {
    {"title", "Btn_tit", "GB0", ui::titlePageControls},
    {"procedure", "Btn_teor", "GB1", ui::procedurePageControls},
    {"questions", "Btn_vopr", "GB4", ui::questionsPageControls},
};

// ReadingWindow is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ReadingPage : public ReadingWindow, public ::testing::WithParamInterface<PageCase>
{
};

TEST_P(ReadingPage, HoldsItsControlsInTheTablesOrderAtTheTablesCorners)
{
    platform::PageBox *page = open(GetParam().button);
    EXPECT_EQ(page->objectName(), QLatin1String(GetParam().page));
    QStringList names;
    // children() lists the objects in their stacking order, which is the order of creation unless
    // something raises or lowers a widget. Children that are not widgets are skipped, as the table
    // describes controls only.
    for (QObject *child : page->children())
        if (child->isWidgetType())
            names << child->objectName();
    // Stops the test on a different count, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(names.size(), qsizetype(GetParam().controls.size()));
    for (std::size_t i = 0; i < GetParam().controls.size(); ++i) {
        const ui::ReadingControlDescription &description = GetParam().controls[i];
        SCOPED_TRACE(description.name);
        EXPECT_EQ(names[qsizetype(i)], QLatin1String(description.name));
        const QRect place = find<QWidget>(page, description.name)->geometry();
        EXPECT_EQ(place.topLeft(), QPoint(description.left, description.top));
        // A label's size follows from its text and font, so only its corner is compared here;
        // LabelSize checks the sizes.
        if (description.kind != ui::ReadingControlKind::Label) {
            EXPECT_EQ(place.size(), QSize(description.width, description.height));
        }
    }
}

// Leaves the page for the task page and then for another reading page, and expects the same pixels
// on return. A page that kept a leftover from the switch, or lost a control in it, would differ.
TEST_P(ReadingPage, LooksTheSameAfterAnotherPageWasShown)
{
    const QImage first = render(open(GetParam().button));
    open("Btn_exp1");
    // The title page needs another page to go to, or its own button would be the last step away
    // from it. The std::string makes this a comparison of text, not of pointers.
    open(GetParam().button == std::string("Btn_tit") ? "Btn_vopr" : "Btn_tit");
    EXPECT_EQ(render(open(GetParam().button)), first);
}

// Every frame and box is a 1 px outline in its pen colour; whatever lies inside it and outside the
// controls on the page is white: the frames are not filled with anything but white.
TEST_P(ReadingPage, FramesAreOutlinesWithWhiteInside)
{
    platform::PageBox *page = open(GetParam().button);
    const QImage image = render(page);
    for (const ui::ReadingControlDescription &frame : GetParam().controls) {
        if (frame.kind != ui::ReadingControlKind::Shape)
            continue;
        SCOPED_TRACE(frame.name);
        const QRect outer(frame.left, frame.top, frame.width, frame.height);
        // The expected colour is read from the control, so this test checks that the outline is
        // painted in the pen, not which colour the pen has.
        const QRgb pen = rgb(find<platform::Shape>(page, frame.name)->penColor().rgb());
        for (int x = outer.left(); x <= outer.right(); ++x) {
            ASSERT_EQ(rgb(image.pixel(x, outer.top())), pen) << "top, x " << x;
            ASSERT_EQ(rgb(image.pixel(x, outer.bottom())), pen) << "bottom, x " << x;
        }
        for (int y = outer.top(); y <= outer.bottom(); ++y) {
            ASSERT_EQ(rgb(image.pixel(outer.left(), y)), pen) << "left, y " << y;
            ASSERT_EQ(rgb(image.pixel(outer.right(), y)), pen) << "right, y " << y;
        }
        // Takes off the 1 px outline, so a 10 x 10 frame leaves 8 x 8, then cuts out each control
        // that is not a shape. Other shapes are not cut out, so a frame nested in this one or
        // crossing it would fail the test by its outline.
        QRegion uncovered(outer.adjusted(1, 1, -1, -1));
        for (const ui::ReadingControlDescription &other : GetParam().controls)
            if (other.kind != ui::ReadingControlKind::Shape)
                uncovered -= find<QWidget>(page, other.name)->geometry();
        for (const QRect &part : uncovered)
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x)
                    ASSERT_EQ(rgb(image.pixel(x, y)), white) << "at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ReadingPage, ::testing::ValuesIn(pages),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Labels --------------------------------------------------------------------------------------

struct LabelCase
{
    const char *name;
    const char *button;
    // A width of 0 means that only the height is compared, for labels whose width the table leaves
    // open. The height is the number of lines times the line height: 3 lines of 27 px make the 81
    // of Label29.
    QSize size;
    int lines;
};

class LabelSize : public ReadingWindow, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(LabelSize, TakesItsLinesAndHeight)
{
    platform::PageBox *page = open(GetParam().button);
    const auto *label = find<platform::Label>(page, GetParam().name);
    ASSERT_NE(label, nullptr);
    // On a mismatch the lines are printed with a bar between them, which shows where the label
    // broke its text.
    EXPECT_EQ(label->lines().size(), GetParam().lines) << label->lines().join(QLatin1Char('|')).toStdString();
    if (GetParam().size.width() > 0) {
        EXPECT_EQ(label->size(), GetParam().size);
    } else {
        EXPECT_EQ(label->height(), GetParam().size.height());
    }
    // Each line is shown: some ink on every line band.
    const QImage image = render(page);
    for (int line = 0; line < GetParam().lines; ++line) {
        // The band of one line across the label. For Label29 the bands start 0, 27 and 54 px below
        // its top, so a last line that was cut off or never painted leaves its band without ink.
        const QRect band(label->x(), label->y() + line * label->lineHeight(), label->width(),
                         label->lineHeight());
        EXPECT_NE(firstInkColumn(image, band), -1) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelSize,
                         ::testing::Values(LabelCase{"Label2", "Btn_teor", {115, 22}, 1},
                                           LabelCase{"Label3", "Btn_teor", {129, 22}, 1},
                                           LabelCase{"Label4", "Btn_teor", {185, 22}, 1},
                                           LabelCase{"Label5", "Btn_teor", {719, 66}, 3},
                                           LabelCase{"Label6", "Btn_teor", {705, 44}, 2},
                                           LabelCase{"Label8", "Btn_teor", {0, 22}, 1},
                                           LabelCase{"Label30", "Btn_teor", {0, 22}, 1},
                                           LabelCase{"Label44", "Btn_vopr", {516, 54}, 2},
                                           LabelCase{"Label25", "Btn_vopr", {592, 54}, 2},
                                           LabelCase{"Label26", "Btn_vopr", {665, 54}, 2},
                                           LabelCase{"Label29", "Btn_vopr", {673, 81}, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReadingWindow, CreditLineStandsOnOneLineAtItsCorner)
{
    platform::PageBox *page = open("Btn_tit");
    const auto *label = find<platform::Label>(page, "Label1");
    EXPECT_EQ(label->pos(), QPoint(764, 14));
    EXPECT_EQ(label->lines().size(), 1);
    // The width is measured with the label's own font instead of being written as a number, so the
    // check holds for whichever font the label got.
    EXPECT_EQ(label->size(), QSize(platform::textWidthOf(label->font(), label->text()), label->lineHeight()));
    EXPECT_EQ(label->textColor(), ui::windowFrameColor());
}

// Two spaces in a caption stay two: the gap after the number's full stop is wider than one space.
struct SpacingCase
{
    const char *name;
    const char *button;
};

class DoubleSpace : public ReadingWindow, public ::testing::WithParamInterface<SpacingCase>
{
};

// Measures the painted gap, not the caption: the text could hold two spaces and still be drawn
// with one.
TEST_P(DoubleSpace, AfterTheNumberIsShownAsTwoSpaces)
{
    platform::PageBox *page = open(GetParam().button);
    const auto *label = find<platform::Label>(page, GetParam().name);
    const QImage image = render(page);
    // The first 60 px of the line, meant to reach past the number into the first word. The gap
    // counts only if the ink after it also falls within this width.
    const QRect firstLine(label->x(), label->y(), 60, label->lineHeight());
    const std::vector<bool> columns = inkColumns(image, firstLine);
    // The widest blank run between the first ink and the first letter of the first word.
    int widest = 0, run = 0;
    bool started = false;
    // A blank run counts only once ink on both sides bounds it, so the leading space of Label26
    // and the blank end of the strip are left out. Flags 0 1 0 0 1 0 give a widest run of 2.
    for (bool ink : columns) {
        if (ink) {
            if (started && run > widest)
                widest = run;
            started = true;
            run = 0;
        } else if (started) {
            ++run;
        }
    }
    const double space = QFontMetricsF(label->font()).horizontalAdvance(QLatin1Char(' '));
    // The factor leaves room for the blank edges of the glyphs. With a space of 6 px the run must
    // exceed 9 px, which two spaces pass with about 12 and a single one should not.
    EXPECT_GT(widest, 1.5 * space) << "blank run " << widest << " px, one space is " << space << " px";
}

INSTANTIATE_TEST_SUITE_P(
    Captions, DoubleSpace,
    ::testing::Values(SpacingCase{"Label8", "Btn_teor"}, SpacingCase{"Label30", "Btn_teor"},
                      SpacingCase{"Label44", "Btn_vopr"}, SpacingCase{"Label25", "Btn_vopr"},
                      SpacingCase{"Label26", "Btn_vopr"}, SpacingCase{"Label29", "Btn_vopr"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReadingWindow, AimAndEquipmentKeepTheirDoubleSpacesInsideTheirLines)
{
    platform::PageBox *page = open("Btn_teor");
    for (const char *name : {"Label5", "Label6"}) {
        const auto *label = find<platform::Label>(page, name);
        for (const QString &line : label->lines()) {
            // A line must be an unbroken piece of the caption, which fails if wrapping squeezed a
            // double space into one. Spaces at the break itself belong to neither line.
            EXPECT_TRUE(label->text().contains(line)) << name << ": " << line.toStdString();
            EXPECT_FALSE(line.startsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char(' '))) << name;
        }
        EXPECT_TRUE(label->lines().first().contains(QStringLiteral("  "))) << name;
    }
}

TEST_F(ReadingWindow, ThirdQuestionsLeadingSpaceMovesItsNumberOneSpaceRight)
{
    platform::PageBox *page = open("Btn_vopr");
    const QImage image = render(page);
    const auto *second = find<platform::Label>(page, "Label25");
    const auto *third = find<platform::Label>(page, "Label26");
    // Both starts are page columns, so their difference is one space only while the two labels
    // share a left edge. The tolerance of 1.5 px below takes up rounding and the different blank
    // edges of the digits 2 and 3.
    const int secondStart = firstInkColumn(image, QRect(second->x(), second->y(), 40, second->lineHeight()));
    const int thirdStart = firstInkColumn(image, QRect(third->x(), third->y(), 40, third->lineHeight()));
    const double space = QFontMetricsF(third->font()).horizontalAdvance(QLatin1Char(' '));
    EXPECT_NEAR(thirdStart - secondStart, space, 1.5);
}

// --- Questions in their boxes --------------------------------------------------------------------

struct QuestionCase
{
    const char *label;
    const char *box;
};

class Question : public ReadingWindow, public ::testing::WithParamInterface<QuestionCase>
{
};

TEST_P(Question, LiesWhollyInsideItsBoxAboveItsBottomOutline)
{
    platform::PageBox *page = open("Btn_vopr");
    const QRect label = find<QWidget>(page, GetParam().label)->geometry();
    const QRect box = find<QWidget>(page, GetParam().box)->geometry();
    // The box without its 1 px outline must hold the whole label, so the label cannot cover any
    // part of the outline.
    EXPECT_TRUE(box.adjusted(1, 1, -1, -1).contains(label))
        << "label " << label.x() << "," << label.y() << " " << label.width() << "x" << label.height();
    EXPECT_EQ(label.top(), box.top() + 8);
    // All of the question's ink lies inside the box, and its last line ends above the bottom outline.
    const QImage image = render(page);
    // Starts out empty, and united() ignores an empty rectangle, so the first ink pixel found
    // becomes the whole extent and later ones only widen it.
    QRect ink;
    // Runs from one pixel inside the box to one pixel before its last row and column, because a
    // dark outline would otherwise count as ink.
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        for (int x = box.left() + 1; x < box.right(); ++x)
            if (isInk(image.pixel(x, y)))
                ink = ink.united(QRect(x, y, 1, 1));
    ASSERT_FALSE(ink.isEmpty()) << "no text shows in the box";
    EXPECT_TRUE(label.contains(ink));
    EXPECT_LT(ink.bottom(), box.bottom());
}

INSTANTIATE_TEST_SUITE_P(Questions, Question,
                         ::testing::Values(QuestionCase{"Label44", "Shape10"},
                                           QuestionCase{"Label25", "Shape20"},
                                           QuestionCase{"Label26", "Shape21"},
                                           QuestionCase{"Label29", "Shape24"}),
                         [](const auto &info) { return std::string(info.param.label); });

// --- Pictures on the pages -----------------------------------------------------------------------

TEST_F(ReadingWindow, TitleShowsNoPixelOfItsTransparentRed)
{
    platform::PageBox *page = open("Btn_tit");
    const QImage image = render(page);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(rgb(image.pixel(x, y)), titleKey) << "at " << x << ", " << y;
    // Around and between the letters the page's white shows; the letters themselves are blue.
    const QRect title = find<QWidget>(page, "Image2")->geometry();
    EXPECT_EQ(title, QRect(528, 168, 615, 84));
    // Red may equal blue, as in white, or fall below it, as in blue and in blends of blue with
    // white. A pixel with more red than blue would be a trace of the key colour at the edge of a
    // letter.
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_LE(qRed(p), qBlue(p)) << "at " << x << ", " << y;
        }
    EXPECT_EQ(rgb(image.pixel(title.left(), title.top())), white);
    EXPECT_EQ(rgb(image.pixel(title.right(), title.bottom())), white);
}

TEST_F(ReadingWindow, LampCircuitsAreDrawnWholeInsideTheirFrameClearOfTheOutline)
{
    platform::PageBox *page = open("Btn_tit");
    const QImage image = render(page);
    const auto *lamps = find<platform::ImageControl>(page, "Image1");
    const QImage picture = lamps->picture().image();
    // Fixes the picture's size before the pixel loops, as the margins checked further down are
    // worked out from it.
    ASSERT_EQ(picture.size(), QSize(488, 200));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(rgb(image.pixel(24 + x, 40 + y)), rgb(picture.pixel(x, y))) << "at " << x << ", " << y;
    // The picture stands at (24, 40) and covers columns 24 to 511 and rows 40 to 239. That leaves
    // column 23 and row 39 white before it, and columns 512 to 519 and rows 240 to 247 after it.
    // The outline lies just beyond, at columns 22 and 520 and rows 38 and 248.
    const QRgb frame = rgb(ui::windowFrameColor().rgb());
    // One pixel of page at the left and the top, eight at the right and the bottom.
    for (int y = 39; y <= 247; ++y) {
        EXPECT_EQ(rgb(image.pixel(22, y)), frame);
        EXPECT_EQ(rgb(image.pixel(23, y)), white);
        for (int x = 512; x <= 519; ++x)
            EXPECT_EQ(rgb(image.pixel(x, y)), white);
        EXPECT_EQ(rgb(image.pixel(520, y)), frame);
    }
    for (int x = 23; x <= 519; ++x) {
        EXPECT_EQ(rgb(image.pixel(x, 38)), frame);
        EXPECT_EQ(rgb(image.pixel(x, 39)), white);
        for (int y = 240; y <= 247; ++y)
            EXPECT_EQ(rgb(image.pixel(x, y)), white);
        EXPECT_EQ(rgb(image.pixel(x, 248)), frame);
    }
}

// Both formula pictures are marked transparent but have no transparent colour: every pixel is drawn,
// their near-white grounds included.
struct FormulaCase
{
    const char *name;
    QPoint corner;
    QSize size;
};

class FormulaPicture : public ReadingWindow, public ::testing::WithParamInterface<FormulaCase>
{
};

TEST_P(FormulaPicture, IsDrawnOpaqueAtItsPlace)
{
    platform::PageBox *page = open("Btn_teor");
    const QImage image = render(page);
    const auto *control = find<platform::ImageControl>(page, GetParam().name);
    EXPECT_TRUE(control->transparent());
    EXPECT_EQ(control->geometry(), QRect(GetParam().corner, GetParam().size));
    // The control's own picture serves as the expected image. Equal pixels at the corner show that
    // it is neither scaled nor shifted, and that no colour was left out.
    const QImage picture = control->picture().image();
    int notWhite = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb shown = rgb(image.pixel(GetParam().corner + QPoint(x, y)));
            ASSERT_EQ(shown, rgb(picture.pixel(x, y))) << "at " << x << ", " << y;
            // Adds 1 for each pixel that differs from the page's white.
            notWhite += shown != white;
        }
    // Without this count the comparison could pass on a picture whose ground is pure white, where
    // leaving the ground unpainted would look the same. For Image3 more than 14994 of its 714 * 42
    // = 29988 pixels must differ from white.
    EXPECT_GT(notWhite, picture.width() * picture.height() / 2) << "the near-white ground covers the page";
}

INSTANTIATE_TEST_SUITE_P(Pictures, FormulaPicture,
                         ::testing::Values(FormulaCase{"Image3", {32, 376}, {714, 42}},
                                           FormulaCase{"Image5", {32, 480}, {703, 63}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReadingWindow, HeadingsAreMaroonAndTheOtherTextInTheMenuTextColour)
{
    platform::PageBox *page = open("Btn_teor");
    for (const char *heading : {"Label2", "Label3", "Label4"})
        EXPECT_EQ(find<platform::Label>(page, heading)->textColor(), QColor(0x80, 0x00, 0x00)) << heading;
    for (const char *text : {"Label5", "Label6", "Label8", "Label30"})
        EXPECT_EQ(find<platform::Label>(page, text)->textColor(), ui::menuTextColor()) << text;
    const QImage image = render(page);
    int maroon = 0;
    // This rectangle of 115 x 22 px has the size that the LabelSize table gives for Label2, so
    // moving or resizing that heading means changing these bounds too.
    for (int y = 24; y < 46; ++y)
        for (int x = 8; x < 123; ++x) {
            const QRgb p = image.pixel(x, y);
            // Maroon blended with white keeps green equal to blue: half and half gives about (192,
            // 128, 128), whose red leads by 64 and still counts. Fainter edge pixels do not, nor
            // do black, grey and white, where red has no lead.
            maroon += qRed(p) > qGreen(p) + 60 && qGreen(p) == qBlue(p);
        }
    EXPECT_GT(maroon, 50) << "the aim's heading is drawn in maroon";
}

} // namespace
