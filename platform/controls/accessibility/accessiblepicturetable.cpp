/*
 * Presents one table of an image control to assistive tools as a grid of interfaces with no
 * QObject behind them. A cell is reached by child index, by row and column, or by screen point;
 * the last two go through child(), which makes the cell on first request and keeps its id. A cell
 * holds only its printed position and asks the table for its validity, heading, state and place.
 * Printed rows count the heading row as 0, while the rows told through Qt's table interface start
 * below it.
 */
#include "accessiblepicturetable.h"

#include "imagecontrol.h"
#include "picturetable.h"

#include <QWidget>

#include <utility>

namespace platform {

AccessiblePictureTable::AccessiblePictureTable(ImageControl *image, int index) : image_(image), index_(index)
{
}

AccessiblePictureTable::~AccessiblePictureTable()
{
    // A cell has no QObject whose end would clear it from Qt's cache, so the table removes it; an
    // id of 0 marks a cell never asked for.
    for (QAccessible::Id cell : cells_)
        if (cell)
            QAccessible::deleteAccessibleInterface(cell);
}

bool AccessiblePictureTable::isValid() const
{
    // Tested anew on each call, as the control can go while this interface stays. table() and
    // cellRect() index without a check and rely on their callers having asked this.
    return image_ && index_ < int(image_->tables().size());
}

QWindow *AccessiblePictureTable::window() const
{
    QAccessibleInterface *picture = parent();
    return picture ? picture->window() : nullptr;
}

QAccessibleInterface *AccessiblePictureTable::parent() const
{
    return image_ ? QAccessible::queryAccessibleInterface(image_.data()) : nullptr;
}

const PictureTable &AccessiblePictureTable::table() const
{
    return image_->tables()[std::size_t(index_)];
}

int AccessiblePictureTable::columnCount() const
{
    return isValid() ? table().columnCount() : 0;
}

// The printed heading row is the table's header, as Qt's own tables keep theirs: its cells are the
// first children, and the rows of the table are those below it.
int AccessiblePictureTable::rowCount() const
{
    return isValid() ? table().rowCount() - 1 : 0;
}

int AccessiblePictureTable::childCount() const
{
    return isValid() ? table().rowCount() * columnCount() : 0;
}

QAccessibleInterface *AccessiblePictureTable::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    // Skips the heading cells: with 3 columns, row 0 and column 1 give child (0 + 1) * 3 + 1 = 4.
    return child((row + 1) * columnCount() + column);
}

QAccessibleInterface *AccessiblePictureTable::child(int index) const
{
    const int columns = columnCount();
    if (columns == 0 || index < 0 || index >= childCount())
        return nullptr;
    // The list grows but never shrinks, so ids already given out keep their slots and the
    // destructor finds them.
    if (cells_.size() < std::size_t(childCount()))
        cells_.resize(std::size_t(childCount()), 0);
    QAccessible::Id &cell = cells_[std::size_t(index)];
    // With 3 columns, index 7 becomes printed row 2, column 1.
    if (!cell)
        cell = QAccessible::registerAccessibleInterface(
            new AccessiblePictureCell(this, index / columns, index % columns));
    return QAccessible::accessibleInterface(cell);
}

int AccessiblePictureTable::indexOfChild(const QAccessibleInterface *child) const
{
    // Cells get their ids only in child(), so searching the ids made so far is enough and creates
    // nothing.
    for (int i = 0; i < int(cells_.size()); ++i)
        if (cells_[std::size_t(i)] && QAccessible::accessibleInterface(cells_[std::size_t(i)]) == child)
            return i;
    return -1;
}

QAccessibleInterface *AccessiblePictureTable::childAt(int x, int y) const
{
    // Goes in printed order, headings first, and makes the cells it passes on the way.
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface *cell = child(i); cell && cell->rect().contains(x, y))
            return cell;
    return nullptr;
}

QString AccessiblePictureTable::text(QAccessible::Text type) const
{
    return type == QAccessible::Name && isValid() ? table().name : QString();
}

