#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// A ruled table printed in a picture, for a screen reader to walk: the rules that bound its cells, in
// the picture's pixels, and what its first row says. The rows below the first are printed empty, for
// the pupil to write in.
struct PictureTable
{
    QString name;
    // The x of each vertical rule, left to right, and the y of each horizontal one, top to bottom; a
    // rule is `ruleWidth` pixels wide and the cell between two rules starts after the first.
    std::vector<int> columnRules;
    std::vector<int> rowRules;
    int ruleWidth = 1;
    // One heading per column, as a screen reader speaks it.
    QStringList headings;

    int columnCount() const { return int(columnRules.size()) - 1; }
    int rowCount() const { return int(rowRules.size()) - 1; }
};

} // namespace platform
