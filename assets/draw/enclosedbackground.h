#pragma once

#include <QImage>
#include <QRgb>

// Paints `fill` over every pixel of the key colour that the picture's border cannot reach through
// key-coloured pixels. Such pockets (between a rheostat's rod and rail, inside a lead's bend) would
// show the page through them anyway; painting them in the page's own white looks the same there and
// keeps the key colour to the one background around the artwork.
void fillEnclosedBackground(QImage &picture, QRgb key, QRgb fill);
