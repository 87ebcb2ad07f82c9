#pragma once

#include <QColor>
#include <QImage>
#include <QRgb>

#include <optional>

// Helpers shared by the drawings.

// A transparent ARGB canvas to draw antialiased artwork on.
QImage artCanvas(int width, int height);

// Flattens antialiased artwork for a colour-keyed picture: fully transparent pixels become `key`,
// every other pixel is blended over `edge` (white, or whatever the picture will lie on), so that no
// edge pixel is ever blended toward the key colour.
QImage flattenOnKey(const QImage &art, QRgb key, QColor edge = Qt::white);

// Flattens artwork onto an opaque ground.
QImage flattenOn(const QImage &art, QColor ground);

// Stand-in while a picture has no drawing yet: its size, its key background, a framed box.
QImage placeholderPicture(int width, int height, std::optional<QRgb> key, QColor ink, const char *label);
