#include "platform/picture.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyOut, LeavesExactlyTheKeyColourUnpainted)
{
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
    const platform::Picture picture = platform::Picture::decode(QByteArray("GIF89a\x01"), &error);
    EXPECT_TRUE(picture.isNull());
    EXPECT_FALSE(error.isEmpty());
    const platform::Picture none = platform::Picture::decode(QByteArray("hello"), &error);
    EXPECT_TRUE(none.isNull());
}

} // namespace
