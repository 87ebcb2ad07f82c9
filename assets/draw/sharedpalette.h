#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

// Reduces a family of keyed pictures (the two key pictures, the two resistors) to one palette of at
// most 255 colours plus the key, mapping every colour to its nearest entry without dithering. Two
// pictures that agree on a pixel before still agree on it afterwards, so parts the family shares stay
// identical to the pixel, and the GIF writer then keeps every colour exactly. `exactColors` survive
// unchanged; the key stays on the background only.
std::vector<QImage> quantiseTogether(const std::vector<QImage> &pictures, QRgb key,
                                     const std::vector<QRgb> &exactColors);
