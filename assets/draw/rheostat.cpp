/*
 * Draws a slide rheostat from the rectangles set out at the top, which the painting functions
 * share so that the parts meet where they should. drawRheostat calls them from back to front, and
 * several joints rely on a later part covering the end of an earlier one. The finished canvas is
 * flattened onto the key colour and then reduced to a palette that leaves the key to the
 * background.
 */
#include "artwork.h"
#include "benchhardware.h"
#include "drawings.h"
#include "sharedpalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QRgb rheostatKey = 0xff22b24e;
const QSize rheostatSize(191, 67);

// The wiring's plain ends stop one column short of the knobs, in columns 0 and 190, which stay empty.
const QRect leftKnob(1, 1, 20, 17);     // middle row 9, on the rod's end
const QRect rightKnob(170, 21, 20, 19); // middle row 30, on the right support
const QRectF tube(38.0, 19.0, 115.0, 27.0);
const QRectF rail(11.0, 55.0, 170.0, 10.0);
const QRectF leftSupport(24.0, 5.0, 9.0, 51.0);
const QRectF rightSupport(160.0, 5.0, 9.0, 51.0);
// The left end at x 14 lies within the left knob's rectangle, and the right end at x 166 lies
// under the right support's boss, which reaches from 159.5 to 169.5. Moving the rod or a support
// can bare an end.
const QRectF rod(14.0, 7.0, 152.0, 5.0);
const QRectF slider(78.0, 3.0, 20.0, 12.0);

// A metal shade from left to right: brightest at 30 per cent of the width and darkest at the right
// edge, as if lit from the left. On a support 9 px wide the light peak falls 2.7 px from its left
// edge.
QLinearGradient acrossX(const QRectF &r, QColor light, QColor dark)
{
    QLinearGradient g(r.left(), 0.0, r.right(), 0.0);
    g.setColorAt(0.0, dark);
    g.setColorAt(0.3, light);
    g.setColorAt(1.0, dark.darker(140));
    return g;
}

// The same shade from top to bottom. Only the rectangle's top and bottom are read, so a rectangle
// of zero width will do, as paintKnobs passes.
QLinearGradient acrossY(const QRectF &r, QColor light, QColor dark)
{
    QLinearGradient g(0.0, r.top(), 0.0, r.bottom());
    g.setColorAt(0.0, dark);
    g.setColorAt(0.3, light);
    g.setColorAt(1.0, dark.darker(150));
    return g;
}

void paintRail(QPainter &painter)
{
    QLinearGradient wood(0.0, rail.top(), 0.0, rail.bottom());
    wood.setColorAt(0.0, QColor("#7A4524"));
    wood.setColorAt(0.25, QColor("#5C3118"));
    wood.setColorAt(1.0, QColor("#3A1D0C"));
    painter.setPen(QPen(QColor("#2A1408"), 0.8));
    painter.setBrush(wood);
    // The inset of 0.4 is half the pen's 0.8, so the stroke's outer edge falls on the rail's own
    // edge and does not spill past it. The other parts use insets in the same way.
    painter.drawRoundedRect(rail.adjusted(0.4, 0.4, -0.4, -0.4), 1.5, 1.5);
    paintWoodGrain(painter, rail.adjusted(1.0, 2.0, -1.0, -1.0), QColor(20, 8, 2, 110), 4);
    painter.fillRect(QRectF(rail.left() + 1.0, rail.top() + 1.0, rail.width() - 2.0, 1.0),
                     QColor(170, 110, 70, 130));
}

void paintSupport(QPainter &painter, const QRectF &support)
{
    const QColor light("#70767D");
    const QColor dark("#3A3F45");
    painter.setPen(QPen(QColor("#24282C"), 0.8));
    painter.setBrush(acrossX(support, light, dark));
    QPainterPath path;
    // The bottom edge is not inset because the foot flange, drawn next, covers it.
    path.addRoundedRect(support.adjusted(0.4, 0.4, -0.4, 0.0), 2.0, 2.0);
    painter.drawPath(path);
    // A foot flange screwed to the rail.
    const QRectF foot(support.left() - 3.0, support.bottom() - 4.0, support.width() + 6.0, 4.0);
    painter.setBrush(acrossY(foot, light, dark));
    painter.drawRoundedRect(foot.adjusted(0.4, 0.4, -0.4, -0.4), 1.0, 1.0);
    // The screw that holds the foot to the rail.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#9AA0A6"));
    painter.drawEllipse(QPointF(support.center().x(), support.bottom() - 2.0), 1.3, 1.1);
}

