// The pictures of the title and procedure pages: the title's colour table and the ink boxes of its two
// lines, the formulas' ink spans and baselines, and the near-white grounds that cover the page.

#include "gifinspect.h"
#include "support/namedrows.h"

#include <QFile>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namedrows::PrintTo;

constexpr QRgb titleKey = 0xffee1e26;

GifFacts gifOf(const char *file)
{
    QString error;
    std::optional<GifFacts> facts = inspectGif(pictureFilePath(file), &error);
    if (!facts) {
        ADD_FAILURE() << file << ": " << error.toStdString();
        return {};
    }
    return *facts;
}

QImage jpegOf(const char *file)
{
    QImage image(pictureFilePath(file), "jpeg");
    if (image.isNull())
        ADD_FAILURE() << file << ": cannot be read as JPEG";
    return image.convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel of `area` that `isInk` accepts; empty if none.
QRect inkBox(const QImage &image, QRect area, const std::function<bool(QRgb)> &isInk)
{
    QRect box;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The frame header of a JPEG file: whether it is baseline and how many colour components it has.
struct JpegFrame
{
    bool baseline = false;
    int components = 0;
};

std::optional<JpegFrame> jpegFrameOf(const char *file)
{
    QFile raw(pictureFilePath(file));
    if (!raw.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = raw.readAll();
    // Walk the marker segments from the start-of-image marker up to the first frame header.
    qsizetype at = 2;
    while (at + 9 < bytes.size() && uchar(bytes[at]) == 0xff) {
        const uchar marker = uchar(bytes[at + 1]);
        const int length = (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return JpegFrame{marker == 0xc0, uchar(bytes[at + 9])};
        at += 2 + length;
    }
    return std::nullopt;
}

// --- Formats -------------------------------------------------------------------------------------

struct JpegCase
{
    const char *name;
    const char *file;
    QSize size;
};

class PagePictureJpeg : public ::testing::TestWithParam<JpegCase>
{
};

TEST_P(PagePictureJpeg, IsABaselineColourJpegOfItsSize)
{
    const JpegCase &c = GetParam();
    const std::optional<JpegFrame> frame = jpegFrameOf(c.file);
    ASSERT_TRUE(frame) << "no frame header";
    EXPECT_TRUE(frame->baseline);
    EXPECT_EQ(frame->components, 3);
    EXPECT_EQ(jpegOf(c.file).size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(Pages, PagePictureJpeg,
                         ::testing::Values(JpegCase{"lamp_circuits", "lamp-circuits.jpg", {488, 200}},
                                           JpegCase{"parallel_formulas", "parallel-formulas.jpg", {703, 63}}),
                         [](const auto &info) { return std::string(info.param.name); });

struct GifCase
{
    const char *name;
    const char *file;
    QSize size;
    int transparentIndex; // -1: none
};

class PagePictureGif : public ::testing::TestWithParam<GifCase>
{
};

TEST_P(PagePictureGif, HasAFullColourTableAndItsTransparentEntry)
{
    const GifCase &c = GetParam();
    const GifFacts gif = gifOf(c.file);
    EXPECT_EQ(gif.version, QStringLiteral("89a"));
    EXPECT_EQ(QSize(gif.width, gif.height), c.size);
    EXPECT_EQ(gif.palette.size(), 256);
    EXPECT_EQ(gif.transparentIndex, c.transparentIndex);
}

INSTANTIATE_TEST_SUITE_P(Pages, PagePictureGif,
                         ::testing::Values(GifCase{"title", "title.gif", {615, 84}, 2},
                                           GifCase{"series_formulas", "series-formulas.gif", {714, 42}, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

// --- The title -----------------------------------------------------------------------------------

class Title : public ::testing::Test
{
protected:
    void SetUp() override { gif = gifOf("title.gif"); }
    static bool isInk(QRgb pixel) { return (pixel | 0xff000000u) != titleKey; }
    QRect ink(QRect area) const { return inkBox(gif.pixels, area, isInk); }

    GifFacts gif;
};

TEST_F(Title, KeyIsEntryTwoAndNoOtherEntryHasItsColour)
{
    ASSERT_EQ(gif.palette.size(), 256);
    EXPECT_EQ(gif.palette[2] | 0xff000000u, titleKey);
    for (int i = 0; i < gif.palette.size(); ++i) {
        if (i != 2) {
            EXPECT_NE(gif.palette[i] | 0xff000000u, titleKey) << "entry " << i;
        }
    }
}

struct TitleLineCase
{
    const char *name;
    QRect band; // the rows the line is looked for in
    QRect ink;  // where its ink must lie, exactly
};

class TitleLine : public Title, public ::testing::WithParamInterface<TitleLineCase>
{
};

TEST_P(TitleLine, InkFillsItsBoxExactly)
{
    EXPECT_EQ(ink(GetParam().band), GetParam().ink);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TitleLine,
    ::testing::Values(TitleLineCase{"first", QRect(0, 0, 615, 45), QRect(QPoint(2, 1), QPoint(613, 34))},
                      TitleLineCase{"second", QRect(0, 45, 615, 39), QRect(QPoint(0, 55), QPoint(450, 82))}),
    [](const auto &info) { return std::string(info.param.name); });

// The first letter of the first line: the columns from 2 up to the first column without ink.
int capitalRightColumn(const GifFacts &gif)
{
    int x = 2;
    while (x < gif.width && !inkBox(gif.pixels, QRect(x + 1, 0, 1, 45), [](QRgb p) {
                                 return (p | 0xff000000u) != titleKey;
                             }).isEmpty())
        ++x;
    return x;
}

TEST_F(Title, CapitalPeIsTwentySevenRowsAndLowerCaseAboutTwentyOne)
{
    const int peRight = capitalRightColumn(gif);
    EXPECT_EQ(ink(QRect(QPoint(2, 0), QPoint(peRight, 44))), QRect(QPoint(2, 1), QPoint(peRight, 27)));
    // The "о" that follows the "П": lower case, standing on the capital's baseline.
    const QRect o = ink(QRect(QPoint(peRight + 3, 0), QPoint(peRight + 12, 44)));
    EXPECT_EQ(o.bottom(), 27);
    EXPECT_NEAR(o.height(), 21, 1);
    // The second line has no capital: its lower case stands 21 rows high.
    const QRect second = ink(QRect(QPoint(0, 45), QPoint(12, 83)));
    EXPECT_EQ(second.top(), 55);
    EXPECT_NEAR(second.height(), 21, 1);
}

TEST_F(Title, EveryLetterPixelIsBlueOrWhitishNeverBlendedTowardTheRed)
{
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x) {
            const QRgb p = gif.pixels.pixel(x, y);
            if (isInk(p)) {
                ASSERT_LE(qRed(p), qBlue(p)) << "at " << x << ", " << y;
            }
        }
}

TEST_F(Title, CapitalIsDarkestJustAboveTheMiddleAndPalestAtItsFoot)
{
    // The middle of the capital's left stem, one column at a time across its width.
    const int stem = 2 + 3;
    int darkestRow = 1;
    for (int y = 1; y <= 27; ++y)
        if (qGray(gif.pixels.pixel(stem, y)) < qGray(gif.pixels.pixel(stem, darkestRow)))
            darkestRow = y;
    EXPECT_GE(darkestRow, 9);
    EXPECT_LE(darkestRow, 14) << "the darkest blue lies just above the middle (row 14)";
    const QRgb darkest = gif.pixels.pixel(stem, darkestRow);
    EXPECT_LT(qRed(darkest), 0x30);
    EXPECT_GT(qBlue(darkest), 0x70);
    const QRgb top = gif.pixels.pixel(stem, 2);
    const QRgb belowMiddle = gif.pixels.pixel(stem, 18);
    const QRgb foot = gif.pixels.pixel(stem, 26);
    EXPECT_GT(qGray(top), qGray(darkest));
    EXPECT_GT(qGray(belowMiddle), qGray(top)) << "lighter below the middle than at the top";
    EXPECT_GT(qGray(foot), 0xc8) << "almost white at the foot";
}

// --- The formulas --------------------------------------------------------------------------------

struct FormulaCase
{
    const char *name;
    const char *file;
    int left, right; // first and last ink column
    int capitalsRow; // the baseline row the capitals stand on (-1: not checked, fractions)
    int top, bottom; // first and last ink row
    int tolerance;   // the JPEG's smoothing may move an edge by a pixel
};

QImage formulaPicture(const char *file)
{
    return QString::fromLatin1(file).endsWith(QLatin1String(".gif")) ? gifOf(file).pixels : jpegOf(file);
}

class Formula : public ::testing::TestWithParam<FormulaCase>
{
};

TEST_P(Formula, InkSpansItsColumnsAndStandsOnItsBaseline)
{
    const FormulaCase &c = GetParam();
    const QImage picture = formulaPicture(c.file);
    // Look a little to either side, clear of the neighbouring formulas.
    const QRect ink =
        inkBox(picture, QRect(QPoint(c.left - 15, 0), QPoint(c.right + 15, picture.height() - 1)), isDark);
    EXPECT_NEAR(ink.left(), c.left, c.tolerance);
    EXPECT_NEAR(ink.right(), c.right, c.tolerance);
    EXPECT_NEAR(ink.top(), c.top, c.tolerance);
    EXPECT_NEAR(ink.bottom(), c.bottom, c.tolerance);
    if (c.capitalsRow >= 0) {
        // The first letter is an italic capital with no subscript beside it.
        const QRect capital =
            inkBox(picture, QRect(QPoint(c.left, 0), QPoint(c.left + 8, picture.height() - 1)), isDark);
        EXPECT_NEAR(capital.bottom(), c.capitalsRow, c.tolerance);
        EXPECT_GE(capital.height(), 16);
        EXPECT_LE(capital.height(), 17 + c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Formula,
    ::testing::Values(FormulaCase{"series_current", "series-formulas.gif", 10, 153, 29, 13, 35, 0},
                      FormulaCase{"series_voltage", "series-formulas.gif", 190, 353, 29, 13, 35, 0},
                      FormulaCase{"series_resistance", "series-formulas.gif", 400, 701, 29, 13, 35, 0},
                      FormulaCase{"parallel_voltage", "parallel-formulas.jpg", 20, 181, 37, 21, 43, 1},
                      FormulaCase{"parallel_current", "parallel-formulas.jpg", 223, 365, 37, 21, 43, 1},
                      FormulaCase{"parallel_reciprocals", "parallel-formulas.jpg", 403, 697, -1, 10, 55, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SeriesFormulas, GroundIsMostlyFeWithOnlyGreyInkAndSpecks)
{
    const QImage picture = gifOf("series-formulas.gif").pixels;
    int ground = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y) & RGB_MASK;
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << "colour at " << x << ", " << y;
            ground += p == 0xfefefe;
        }
    EXPECT_GT(ground, picture.width() * picture.height() * 8 / 10);
}

// --- Near-white grounds --------------------------------------------------------------------------

// The ground of a JPEG picture, where nothing is drawn within `clearance` pixels: the compression's
// ripples beside dark and coloured edges are allowed to fade over that distance.
struct GroundCase
{
    const char *name;
    const char *file;
    int clearance;
    int faintest;     // of red, green and blue
    int minimumShare; // per cent of the picture that is such clear ground
};

class Ground : public ::testing::TestWithParam<GroundCase>
{
};

TEST_P(Ground, ClearOfTheDrawingIsNearWhite)
{
    const GroundCase &c = GetParam();
    const QImage picture = jpegOf(c.file);
    const int w = picture.width();
    const int h = picture.height();
    // Drawn pixels counted over rectangles through a summed-area table.
    std::vector<int> drawn(std::size_t((w + 1) * (h + 1)), 0);
    auto at = [w](int x, int y) { return std::size_t(y * (w + 1) + x); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = picture.pixel(x, y);
            const int isDrawn = std::min({qRed(p), qGreen(p), qBlue(p)}) < 235 ? 1 : 0;
            drawn[at(x + 1, y + 1)] = isDrawn + drawn[at(x, y + 1)] + drawn[at(x + 1, y)] - drawn[at(x, y)];
        }
    int clear = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - c.clearance), x1 = std::min(w, x + c.clearance + 1);
            const int y0 = std::max(0, y - c.clearance), y1 = std::min(h, y + c.clearance + 1);
            if (drawn[at(x1, y1)] - drawn[at(x0, y1)] - drawn[at(x1, y0)] + drawn[at(x0, y0)] > 0)
                continue;
            ++clear;
            const QRgb p = picture.pixel(x, y);
            ASSERT_GE(std::min({qRed(p), qGreen(p), qBlue(p)}), c.faintest) << "at " << x << ", " << y;
        }
    EXPECT_GE(clear * 100, w * h * c.minimumShare) << "too little ground to judge";
}

INSTANTIATE_TEST_SUITE_P(Pictures, Ground,
                         ::testing::Values(GroundCase{"lamp_circuits", "lamp-circuits.jpg", 12, 252, 30},
                                           GroundCase{"parallel_formulas", "parallel-formulas.jpg", 8, 249,
                                                      30}),
                         [](const auto &info) { return std::string(info.param.name); });

// --- The lamps -----------------------------------------------------------------------------------

// Where each bulb's glass is, and how it shines: the parallel circuit's outer bulbs burn inside a
// strong yellow glow, its middle one is dark and light blue; the series bulbs are pale blue-green.
struct BulbCase
{
    const char *name;
    QPoint glass; // inside the glass, below and right of the filament, clear of the highlight
    QPoint glow;  // just outside the glass, left of it
    bool strongGlow;
    bool lightBlue;
};

class Bulb : public ::testing::TestWithParam<BulbCase>
{
};

TEST_P(Bulb, ShinesAsItsCircuitLetsIt)
{
    const BulbCase &c = GetParam();
    const QImage picture = jpegOf("lamp-circuits.jpg");
    const QRgb glass = picture.pixel(c.glass);
    const QRgb glow = picture.pixel(c.glow);
    if (c.strongGlow) {
        EXPECT_LT(qBlue(glow) + 60, qRed(glow)) << "yellow around the bulb";
        EXPECT_LT(qBlue(glass) + 40, qGreen(glass)) << "yellow-green glass";
    } else {
        EXPECT_GE(qBlue(glow) + 40, qRed(glow)) << "no strong glow";
    }
    if (c.lightBlue) {
        EXPECT_GT(qBlue(glass), qRed(glass) + 20) << "light blue glass";
    }
}

INSTANTIATE_TEST_SUITE_P(Lamps, Bulb,
                         ::testing::Values(BulbCase{"series_first", {87, 62}, {66, 58}, false, false},
                                           BulbCase{"series_third", {185, 135}, {164, 131}, false, false},
                                           BulbCase{"parallel_first", {324, 57}, {303, 53}, true, false},
                                           BulbCase{"parallel_middle", {392, 87}, {371, 83}, false, true},
                                           BulbCase{"parallel_third", {452, 122}, {431, 118}, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
