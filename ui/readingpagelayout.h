#pragma once

#include "picturefiles.h"

#include <optional>

namespace ui {

// One control of a reading page, a row of its layout table (titlepagelayout.h and its kin). The three reading
// pages are nothing but such rows, created in their order, which is also their painting order: a later
// control is painted over an earlier one. Places are in the page's own coordinates.
enum class ReadingControlKind { Shape, Image, Label };

// The colours the pages use: the desktop's role colours and a few fixed ones.
enum class ReadingColour { WindowFrame, WindowText, MenuText, Grey, Maroon, White };

struct ReadingFont
{
    const char *family;
    int pixels;
};

struct ReadingControlDescription
{
    const char *name;
    ReadingControlKind kind;
    int left;
    int top;
    int width;
    int height;
    ReadingColour colour = ReadingColour::WindowText; // a shape's outline, a label's letters
    std::optional<ReadingColour> fill = std::nullopt; // a shape's inside; none lets the page show through
    std::optional<assets::PictureId> picture = std::nullopt;
    bool transparent = false;
    ReadingFont font{"Arial", 21};
    bool wordWrap = false;
    const char *caption = nullptr; // a label's text; what a picture shows
    // How wide a word-wrapped line may run, where the label's width was fitted to the desktop's
    // own Arial and this font's twin of it sets that line a few pixels wider; 0: the width itself.
    int wrapRoom = 0;
};

inline constexpr ReadingFont arial19{"Arial", 19};
inline constexpr ReadingFont arial24{"Arial", 24};

constexpr ReadingControlDescription shape(const char *name, int left, int top, int width, int height,
                                          ReadingColour outline, std::optional<ReadingColour> fill)
{
    return {.name = name,
            .kind = ReadingControlKind::Shape,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .colour = outline,
            .fill = fill};
}

// `shows`: what the picture shows, as a screen reader names it.
constexpr ReadingControlDescription image(const char *name, int left, int top, int width, int height,
                                          assets::PictureId picture, bool transparent, const char *shows)
{
    return {.name = name,
            .kind = ReadingControlKind::Image,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .picture = picture,
            .transparent = transparent,
            .caption = shows};
}

constexpr ReadingControlDescription label(const char *name, int left, int top, int width, int height,
                                          ReadingFont font, ReadingColour colour, bool wordWrap,
                                          const char *caption, int wrapRoom = 0)
{
    return {.name = name,
            .kind = ReadingControlKind::Label,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .colour = colour,
            .transparent = true,
            .font = font,
            .wordWrap = wordWrap,
            .caption = caption,
            .wrapRoom = wrapRoom};
}

inline constexpr bool wrap = true;
inline constexpr bool oneLine = false;
inline constexpr bool transparent = true;

} // namespace ui
