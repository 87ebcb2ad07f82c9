#include "picture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(KeyOut, LeavesExactlyTheKeyColourUnpainted)
{
    // RGB32 pixels read back with alpha 255, so the pixels that keep their colour can be compared
    // whole with the source, alpha included.
    QImage image(4, 1, QImage::Format_RGB32);
    const QRgb key = qRgb(0x22, 0xb2, 0x4e);
    image.setPixel(0, 0, key);
    image.setPixel(1, 0, qRgb(0x23, 0xb2, 0x4e)); // one component off
    image.setPixel(2, 0, qRgb(0x22, 0xb2, 0x4f));
    image.setPixel(3, 0, qRgb(0xff, 0xff, 0xff));
    const QImage keyed = platform::keyOut(image, key);
    EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
    for (int x = 1; x < 4; ++x) {
        EXPECT_EQ(qAlpha(keyed.pixel(x, 0)), 255) << x;
        EXPECT_EQ(keyed.pixel(x, 0), image.pixel(x, 0)) << x;
    }
}

TEST(PictureDecode, RejectsDataThatIsNoPicture)
{
    QString error;
    // Only the GIF signature and one more byte, so the data ends before a screen size can be read;
    // the second input has no GIF signature at all.
    const platform::Picture picture = platform::Picture::decode(QByteArray("GIF89a\x01"), &error);
    EXPECT_TRUE(picture.isNull());
    EXPECT_FALSE(error.isEmpty());
    const platform::Picture none = platform::Picture::decode(QByteArray("hello"), &error);
    EXPECT_TRUE(none.isNull());
}

} // namespace

#include <QTemporaryDir>

#include <gif_lib.h>

namespace {

// A 4 × 1 GIF: entries 0 (the transparent one) and 2 share the key's RGB, entry 1 is one off.
QByteArray gifWithTwoKeyEntries(const QString &path)
{
    GifColorType colours[4] = {{0x22, 0xb2, 0x4e}, {0x22, 0xb2, 0x4f}, {0x22, 0xb2, 0x4e}, {0, 0, 0}};
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    // The version goes out with the screen descriptor, so it is set first; the graphics control
    // extension belongs to GIF89.
    EGifSetGifVersion(gif, true);
    ColorMapObject *map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, 4, 1, 8, 0, map);
    GraphicsControlBlock control{};
    // Index 0 is a real transparent entry here; giflib marks "none" with -1.
    control.TransparentColor = 0;
    GifByteType extension[4];
    // The extension applies to the image that follows it, so it has to be written before the image
    // descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(EGifGCBToExtension(&control, extension)), extension);
    EGifPutImageDesc(gif, 0, 0, 4, 1, false, nullptr);
    GifPixelType line[4] = {0, 1, 2, 3};
    EGifPutLine(gif, line, 4);
    // Closing writes the trailer and flushes the file, so it must come before the read below.
    // giflib made its own copy of the colour map, which leaves this one to be freed here.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(PictureDecode, GifKeyComparesColoursNotPaletteEntries)
{
    QTemporaryDir dir;
    QString error;
    const platform::Picture picture =
        platform::Picture::decode(gifWithTwoKeyEntries(dir.filePath(QStringLiteral("k.gif"))), &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    ASSERT_TRUE(picture.transparentColor());
    // The mask drops alpha, so only the colour itself is compared.
    EXPECT_EQ(*picture.transparentColor() & RGB_MASK, qRgb(0x22, 0xb2, 0x4e) & RGB_MASK);
    const QImage &keyed = picture.keyed();
    EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0) << "the transparent entry";
    EXPECT_EQ(qAlpha(keyed.pixel(1, 0)), 255) << "one component off the key";
    // Pixel 2 uses entry 2, not the transparent entry 0; it is clear only because both entries
    // hold the same RGB.
    EXPECT_EQ(qAlpha(keyed.pixel(2, 0)), 0) << "another entry of the key's colour";
    EXPECT_EQ(qAlpha(keyed.pixel(3, 0)), 255);
    // The opaque form gives every pixel its own colour back.
    const QImage opaque = picture.image();
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(0x22, 0xb2, 0x4e));
    EXPECT_EQ(opaque.pixel(1, 0), qRgb(0x22, 0xb2, 0x4f));
    EXPECT_EQ(opaque.pixel(3, 0), qRgb(0, 0, 0));
}

