/*
 * Draws the two needles on their overlay surfaces and moves them step by step. PrepareNeedles has
 * to come first, since DrawNeedle relies on the pen and brush it sets. A sweep redraws the needle
 * and lets messages through at each step, then settles it, which records the resting angle and
 * signals it.
 */
#include "bench.h"

#include "needlegeometry.h"
#include "scene.h"

#include "canvas.h"

namespace bench {
namespace {

const QColor needlePen(0x00, 0x00, 0x00);
// Pure blue is the overlay's transparent colour: the surface's bottom-left pixel, which no needle
// between −60° and 60° reaches, keeps it.
const QColor needleBackground(0x00, 0x00, 0xff);
constexpr int needlePenWidth = 2;

void clear(platform::Canvas &surface)
{
    surface.FillRect(0, 0, surface.size().width(), surface.size().height());
}

} // namespace

void Bench::PrepareNeedles()
{
    for (Meter meter : {Meter::Ammeter, Meter::Voltmeter}) {
        platform::Canvas &surface = scene_.needleSurface(meter);
        surface.setPenColor(needlePen);
        surface.setPenWidth(needlePenWidth);
        surface.setBrushColor(needleBackground);
        clear(surface);
        scene_.setNeedleTransparent(meter);
    }
}

void Bench::DrawNeedle(Meter meter, int degrees)
{
    const QPoint end = needleEnd(degrees);
    platform::Canvas &surface = scene_.needleSurface(meter);
    // Filling with the background colour wipes the previous needle, which would otherwise stay
    // beside the new one.
    clear(surface);
    surface.MoveTo(needlePivot.x(), needlePivot.y());
    surface.LineTo(end.x(), end.y());
    needleAngles_[index(meter)] = degrees;
    emit needleDrawn(meter, degrees, end);
}

void Bench::SweepNeedle(Meter meter, int last, int step)
{
    sweep(meter, last, step, keyGeneration_);
}

void Bench::sweep(Meter meter, int last, int step, Generation key)
{
    sweepGenerations_.push_back(key);
    // The bound is inclusive: step 2 and last 10 draw 11 positions, from 60° down to 40°.
    for (int i = 0; i <= last; ++i) {
        if (key == keyGeneration_)
            DrawNeedle(meter, needleRestAngle - step * i);
        scene_.ProcessMessages();
    }
    // Sweeps started while messages were let through have ended by now, so the last entry is this
    // sweep's own.
    sweepGenerations_.pop_back();
    if (key == keyGeneration_)
        settle(meter);
}

void Bench::needlesToRest()
{
    DrawNeedle(Meter::Ammeter, needleRestAngle);
    DrawNeedle(Meter::Voltmeter, needleRestAngle);
    settle(Meter::Ammeter);
    settle(Meter::Voltmeter);
}

void Bench::settle(Meter meter)
{
    const std::optional<int> angle = needleAngles_[index(meter)];
    settledAngles_[index(meter)] = angle;
    if (angle)
        emit needleSettled(meter, *angle);
}

} // namespace bench
