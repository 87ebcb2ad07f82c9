#pragma once

#include <QImage>
#include <QPoint>

#include <optional>
#include <vector>

namespace assets {
class PictureSet;
}

// The task page's bench composed from the program's embedded pictures at their page places, in their
// painting order, each transparent picture leaving exactly its key colour unpainted; the needle overlays
// are drawing surfaces like the program's, with a needle drawn on them as the bench draws it. It stands
// in for a grab of the task page where a test needs only what the pictures and needles show.

enum class BenchMeter { Ammeter, Voltmeter };

struct NeedleOverlay {
    QPoint place;      // top-left corner on the page
    QImage surface;                 // the 153 × 83 surface with its blue ground and black needle
    std::vector<QPoint> needlePixels; // where the needle's pen painted, in page coordinates
};

// The overlay of `meter` with its needle at `degrees` (from straight up, positive to the left).
NeedleOverlay drawNeedleOverlay(BenchMeter meter, int degrees);

// The page with the needles at the given angles (none: the overlay is blank).
QImage composeBench(const assets::PictureSet &pictures, std::optional<int> ammeterDegrees,
                    std::optional<int> voltmeterDegrees);

// Where the needle of `meter` turns, in page coordinates (a pixel corner).
QPoint pagePivot(BenchMeter meter);
