#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>
#include <vector>

// The connecting wires of the bench as the wiring pictures draw them: a red tube 6 px thick in straight
// runs with square corners, ending in a dark red cap and bare conductor, or twisted together at a junction.
// Everything is given in page coordinates; the picture lies at `origin` on the page.
namespace wireband {

inline constexpr int bandWidth = 6;

// Across the band, from its lit edge to its dark edge.
inline constexpr std::array<QRgb, bandWidth> bandColors{0xfffe0202, 0xfffea202, 0xfffe6202,
                                                        0xfffe0202, 0xffbe0202, 0xff8a0606};
inline constexpr QRgb capColor = 0xff880015;
inline constexpr QRgb bareDark = 0xff010101;
inline constexpr QRgb bareLight = 0xffd3d3d3;
inline constexpr QRgb bareGrey = 0xff6a6a6a;
inline constexpr QRgb plateSlate = 0xff3b4753;

// The edge of the band that catches the light.
enum class Lit { Top, Bottom, Left, Right };

// A straight stretch of band. `band` is its first row (horizontal) or column (vertical); `from` and `to`
// are the first and last pixel along it, both inclusive, in the direction the run is drawn. Consecutive
// legs of a run overlap in the square of their corner.
struct Leg
{
    Qt::Orientation orientation = Qt::Horizontal;
    int band = 0;
    int from = 0;
    int to = 0;
    Lit lit = Lit::Top;
};

// How a run ends. A bare end has a cap on the band's last pixel line and bare conductor beyond it.
struct End
{
    int bareLength = 0;     // 0: the band simply stops (at a rheostat knob)
    bool slateRows = false; // the meter base's slate shows on the band's outer rows beside the conductor
};

struct Run
{
    End start;
    std::vector<Leg> legs;
    End end;
};

// A twisted coil of bare wire over a junction, its loops laid slantwise across the wire it wraps.
struct Coil
{
    QRect box;
    Qt::Orientation wraps = Qt::Horizontal;
    int loops = 3;
};

Leg horizontal(int firstRow, int from, int to, Lit lit);
Leg vertical(int firstColumn, int from, int to, Lit lit);
End bare(int length);
End bareOnSlate(int length);
End plain();

// `image` is the picture (RGB32, background in the key colour) lying at `origin` on the page.
void drawRun(QImage &image, QPoint origin, const Run &run);
void drawCoil(QImage &image, QPoint origin, const Coil &coil, QRgb key);

} // namespace wireband