// A 1 × 10 interlaced GIF whose row y has palette entry y (entries 0-9 of 16, grey levels 20 apart):
// its lines go into the file in the four passes' order, 0 8 | 4 | 2 6 | 1 3 5 7 9.
QByteArray interlacedGif(const QString &path)
{
    GifColorType colours[16] = {};
    // Giflib wants a power of two entries, hence 16 for 10 rows. From entry 13 the greys wrap (260
    // becomes 4), but rows 0 to 9 use only the distinct values 0 to 180.
    for (int i = 0; i < 16; ++i)
        colours[i] = {GifByteType(20 * i), GifByteType(20 * i), GifByteType(20 * i)};
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    EGifSetGifVersion(gif, true);
    ColorMapObject *map = GifMakeMapObject(16, colours);
    EGifPutScreenDesc(gif, 1, 10, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, 1, 10, true, nullptr);
    // giflib writes lines in the order given, even for an interlaced image. A decoder that kept
    // file order would put entry 8 in row 1 and read 160 there instead of 20.
    for (const int row : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}) {
        GifPixelType pixel = GifPixelType(row);
        EGifPutLine(gif, &pixel, 1);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(PictureDecode, InterlacedGifLinesGoToTheirRows)
{
    QTemporaryDir dir;
    QString error;
    const platform::Picture picture =
        platform::Picture::decode(interlacedGif(dir.filePath(QStringLiteral("i.gif"))), &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    const QImage image = picture.image();
    ASSERT_EQ(image.size(), QSize(1, 10));
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(qRed(image.pixel(0, y)), 20 * y) << "row " << y;
}

// A picture is read in full when it is made, although it keeps its data and not its pixels: data that
// breaks off in the middle of its pixels is refused then, not when a control first shows it.
TEST(PictureDecode, RefusesAGifThatBreaksOffInItsPixels)
{
    // The variable must name the source root; without it the path starts at /assets and the open
    // assertion fails, printing that path.
    QFile file(qEnvironmentVariable("LABWORK_SOURCE_DIR") +
               QStringLiteral("/assets/pictures/wiring-series.gif"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray whole = file.readAll();
    QString error;
    // The whole file must decode first, so that the later refusal can be put down to the cut
    // alone.
    const platform::Picture picture = platform::Picture::decode(whole, &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    EXPECT_EQ(picture.size(), QSize(954, 458));
    EXPECT_EQ(picture.keyed().size(), QSize(954, 458));

    const platform::Picture broken = platform::Picture::decode(whole.left(whole.size() / 2), &error);
    EXPECT_TRUE(broken.isNull());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

namespace {

// A picture shown in the window's first frame keeps the pixels it was read into: they are those that
// reading it again gives, in both forms, and every call hands out the same pixels, not a new reading.
class KeptPixels : public ::testing::TestWithParam<const char *>
{
};

TEST_P(KeptPixels, AreThePixelsOfAReadingAgain)
{
    QFile file(qEnvironmentVariable("LABWORK_SOURCE_DIR") + QStringLiteral("/assets/pictures/") +
               QLatin1String(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray data = file.readAll();
    QString error;
    const platform::Picture dropped = platform::Picture::decode(data, &error);
    const platform::Picture kept = platform::Picture::decode(data, &error, platform::Picture::Pixels::Kept);
    ASSERT_FALSE(kept.isNull()) << error.toStdString();
    EXPECT_EQ(kept.size(), dropped.size());
    EXPECT_EQ(kept.transparentColor(), dropped.transparentColor());
    EXPECT_EQ(kept.keyed(), dropped.keyed());
    EXPECT_EQ(kept.image(), dropped.image());
    EXPECT_EQ(kept.keyed().constBits(), kept.keyed().constBits());
}

INSTANTIATE_TEST_SUITE_P(FirstFrame, KeptPixels, ::testing::Values("title.gif", "lamp-circuits.jpg"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return info.param[0] == 't' ? std::string("TitleGif") : std::string("LampJpeg");
                         });

} // namespace
