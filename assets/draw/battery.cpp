#include "artwork.h"
#include "drawings.h"
#include "sharedpalette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QRgb batteryKey = 0xffee1e26;
const QSize batterySize(149, 151);

// The body's outline runs along its outer pixels: columns 9 and 141, rows 10 and 146.
const QRectF body(9.5, 10.5, 132.0, 136.0);
const qreal cornerRadius = 4.0;

// The wiring's bare ends come down into the clips at columns 32-35 and 82-85, rows 2-10.
const QRectF leftClip(28.0, 4.0, 11.0, 12.0);
const QRectF rightClip(78.0, 3.0, 13.0, 13.0);

// The word: tall narrow capitals in this box, whatever the font's own proportions.
const QRectF wordBox(28.0, 58.0, 98.0, 31.0);
const qreal letterWidth = 13.0;

QPainterPath bodyPath()
{
    QPainterPath path;
    path.addRoundedRect(body, cornerRadius, cornerRadius);
    return path;
}

void paintBands(QPainter &painter)
{
    painter.save();
    painter.setClipPath(bodyPath());
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.fillRect(QRectF(9.0, 10.0, 133.0, 8.0), QColor("#111214"));

    QLinearGradient teal(9.0, 0.0, 142.0, 0.0);
    teal.setColorAt(0.0, QColor("#2E7E82"));
    teal.setColorAt(0.55, QColor("#2A767A"));
    teal.setColorAt(1.0, QColor("#184A4D"));
    painter.fillRect(QRectF(9.0, 18.0, 133.0, 9.0), teal);

    QLinearGradient yellow(9.0, 0.0, 142.0, 0.0);
    yellow.setColorAt(0.0, QColor("#D9D43F"));
    yellow.setColorAt(0.4, QColor("#E1D43A"));
    yellow.setColorAt(0.72, QColor("#D2C23A"));
    yellow.setColorAt(1.0, QColor("#947D35"));
    painter.fillRect(QRectF(9.0, 27.0, 133.0, 77.0), yellow);
    // A soft sheen across the upper part of the label.
    QLinearGradient sheen(0.0, 27.0, 0.0, 104.0);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 40));
    sheen.setColorAt(0.35, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.0, QColor(90, 70, 0, 35));
    painter.fillRect(QRectF(9.0, 27.0, 133.0, 77.0), sheen);

    QLinearGradient lower(0.0, 104.0, 0.0, 147.0);
    lower.setColorAt(0.0, QColor("#29889D"));
    lower.setColorAt(1.0, QColor("#0B5877"));
    painter.fillRect(QRectF(9.0, 104.0, 133.0, 43.0), lower);

    // The body is lit from the left: the right side of the teal parts falls into shade too.
    QLinearGradient shade(9.0, 0.0, 142.0, 0.0);
    shade.setColorAt(0.0, QColor(0, 0, 0, 0));
    shade.setColorAt(0.6, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 10, 20, 90));
    painter.fillRect(QRectF(9.0, 104.0, 133.0, 43.0), shade);

    // Seams between the printed bands.
    painter.fillRect(QRectF(9.0, 27.0, 133.0, 1.0), QColor(20, 60, 60, 120));
    painter.fillRect(QRectF(9.0, 103.0, 133.0, 1.0), QColor(60, 50, 10, 110));
    painter.fillRect(QRectF(10.0, 18.0, 2.0, 128.0), QColor(255, 255, 255, 45));
    // A soft gloss down the left third of the case, where the light falls.
    QLinearGradient gloss(14.0, 0.0, 70.0, 0.0);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 0));
    gloss.setColorAt(0.45, QColor(255, 255, 255, 34));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(14.0, 104.0, 56.0, 42.0), gloss);
    painter.restore();

    painter.setPen(QPen(QColor("#050505"), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(bodyPath());
}

void paintSigns(QPainter &painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor white("#FCFCF6");
    painter.fillRect(QRect(20, 40, 15, 5), white);  // minus, below the left contact
    painter.fillRect(QRect(117, 40, 16, 5), white); // plus, below the right one
    painter.fillRect(QRect(122, 34, 5, 17), white);
    painter.restore();

    // Small print between the signs: part of the label's look, too small to be read.
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(4);
    painter.setFont(small);
    painter.setPen(QColor(80, 70, 20, 85));
    painter.drawText(QRectF(40.0, 35.5, 72.0, 7.0), Qt::AlignCenter,
                     QString::fromUtf8("ГОСТ 2583  4,5 В  ЗАВОД"));
}

void paintWord(QPainter &painter)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setStretch(QFont::Condensed);
    font.setPixelSize(40);
    // Each capital pressed into a cell of its own, all of one width, as on a printed battery label.
    const QString letters = QString::fromUtf8("БАТАРЕЯ");
    const qreal pitch = (wordBox.width() - letterWidth) / (letters.size() - 1);
    QPainterPath word;
    for (int i = 0; i < letters.size(); ++i) {
        QPainterPath glyph;
        glyph.addText(0.0, 0.0, font, letters.mid(i, 1));
        const QRectF ink = glyph.boundingRect();
        QTransform fit;
        fit.translate(wordBox.left() + i * pitch, wordBox.top());
        fit.scale(letterWidth / ink.width(), wordBox.height() / ink.height());
        fit.translate(-ink.left(), -ink.top());
        word.addPath(fit.map(glyph));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(60, 190, 185, 70), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(word);
    painter.setPen(QPen(QColor(70, 200, 195, 130), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(word);
    QLinearGradient navy(0.0, wordBox.top(), 0.0, wordBox.bottom());
    navy.setColorAt(0.0, QColor("#172A55"));
    navy.setColorAt(1.0, QColor("#070F2A"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(navy);
    painter.drawPath(word);
}

QLinearGradient tin(qreal left, qreal right)
{
    QLinearGradient g(left, 0.0, right, 0.0);
    g.setColorAt(0.0, QColor("#9AA0A4"));
    g.setColorAt(0.3, QColor("#F1F3F4"));
    g.setColorAt(0.6, QColor("#C9CED1"));
    g.setColorAt(1.0, QColor("#7D8387"));
    return g;
}

// A contact: a tin strip riveted to the top, bent up into a rectangular clip whose open mouth takes
// the wire from above.
void paintContact(QPainter &painter, const QRectF &clip, qreal stripFrom)
{
    const qreal stripLeft = std::min(stripFrom, clip.left() + 2.0);
    const qreal stripRight = std::max(stripFrom, clip.right() - 2.0);
    painter.setPen(QPen(QColor("#4B5055"), 0.8));
    QLinearGradient flat(0.0, 12.0, 0.0, 16.0);
    flat.setColorAt(0.0, QColor("#F4F5F6"));
    flat.setColorAt(1.0, QColor("#8E9498"));
    painter.setBrush(flat);
    painter.drawRoundedRect(QRectF(stripLeft, 12.0, stripRight - stripLeft, 4.0), 1.0, 1.0);
    // The strip's outer end is bent down over the front of the top and riveted there.
    QLinearGradient bent(stripFrom - 2.5, 0.0, stripFrom + 2.5, 0.0);
    bent.setColorAt(0.0, QColor("#A4AAAE"));
    bent.setColorAt(0.4, QColor("#F2F4F5"));
    bent.setColorAt(1.0, QColor("#868C90"));
    painter.setBrush(bent);
    painter.drawRoundedRect(QRectF(stripFrom - 2.5, 12.0, 5.0, 9.0), 1.2, 1.2);
    painter.setBrush(QColor("#5E6468"));
    painter.drawEllipse(QPointF(stripFrom, 18.0), 1.2, 1.2);
    painter.setPen(QPen(QColor("#3E4347"), 0.9));
    painter.setBrush(tin(clip.left(), clip.right()));
    painter.drawRoundedRect(clip.adjusted(0.5, 0.5, -0.5, -0.5), 1.5, 1.5);
    // The mouth: dark inside, the far wall catching a little light low down.
    const QRectF mouth = clip.adjusted(3.0, 1.5, -3.0, -3.0);
    QLinearGradient inside(0.0, mouth.top(), 0.0, mouth.bottom());
    inside.setColorAt(0.0, QColor("#151719"));
    inside.setColorAt(0.7, QColor("#2A2E31"));
    inside.setColorAt(1.0, QColor("#5A6064"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(inside);
    painter.drawRect(mouth);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    painter.drawLine(QPointF(clip.left() + 1.5, clip.top() + 2.0),
                     QPointF(clip.left() + 1.5, clip.bottom() - 2.0));
}

} // namespace

QImage drawBattery()
{
    QImage art = artCanvas(batterySize.width(), batterySize.height());
    {
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBands(painter);
        paintSigns(painter);
        paintWord(painter);
        paintContact(painter, leftClip, 17.0);
        paintContact(painter, rightClip, 101.0);
    }
    // Our own reduction keeps the background on the key entry and every colour exact in the file.
    QImage picture = flattenOnKey(art, batteryKey);
    return quantiseTogether({picture}, batteryKey, {}).at(0);
}
