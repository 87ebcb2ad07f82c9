// Every committed picture: its format, size, colour table and transparent entry as the program expects
// them, and a transparent colour that fills exactly the background.

#include "gifinspect.h"

#include "picturefiles.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace assets {

// A failed row names its file.
void PrintTo(const PictureFile &file, std::ostream *os)
{
    *os << file.file;
}

} // namespace assets

namespace {

using assets::PictureFile;

// Test names may hold only letters, digits and underscores, so "title.gif" becomes "title_gif".
// Two files whose names differ only in punctuation would give the same name, which GoogleTest
// rejects.
std::string nameOf(const ::testing::TestParamInfo<PictureFile> &info)
{
    std::string name = info.param.file;
    // The cast matters where char is signed: std::isalnum is undefined for negative values other
    // than EOF.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class PictureFormat : public ::testing::TestWithParam<PictureFile>
{
};

// The file's extension picks the branch. A name ending in .jpg is checked as a JPEG and returns
// early; whatever else is in the table must pass as a GIF.
TEST_P(PictureFormat, HasItsSizeAndFormat)
{
    const PictureFile &file = GetParam();
    const QString path = pictureFilePath(file.file);
    if (QString::fromLatin1(file.file).endsWith(QLatin1String(".jpg"))) {
        // An unreadable picture yields an invalid size, which then fails the comparison.
        QImageReader reader(path, "jpeg");
        EXPECT_EQ(reader.size(), file.size);
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_TRUE(bytes.startsWith("\xff\xd8")) << "not a JPEG";
        // Inside JPEG scan data a 0xff byte is followed by 0x00 or a restart marker, so the
        // compressed pixels cannot produce either of these frame markers by chance.
        EXPECT_TRUE(bytes.contains("\xff\xc0")) << "no baseline frame header";
        EXPECT_FALSE(bytes.contains("\xff\xc2")) << "progressive";
        return;
    }
    QString error;
    const auto gif = inspectGif(path, &error);
    ASSERT_TRUE(gif) << error.toStdString();
    EXPECT_EQ(gif->version, QStringLiteral("89a"));
    EXPECT_EQ(QSize(gif->width, gif->height), file.size);
    EXPECT_EQ(gif->imageCount, 1);
    EXPECT_TRUE(gif->fullSize);
    EXPECT_FALSE(gif->interlaced);
    EXPECT_TRUE(gif->hasGlobalPalette);
    EXPECT_FALSE(gif->hasLocalPalette);
    EXPECT_LE(gif->palette.size(), 256);
    if (file.transparentColor) {
        ASSERT_EQ(gif->transparentIndex, file.transparentIndex);
        // This comparison is unmasked, so the alpha bytes must agree too, unlike the colour checks
        // in the other tests.
        EXPECT_EQ(gif->palette.value(file.transparentIndex), *file.transparentColor);
    } else {
        EXPECT_EQ(gif->transparentIndex, -1) << "an opaque picture sets no transparency flag";
    }
}

TEST_P(PictureFormat, TransparentColourFillsExactlyTheBackground)
{
    const PictureFile &file = GetParam();
    // The skip must come before the optional colour is dereferenced below.
    if (!file.transparentColor)
        GTEST_SKIP() << "opaque picture";
    QString error;
    const auto gif = inspectGif(pictureFilePath(file.file), &error);
    ASSERT_TRUE(gif) << error.toStdString();
    const QRgb key = *file.transparentColor & RGB_MASK;
    // A GIF has one transparent index, so a second entry of the same colour would be drawn opaque
    // although it looks like the key. Ruling out repeats also lets a pixel's colour stand for its
    // entry in the corner check.
    for (int i = 0; i < gif->palette.size(); ++i) {
        if (i != file.transparentIndex) {
            EXPECT_NE(gif->palette[i] & RGB_MASK, key)
                << "palette entry " << i << " repeats the transparent colour";
        }
    }

    // The top corners lie outside every drawing, so a background written in another colour shows there.
    for (const QPoint corner : {QPoint(0, 0), QPoint(gif->pixels.width() - 1, 0)}) {
        EXPECT_EQ(gif->pixels.pixel(corner) & RGB_MASK, key)
            << "corner (" << corner.x() << ", " << corner.y() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(All, PictureFormat, ::testing::ValuesIn(assets::pictureFiles), nameOf);

// Background that the artwork encloses, out of reach of the picture's border, is background all the
// same: it keeps the transparent colour, so that whatever lies beneath shows through it (R1's plank
// through R2's lead bends as R2 passes over it), and is never painted in a stand-in colour.
struct EnclosedPocket
{
    // Serves as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    assets::PictureId picture;
    QPoint at;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EnclosedPocket.
void PrintTo(const EnclosedPocket &pocket, std::ostream *os)
{
    *os << pocket.name;
}

// Each point is in the picture's own pixels, counted from its top left corner. If artwork moves,
// its point must move with it: the test fails both when the point lands on paint and when it lands
// on background open to the border.
const EnclosedPocket enclosedPockets[] = {
    {"ResistorR1LeftLeadBend", assets::PictureId::ResistorR1, {42, 34}},
    {"ResistorR1RightLeadBend", assets::PictureId::ResistorR1, {181, 36}},
    {"ResistorR2LeftLeadBend", assets::PictureId::ResistorR2, {42, 34}},
    {"ResistorR2RightLeadBend", assets::PictureId::ResistorR2, {181, 36}},
    {"RheostatBetweenRodAndWindingLeftOfTheSlider", assets::PictureId::Rheostat, {60, 15}},
    {"RheostatBetweenRodAndWindingRightOfTheSlider", assets::PictureId::Rheostat, {120, 15}},
    {"RheostatBetweenWindingAndRail", assets::PictureId::Rheostat, {99, 50}},
    {"KeyOpenBelowTheLeftBareWire", assets::PictureId::KeyOpen, {17, 89}},
    {"KeyClosedBelowTheLeftBareWire", assets::PictureId::KeyClosed, {17, 89}},
    {"OneResistorWiringJ1CoilLoop", assets::PictureId::WiringOneResistor, {34, 390}},
    {"SeriesWiringJ1CoilLoop", assets::PictureId::WiringSeries, {34, 390}},
    {"ParallelWiringJ1CoilLoop", assets::PictureId::WiringParallel, {34, 390}},
};

class EnclosedBackground : public ::testing::TestWithParam<EnclosedPocket>
{
};

// Works in two steps: the pixel must have the key colour, then a flood fill from the border must
// fail to reach it. The second step keeps a row from passing on ordinary outer background.
TEST_P(EnclosedBackground, KeepsTheTransparentColour)
{
    const EnclosedPocket &pocket = GetParam();
    const PictureFile &file = assets::pictureFile(pocket.picture);
    QString error;
    const auto gif = inspectGif(pictureFilePath(file.file), &error);
    ASSERT_TRUE(gif) << error.toStdString();
    ASSERT_TRUE(file.transparentColor);
    const QRgb key = *file.transparentColor & RGB_MASK;
    const QImage &pixels = gif->pixels;
    EXPECT_EQ(pixels.pixel(pocket.at) & RGB_MASK, key)
        << file.file << " paints its pocket at (" << pocket.at.x() << ", " << pocket.at.y() << ")";

    // The row names a pocket only while the border cannot reach it through key-coloured pixels.
    const int w = pixels.width();
    const int h = pixels.height();
    // One flag per pixel, stored row by row, so (x, y) is at y * w + x; in a picture 200 wide,
    // (42, 34) would be at 6842.
    std::vector<char> reached(size_t(w) * size_t(h), 0);
    std::vector<QPoint> todo;
    // The bounds are tested first, so the index and the pixel read are valid. A pixel is flagged
    // as it is pushed, so it enters the list at most once and the fill must end.
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[size_t(y) * w + x] ||
            (pixels.pixel(x, y) & RGB_MASK) != key)
            return;
        reached[size_t(y) * w + x] = 1;
        todo.emplace_back(x, y);
    };
    // The fill starts from the key-coloured pixels of all four edges. Corners are visited twice,
    // but the flag stops a second push.
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    // An explicit list avoids deep recursion on large backgrounds. Only the four side neighbours
    // are followed, so key pixels that touch just at a corner do not open a pocket.
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }
    // A pocket painted in another colour is never flagged, so it passes here and is reported only
    // by the colour check above.
    EXPECT_FALSE(reached[size_t(pocket.at.y()) * w + pocket.at.x()])
        << "(" << pocket.at.x() << ", " << pocket.at.y() << ") is open to the border: no pocket there";
}

INSTANTIATE_TEST_SUITE_P(Pictures, EnclosedBackground, ::testing::ValuesIn(enclosedPockets),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
