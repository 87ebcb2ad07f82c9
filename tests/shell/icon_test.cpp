// The application icon: 32 x 32 in 16 colours with a transparency mask, the same picture in the PNG
// that Qt shows and in the ICO that a Windows build carries as MAINICON; and the desktop entry's icon in
// full colour at each size of the hicolor theme; and the window's icon, which holds them all.

#include "applicationicon.h"
#include "support/namedrows.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namedrows::PrintTo;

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

// The pixel facts of the symbol at each size: a ring of blue around a white face, the red letter on the
// face, the two leads on the centre rows from the edges, and nothing outside.
struct ThemeIconCase
{
    const char *name;
    int size;
};

class ThemeIcon : public testing::TestWithParam<ThemeIconCase>
{
};

bool isBlue(QRgb p)
{
    return qAlpha(p) == 255 && qBlue(p) > 2 * qRed(p) && qBlue(p) > 2 * qGreen(p) && qBlue(p) > 60;
}
bool isRed(QRgb p)
{
    return qAlpha(p) == 255 && qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p) && qRed(p) > 100;
}
bool isDark(QRgb p)
{
    return qAlpha(p) == 255 && qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80;
}

TEST_P(ThemeIcon, IsTheAmmeterSymbolAtItsOwnSize)
{
    const int size = GetParam().size;
    const QString path =
        sourceFile("assets/icon/hicolor/") + QStringLiteral("%1x%1/apps/org.labwork.Labwork.png").arg(size);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull()) << path.toStdString();
    ASSERT_EQ(icon.size(), QSize(size, size));
    const int middle = size / 2;

    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
    // The leads: the two centre rows are dark from the left and right edges; the rows just outside
    // them, clear of the ring, are transparent.
    for (const int x : {0, size - 1}) {
        EXPECT_TRUE(isDark(icon.pixel(x, middle - 1)) && isDark(icon.pixel(x, middle))) << "lead at x " << x;
        EXPECT_EQ(qAlpha(icon.pixel(x, middle - 1 - std::max(1, size / 16))), 0)
            << "above the lead at x " << x;
    }
    // Down the vertical centre line: transparent, then the ring, the face with the letter, the ring.
    bool ringAbove = false, ringBelow = false, letter = false;
    for (int y = 0; y < size; ++y) {
        const QRgb p = icon.pixel(middle, y);
        if (isBlue(p))
            (y < middle ? ringAbove : ringBelow) = true;
        letter |= isRed(p);
    }
    EXPECT_TRUE(ringAbove) << "no blue ring above the face";
    EXPECT_TRUE(ringBelow) << "no blue ring below the face";
    EXPECT_TRUE(letter) << "no red letter on the centre line";
    EXPECT_EQ(qAlpha(icon.pixel(middle, 0)), 0);
    // White shows between the ring and the letter on the face.
    bool white = false;
    for (int y = size / 5; y < middle; ++y)
        white |= icon.pixel(middle, y) == qRgba(255, 255, 255, 255);
    EXPECT_TRUE(white) << "no white face above the letter";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIcon,
                         testing::Values(ThemeIconCase{"Px16", 16}, ThemeIconCase{"Px22", 22},
                                         ThemeIconCase{"Px24", 24}, ThemeIconCase{"Px32", 32},
                                         ThemeIconCase{"Px48", 48}, ThemeIconCase{"Px64", 64},
                                         ThemeIconCase{"Px128", 128}, ThemeIconCase{"Px256", 256}),
                         [](const testing::TestParamInfo<ThemeIconCase> &info) { return info.param.name; });

// The window's icon gives a desktop the drawing of the size it asks for, unscaled, up to 64 px: 32 px is
// the 16-colour MAINICON picture, every other size the desktop entry's icon of that size.
struct WindowIconCase
{
    const char *name;
    int size;
    const char *file;
};

class WindowIcon : public testing::TestWithParam<WindowIconCase>
{
};

TEST_P(WindowIcon, ShowsTheDrawingOfItsSize)
{
    const WindowIconCase &row = GetParam();
    // A pixmap keeps its pixels premultiplied: so are both sides here, alike to the last bit.
    const QImage expected = QImage(sourceFile(row.file)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(expected.isNull()) << row.file;
    const QImage shown = assets::applicationIcon()
                             .pixmap(QSize(row.size, row.size))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown, expected);
}

TEST(WindowIcon, HoldsEachHicolorSizeUpTo64Px)
{
    QList<QSize> sizes = assets::applicationIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> expected{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    EXPECT_EQ(sizes, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowIcon,
    testing::Values(WindowIconCase{"Px16", 16, "assets/icon/hicolor/16x16/apps/org.labwork.Labwork.png"},
                    WindowIconCase{"Px22", 22, "assets/icon/hicolor/22x22/apps/org.labwork.Labwork.png"},
                    WindowIconCase{"Px24", 24, "assets/icon/hicolor/24x24/apps/org.labwork.Labwork.png"},
                    WindowIconCase{"Px32", 32, "assets/icon/labwork.png"},
                    WindowIconCase{"Px48", 48, "assets/icon/hicolor/48x48/apps/org.labwork.Labwork.png"},
                    WindowIconCase{"Px64", 64, "assets/icon/hicolor/64x64/apps/org.labwork.Labwork.png"}),
    [](const testing::TestParamInfo<WindowIconCase> &info) { return info.param.name; });

} // namespace
