// Every committed picture: its format, size, colour table and transparent entry as the program expects
// them, and a transparent colour that fills exactly the background.

#include "gifinspect.h"

#include "assets/picturefiles.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <queue>

namespace {

using assets::PictureFile;

std::string nameOf(const ::testing::TestParamInfo<PictureFile> &info)
{
    std::string name = info.param.file;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class PictureFormat : public ::testing::TestWithParam<PictureFile>
{
};

TEST_P(PictureFormat, HasItsSizeAndFormat)
{
    const PictureFile &file = GetParam();
    const QString path = pictureFilePath(file.file);
    if (QString::fromLatin1(file.file).endsWith(QLatin1String(".jpg"))) {
        QImageReader reader(path, "jpeg");
        EXPECT_EQ(reader.size(), file.size);
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_TRUE(bytes.startsWith("\xff\xd8")) << "not a JPEG";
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
        EXPECT_EQ(gif->palette.value(file.transparentIndex), *file.transparentColor);
    } else {
        EXPECT_EQ(gif->transparentIndex, -1) << "an opaque picture sets no transparency flag";
    }
}

TEST_P(PictureFormat, TransparentColourFillsExactlyTheBackground)
{
    const PictureFile &file = GetParam();
    if (!file.transparentColor)
        GTEST_SKIP() << "opaque picture";
    QString error;
    const auto gif = inspectGif(pictureFilePath(file.file), &error);
    ASSERT_TRUE(gif) << error.toStdString();
    const QRgb key = *file.transparentColor & RGB_MASK;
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

    // Every key-coloured pixel must be reachable from the border through key-coloured pixels: a hole
    // inside the artwork would let the page show through it.
    const QImage &pixels = gif->pixels;
    const int w = pixels.width();
    const int h = pixels.height();
    std::vector<char> reached(size_t(w) * size_t(h), 0);
    std::queue<QPoint> todo;
    auto isKey = [&](int x, int y) { return (pixels.pixel(x, y) & RGB_MASK) == key; };
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[size_t(y) * w + x] || !isKey(x, y))
            return;
        reached[size_t(y) * w + x] = 1;
        todo.push(QPoint(x, y));
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop();
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }
    // What is left are enclosed pockets. Letters have counters (the inside of an "о"), which are
    // background too; anything larger than a counter is a hole in the artwork.
    const bool lettering = QLatin1String(file.file) == QLatin1String("title.gif");
    const int largestCounter = lettering ? 150 : 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!isKey(x, y) || reached[size_t(y) * w + x])
                continue;
            const size_t before = size_t(std::count(reached.begin(), reached.end(), 1));
            visit(x, y);
            while (!todo.empty()) {
                const QPoint p = todo.front();
                todo.pop();
                visit(p.x() + 1, p.y());
                visit(p.x() - 1, p.y());
                visit(p.x(), p.y() + 1);
                visit(p.x(), p.y() - 1);
            }
            const int area = int(size_t(std::count(reached.begin(), reached.end(), 1)) - before);
            EXPECT_LE(area, largestCounter)
                << "a pocket of " << area << " key-coloured pixels cut off from the "
                << "background at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, PictureFormat, ::testing::ValuesIn(assets::pictureFiles), nameOf);

} // namespace
