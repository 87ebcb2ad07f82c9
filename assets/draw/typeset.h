#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

#include <vector>

class QPainter;

// A small typesetter for textbook formulas: runs of serif text, italic for quantities, upright for
// units and words, and lowered, smaller runs for subscripts.
struct TextRun
{
    QString text;
    bool italic = false;
    bool subscript = false;
};

using Runs = std::vector<TextRun>;

class Typeset
{
public:
    explicit Typeset(double pixelSize);

    double width(const Runs &runs) const;
    // Draws the runs from `origin` (the left end of their baseline); returns where the next run would start.
    double draw(QPainter &painter, QPointF origin, const Runs &runs) const;
    // Draws the runs centred on `centre` horizontally, on the baseline y of `centre`.
    void drawCentred(QPainter &painter, QPointF centre, const Runs &runs) const;
    // How far above the baseline a fraction bar sits: the maths axis, at half the x-height, where the
    // middle of "=" and "+" lies, so that a bar lines up with the signs beside it.
    double axis() const;

private:
    QFont fontFor(const TextRun &run) const;
    double lift(const TextRun &run) const;

    double pixelSize_;
};
