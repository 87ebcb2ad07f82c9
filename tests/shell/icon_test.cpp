// The application icon: 32 x 32 in 16 colours with a transparency mask, the same picture in the PNG
// that Qt shows and in the ICO that a Windows build carries as MAINICON.

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <set>

namespace {

QString sourceFile(const char *relative)
{
    return qEnvironmentVariable("LABWORK_SOURCE_DIR") + QLatin1Char('/') + QLatin1String(relative);
}

TEST(ApplicationIcon, EmbeddedPictureIs32x32InAtMost16ColoursWithTransparency)
{
    const QImage icon(QStringLiteral(":/icon/labwork.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    std::set<QRgb> colours;
    int transparent = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 0)
                ++transparent;
            else {
                EXPECT_EQ(qAlpha(pixel), 255) << "the mask is one bit: " << x << "," << y;
                colours.insert(pixel);
            }
        }
    }
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GT(transparent, 0);
}

TEST(ApplicationIcon, IcoHoldsOne4BitImageWithItsMaskOf744Bytes)
{
    QFile file(sourceFile("assets/icon/labwork.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray data = file.readAll();
    ASSERT_EQ(data.size(), 22 + 744);
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 2), 1) << "icon type";
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 4), 1) << "one image";
    EXPECT_EQ(bytes[6], 32);
    EXPECT_EQ(bytes[7], 32);
    EXPECT_EQ(bytes[8], 16) << "colours";
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 12), 4) << "bits per pixel";
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 14), 744u);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 18), 22u);
}

TEST(ApplicationIcon, IcoAndPngShowTheSamePicture)
{
    const QImage png = QImage(sourceFile("assets/icon/labwork.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage ico =
        QImage(sourceFile("assets/icon/labwork.ico"), "ICO").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(png.isNull());
    ASSERT_FALSE(ico.isNull()) << "Qt's ICO reader";
    ASSERT_EQ(ico.size(), png.size());
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const QRgb a = png.pixel(x, y);
            const QRgb b = ico.pixel(x, y);
            if (qAlpha(a) == 0 || qAlpha(b) == 0)
                EXPECT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
            else
                EXPECT_EQ(a, b) << x << "," << y;
        }
    }
}

} // namespace
