#pragma once

#include <QImage>
#include <QString>
#include <QVector>

#include <optional>

// What a GIF file says about itself, read straight from the file with giflib, so that the tests see the
// bytes the program embeds rather than what a decoder makes of them.
struct GifFacts
{
    QString version; // "87a" or "89a"
    int width = 0;
    int height = 0;
    int imageCount = 0;
    bool interlaced = false;
    bool fullSize = false; // the one image covers the whole logical screen
    bool hasGlobalPalette = false;
    bool hasLocalPalette = false;
    QVector<QRgb> palette; // the global colour table
    int transparentIndex = -1;
    QImage indices; // Format_Indexed8: the palette index of every pixel
    QImage pixels;  // RGB32, every pixel in its palette colour (the transparent one too)
};

std::optional<GifFacts> inspectGif(const QString &path, QString *error);

// The committed picture file of that name, under assets/pictures.
QString pictureFilePath(const char *file);
