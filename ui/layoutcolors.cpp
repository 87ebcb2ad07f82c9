/*
 * Keeps a text colour or swaps it for a fallback, by the contrast ratio of two luminances weighted
 * from linearised channels.
 */
#include "layoutcolors.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// WCAG 2.2's relative luminance.
double luminance(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

QColor readableOn(const QColor &text, const QColor &background, const QColor &standard)
{
    const double a = luminance(text);
    const double b = luminance(background);
    // The lighter goes on top, so argument order doesn't matter: yellow on white gives 1.05 /
    // 0.9778, about 1.07, and `standard` is returned, its own contrast unmeasured.
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    return contrast >= 4.5 ? text : standard;
}

} // namespace ui
