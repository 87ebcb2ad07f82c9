#include "benchcomposite.h"

#include "assets/pictureset.h"
#include "platform/canvas.h"
#include "platform/picture.h"

#include <QPainter>

#include <cmath>
#include <numbers>

using assets::PictureId;

namespace {

constexpr QSize pageSize(1380, 760);
constexpr QSize overlaySize(153, 83);
constexpr QPoint overlayPivot(77, 83);
constexpr int needleLength = 83;
constexpr QRgb overlayGround = 0xff0000ff; // pure blue, the overlays' transparent colour

QPoint overlayPlace(BenchMeter meter)
{
    return meter == BenchMeter::Ammeter ? QPoint(696, 294) : QPoint(143, 177);
}

// One layer of the page: a picture control, or (no picture) a needle overlay.
struct Layer {
    std::optional<PictureId> picture;
    std::optional<BenchMeter> overlay;
    QPoint place;
    bool transparent;
};

// The task page's controls that show a picture, in the order the window creates them; hidden holders
// and the buttons and label paint no picture and are left out.
const Layer benchLayers[] = {
    {PictureId::AmmeterFace, std::nullopt, {672, 264}, false},
    {PictureId::MeterBase, std::nullopt, {672, 397}, false},
    {std::nullopt, BenchMeter::Ammeter, overlayPlace(BenchMeter::Ammeter), true},
    {PictureId::PivotCap, std::nullopt, {734, 341}, true},
    {PictureId::VoltmeterFace, std::nullopt, {120, 144}, false},
    {std::nullopt, BenchMeter::Voltmeter, overlayPlace(BenchMeter::Voltmeter), true},
    {PictureId::PivotCap, std::nullopt, {182, 221}, true},
    {PictureId::MeterBase, std::nullopt, {120, 277}, false},
    {PictureId::Battery, std::nullopt, {368, 64}, true},
    {PictureId::Rheostat, std::nullopt, {760, 141}, true},
    {PictureId::ResistorR1, std::nullopt, {112, 540}, true},
    {PictureId::ResistorR2, std::nullopt, {112, 612}, true},
    {PictureId::WiringOneResistor, std::nullopt, {18, 51}, true},
    {PictureId::KeyOpen, std::nullopt, {560, 64}, true},
    {PictureId::Tables, std::nullopt, {600, 536}, false},
};

// The double nearest to π·degrees/180, from a product and quotient in extended precision, and the end
// point rounded half away from zero: the needle geometry of the bench.
QPoint needleEnd(int degrees)
{
    const double radians = double(std::numbers::pi_v<long double> * degrees / 180.0L);
    return {overlayPivot.x() - int(std::lround(needleLength * std::sin(radians))),
            overlayPivot.y() - int(std::lround(needleLength * std::cos(radians)))};
}

} // namespace

QPoint pagePivot(BenchMeter meter)
{
    return overlayPlace(meter) + overlayPivot;
}

NeedleOverlay drawNeedleOverlay(BenchMeter meter, int degrees)
{
    platform::Canvas canvas(overlaySize);
    canvas.setPenColor(Qt::black);
    canvas.setPenWidth(2);
    canvas.setBrushColor(QColor::fromRgb(overlayGround));
    canvas.FillRect(0, 0, overlaySize.width(), overlaySize.height());
    canvas.MoveTo(overlayPivot.x(), overlayPivot.y());
    const QPoint end = needleEnd(degrees);
    canvas.LineTo(end.x(), end.y());
    NeedleOverlay overlay{overlayPlace(meter), canvas.image(), {}};
    for (int y = 0; y < overlaySize.height(); ++y)
        for (int x = 0; x < overlaySize.width(); ++x)
            if ((overlay.surface.pixel(x, y) & RGB_MASK) != (overlayGround & RGB_MASK))
                overlay.needlePixels.push_back(overlay.place + QPoint(x, y));
    return overlay;
}

QImage composeBench(const assets::PictureSet &pictures, std::optional<int> ammeterDegrees,
                    std::optional<int> voltmeterDegrees)
{
    QImage page(pageSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    for (const Layer &layer : benchLayers) {
        if (layer.overlay) {
            const std::optional<int> degrees = *layer.overlay == BenchMeter::Ammeter ? ammeterDegrees : voltmeterDegrees;
            if (!degrees)
                continue;
            const NeedleOverlay overlay = drawNeedleOverlay(*layer.overlay, *degrees);
            // The overlay leaves the colour of its bottom-left pixel unpainted.
            const QRgb key = overlay.surface.pixel(0, overlay.surface.height() - 1);
            painter.drawImage(layer.place, platform::keyOut(overlay.surface, key));
            continue;
        }
        const platform::Picture &picture = pictures[*layer.picture];
        painter.drawImage(layer.place, layer.transparent && picture.transparentColor() ? picture.keyed() : picture.image());
    }
    return page;
}
