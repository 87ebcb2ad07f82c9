#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QRectF>

// Small hardware that several bench pictures share: terminal nuts, knurled knobs, wood.

// A grey terminal nut with a domed top, seen from the front. Its hexagonal body fills `bounds` in full
// width from row `shoulder` down (pixel-exact sides, so that the wires can be laid against them); the
// dome above it is narrower, so the rows above the shoulder leave the nut's outer columns empty.
void paintDomedNut(QPainter &painter, const QRect &bounds, int shoulder);

// A knurled grey knob whose axis runs horizontally, filling `bounds` to its outer pixels.
void paintKnurledKnob(QPainter &painter, const QRect &bounds);

// Fine wavy grain lines across a wooden surface (clipped to `area` by the caller's clip if needed).
void paintWoodGrain(QPainter &painter, const QRectF &area, QColor grain, int seed);
