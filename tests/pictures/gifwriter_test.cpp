// The GIF writer: whatever the picture, the transparent entry is exactly where the key colour was, and
// nowhere else.

#include "gifinspect.h"
#include "gifwriter.h"
#include "support/namedrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namedrows::PrintTo;

// The alpha byte is 0xff here, so colours are compared under RGB_MASK and only red, green and blue
// count.
const QRgb key = qRgb(0x22, 0xb2, 0x4e);

// A disc of smooth shading (far more than 256 colours) on the key colour, so the quantiser has work.
QImage shadedDiscOnKey(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(key);
    // The margin of 2 leaves a border of key pixels on every side. At size 120 the radius is 58,
    // and rows 0 and 1, whose centres lie 59.5 and 58.5 above the middle, stay wholly key.
    const double r = size / 2.0 - 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x - size / 2.0 + 0.5;
            const double dy = y - size / 2.0 + 0.5;
            // Red starts at 40, above the key's 0x22 (34), so no shaded pixel can equal the key.
            // The three channels stay below 240, 250 and 240, so none overflows its byte.
            if (dx * dx + dy * dy <= r * r)
                image.setPixel(
                    x, y, qRgb(40 + (x * 200) / size, 60 + (y * 190) / size, 120 + ((x + y) * 60) / size));
        }
    return image;
}

QImage fewColoursOnKey()
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(key);
    // Eight pixels of row 4 alternate dark and white, which with the key makes three colours in
    // all.
    for (int x = 4; x < 12; ++x)
        image.setPixel(x, 4, x % 2 ? qRgb(255, 255, 255) : qRgb(0x10, 0x20, 0x30));
    return image;
}

// The picture is held as a function, so it is drawn when its test runs. A lambda fits here only
// while it captures nothing.
struct WriterCase
{
    const char *name;
    QImage (*draw)();
    int transparentIndex;
};

class GifWriter : public ::testing::TestWithParam<WriterCase>
{
};

TEST_P(GifWriter, KeyPixelsAndOnlyThemUseTheTransparentEntry)
{
    const WriterCase &c = GetParam();
    const QImage image = c.draw();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.gif"));
    GifOptions options;
    options.transparentColor = key;
    options.transparentIndex = c.transparentIndex;
    QString error;
    ASSERT_TRUE(writeGif(path, image, options, &error)) << error.toStdString();

    const auto gif = inspectGif(path, &error);
    ASSERT_TRUE(gif) << error.toStdString();
    EXPECT_EQ(gif->version, QStringLiteral("89a"));
    ASSERT_EQ(gif->transparentIndex, c.transparentIndex);
    // For an index beyond the table value() gives 0, which is not the key, so a table that is too
    // short fails here instead of being read out of range.
    EXPECT_EQ(gif->palette.value(c.transparentIndex) & RGB_MASK, key & RGB_MASK);
    for (int i = 0; i < gif->palette.size(); ++i) {
        if (i != c.transparentIndex) {
            EXPECT_NE(gif->palette[i] & RGB_MASK, key & RGB_MASK) << "entry " << i;
        }
    }
    // Both mistakes count: a key pixel written with another entry, and a drawn pixel written with
    // the transparent one. The sum gives one failure with a total, not one for each pixel.
    int misplaced = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool isKey = (image.pixel(x, y) & RGB_MASK) == (key & RGB_MASK);
            const bool written = gif->indices.pixelIndex(x, y) == c.transparentIndex;
            misplaced += isKey != written;
        }
    EXPECT_EQ(misplaced, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GifWriter,
    ::testing::Values(WriterCase{"few_colours_kept_exactly", fewColoursOnKey, 0},
                      WriterCase{"few_colours_key_at_entry_2", fewColoursOnKey, 2},
                      WriterCase{"quantised", [] { return shadedDiscOnKey(120); }, 0},
                      WriterCase{"quantised_key_at_entry_2", [] { return shadedDiscOnKey(120); }, 2},
                      WriterCase{"quantised_small", [] { return shadedDiscOnKey(40); }, 0},
                      WriterCase{"quantised_large", [] { return shadedDiscOnKey(300); }, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The check reads final colours, not indices, so the band may sit at any entry, but a near match
// from the quantiser fails.
TEST(GifWriterExactColours, ShadedPictureKeepsTheColoursAskedFor)
{
    QImage image = shadedDiscOnKey(120);
    const QRgb band = qRgb(0xfe, 0xa2, 0x02);
    // The band runs from edge to edge, replacing key pixels at both ends of row 60 as well as the
    // shading between.
    for (int x = 0; x < 120; ++x)
        image.setPixel(x, 60, band);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.gif"));
    GifOptions options;
    options.transparentColor = key;
    options.exactColors = {band};
    QString error;
    ASSERT_TRUE(writeGif(path, image, options, &error)) << error.toStdString();
    const auto gif = inspectGif(path, &error);
    ASSERT_TRUE(gif) << error.toStdString();
    for (int x = 0; x < 120; ++x)
        EXPECT_EQ(gif->pixels.pixel(x, 60) & RGB_MASK, band & RGB_MASK) << x;
}

} // namespace