QString AccessiblePictureTable::columnDescription(int column) const
{
    if (!isValid() || column < 0 || column >= table().headings.size())
        return {};
    return table().headings.at(column);
}

QRect AccessiblePictureTable::cellRect(int row, int column) const
{
    const PictureTable &t = table();
    // A cell starts after the rule before it and ends before the next; the closing rule of the frame
    // ends on its x, so it takes its width from the cell before it.
    const auto span = [&t](const std::vector<int> &rules, int at) {
        // Rules at 0, 50 and 101, each 2 wide, give the spans 2 to 49 and 52 to 99, both ends
        // included. There must be a rule after `at`.
        const std::size_t i = std::size_t(at);
        const int end = i + 2 == rules.size() ? rules[i + 1] - t.ruleWidth : rules[i + 1] - 1;
        return std::pair{rules[i] + t.ruleWidth, end};
    };
    const auto [left, right] = span(t.columnRules, column);
    const auto [top, bottom] = span(t.rowRules, row);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect AccessiblePictureTable::onScreen(const QRect &inPicture) const
{
    QAccessibleInterface *picture = parent();
    if (!picture || !image_ || image_->width() <= 0)
        return {};
    // The picture's interface tells where the window shows it, scaled down or not.
    const QRect shown = picture->rect();
    // One factor, taken from the widths, serves both directions: a picture 800 wide shown 400 wide
    // gives 0.5, so a left of 100 and a width of 60 become 50 and 30.
    const double scale = double(shown.width()) / image_->width();
    return QRect(shown.topLeft() + QPoint(qRound(inPicture.left() * scale), qRound(inPicture.top() * scale)),
                 QSize(qRound(inPicture.width() * scale), qRound(inPicture.height() * scale)));
}

QRect AccessiblePictureTable::rect() const
{
    if (!isValid() || childCount() == 0)
        return {};
    // Runs from the first heading cell to the last printed cell, which leaves the frame's outer
    // rules outside.
    return onScreen(cellRect(0, 0).united(cellRect(table().rowCount() - 1, columnCount() - 1)));
}

QAccessible::State AccessiblePictureTable::state() const
{
    QAccessible::State state;
    QAccessibleInterface *picture = parent();
    state.invisible = !picture || picture->state().invisible;
    state.readOnly = true;
    return state;
}

void *AccessiblePictureTable::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
}

AccessiblePictureCell::AccessiblePictureCell(const AccessiblePictureTable *table, int printedRow, int column)
    : table_(table), row_(printedRow), column_(column)
{
}

bool AccessiblePictureCell::isValid() const
{
    return table_->isValid();
}

QWindow *AccessiblePictureCell::window() const
{
    return table_->window();
}

QAccessibleInterface *AccessiblePictureCell::parent() const
{
    return table();
}

QAccessibleInterface *AccessiblePictureCell::table() const
{
    // Qt wants a pointer to a mutable interface, while child(), being const, hands the cell a
    // const table.
    return const_cast<AccessiblePictureTable *>(table_);
}

QAccessible::Role AccessiblePictureCell::role() const
{
    return row_ == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QString AccessiblePictureCell::text(QAccessible::Text type) const
{
    if (type != QAccessible::Name || row_ != 0 || !isValid())
        return {};
    return table_->columnDescription(column_);
}

QRect AccessiblePictureCell::rect() const
{
    return isValid() ? table_->onScreen(table_->cellRect(row_, column_)) : QRect();
}

QAccessible::State AccessiblePictureCell::state() const
{
    QAccessible::State state = table_->state();
    state.readOnly = true;
    return state;
}

QList<QAccessibleInterface *> AccessiblePictureCell::columnHeaderCells() const
{
    if (row_ == 0)
        return {};
    // The headings are the table's first children, so the column number is also the child index.
    return {table_->child(column_)};
}

void *AccessiblePictureCell::interface_cast(QAccessible::InterfaceType type)
{
    // A header is no cell of the table's rows, as Qt's own headers are not.
    if (type == QAccessible::TableCellInterface && row_ > 0)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

} // namespace platform