// Where the rod passes through a support, a round boss holds it.
void paintBoss(QPainter &painter, const QRectF &support)
{
    // The height comes from the rod and the column from the support, so the boss follows if either
    // is moved. It has to be painted after both.
    const QPointF centre(support.center().x(), rod.center().y());
    QRadialGradient boss(centre + QPointF(-1.5, -1.5), 6.0);
    boss.setColorAt(0.0, QColor("#9AA1A8"));
    boss.setColorAt(1.0, QColor("#2F3439"));
    painter.setPen(QPen(QColor("#1E2226"), 0.8));
    painter.setBrush(boss);
    painter.drawEllipse(centre, 5.0, 5.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(centre + QPointF(-1.8, -1.8), 1.3, 1.0);
}

void paintTube(QPainter &painter)
{
    // The winding: copper wire in close turns, each turn a light crest and a dark groove.
    painter.save();
    QPainterPath body;
    body.addRoundedRect(tube, 2.0, 2.0);
    painter.setClipPath(body);
    QLinearGradient round(0.0, tube.top(), 0.0, tube.bottom());
    round.setColorAt(0.0, QColor("#8C5A2E"));
    round.setColorAt(0.25, QColor("#E9C8A0"));
    round.setColorAt(0.45, QColor("#D3A472"));
    round.setColorAt(0.85, QColor("#8E5A2C"));
    round.setColorAt(1.0, QColor("#5C3516"));
    painter.fillRect(tube, round);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Odd columns from 39 to 151 get the dark groove and the even ones between them stay as
    // crests, so the winding begins and ends on a crest. The stripes are translucent and let the
    // round shading through.
    for (int x = int(tube.left()) + 1; x < int(tube.right()); x += 2)
        painter.fillRect(QRectF(x, tube.top(), 1.0, tube.height()), QColor(70, 35, 10, 95));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Where the slider's contact runs, the wire is rubbed bright.
    painter.fillRect(QRectF(tube.left(), tube.top() + 1.0, tube.width(), 2.0), QColor(255, 225, 180, 80));
    // Restoring removes the clip, so the outline drawn next keeps its full width.
    painter.restore();
    painter.setPen(QPen(QColor("#4A2A10"), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(tube, 2.0, 2.0);
}

// A flange stands 4 px above and below the tube. With left at 33.5 and 152.5 the two flanges each
// overlap a tube end by half a pixel, which leaves no gap there.
void paintFlange(QPainter &painter, qreal left)
{
    const QRectF flange(left, 15.0, 5.0, 35.0);
    painter.setPen(QPen(QColor("#202428"), 0.8));
    painter.setBrush(acrossX(flange, QColor("#6A7077"), QColor("#33383D")));
    painter.drawRoundedRect(flange.adjusted(0.4, 0.4, -0.4, -0.4), 1.5, 1.5);
}

void paintRod(QPainter &painter)
{
    painter.setPen(QPen(QColor("#4A5057"), 0.7));
    painter.setBrush(acrossY(rod, QColor("#F2F4F6"), QColor("#7D848B")));
    painter.drawRect(rod.adjusted(0.3, 0.3, -0.3, -0.3));
}

void paintSlider(QPainter &painter)
{
    // The sleeve goes down from the block and presses a contact onto the winding.
    const QRectF sleeve(83.0, 12.0, 10.0, 9.0);
    painter.setPen(QPen(QColor("#3E444A"), 0.8));
    painter.setBrush(acrossX(sleeve, QColor("#C4C9CE"), QColor("#6C7279")));
    painter.drawRect(sleeve.adjusted(0.4, 0.0, -0.4, -0.4));
    painter.setBrush(QColor("#C58E55"));
    painter.drawRect(QRectF(84.5, 19.0, 7.0, 2.5));
    paintKnurledKnob(painter, slider.toRect());
    painter.setPen(QPen(QColor("#2E3338"), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(slider.adjusted(0.4, 0.4, -0.4, -0.4));
}

// The necks run under the knobs by about a pixel, so they are drawn first. Antialiasing is off for
// the knobs alone, and is switched back on for whatever follows.
void paintKnobs(QPainter &painter)
{
    // Each knob sits on a short threaded neck.
    painter.setPen(QPen(QColor("#3E444A"), 0.7));
    painter.setBrush(acrossY(QRectF(0.0, 5.0, 0.0, 9.0), QColor("#D8DCE0"), QColor("#7A8087")));
    painter.drawRect(QRectF(20.0, 5.5, 5.0, 8.0));
    painter.setBrush(acrossY(QRectF(0.0, 26.0, 0.0, 9.0), QColor("#D8DCE0"), QColor("#7A8087")));
    painter.drawRect(QRectF(167.0, 26.0, 4.0, 9.0));
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintKnurledKnob(painter, leftKnob.adjusted(0, 0, 0, 0));
    paintKnurledKnob(painter, rightKnob);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

} // namespace

QImage drawRheostat()
{
    QImage art = artCanvas(rheostatSize.width(), rheostatSize.height());
    {
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        // The clip covers columns 1 to 189 and so keeps columns 0 and 190 empty, whatever a stroke
        // or a soft edge would add there.
        painter.setClipRect(QRect(1, 0, rheostatSize.width() - 2, rheostatSize.height()));
        // Supports go over the rail, the rod over the supports, the bosses over the rod, and the
        // slider and knobs over them all.
        paintRail(painter);
        paintTube(painter);
        paintFlange(painter, 33.5);
        paintFlange(painter, 152.5);
        paintSupport(painter, leftSupport);
        paintSupport(painter, rightSupport);
        paintRod(painter);
        paintBoss(painter, leftSupport);
        paintBoss(painter, rightSupport);
        paintSlider(painter);
        paintKnobs(painter);
    }
    // Our own reduction keeps the background on the key entry and every colour exact in the file.
    QImage picture = flattenOnKey(art, rheostatKey);
    // One picture goes in, so one comes out, at index 0.
    return quantiseTogether({picture}, rheostatKey, {}).at(0);
}
