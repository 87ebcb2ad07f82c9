#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>

#include <vector>

namespace platform {

class ImageControl;
struct PictureTable;

// A table printed in a picture, as a screen reader walks it: a table of rows and columns under a
// header row whose cells carry the headings, the rows empty cells, each cell at its place in the
// picture. It lives in Qt's accessibility cache beside the picture's own interface,
// which deletes it (and it its cells) when the picture goes.
class AccessiblePictureTable : public QAccessibleInterface, public QAccessibleTableInterface
{
public:
    AccessiblePictureTable(ImageControl *image, int index);
    ~AccessiblePictureTable() override;

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // Cells and their places, in the picture's pixels and then on the screen.
    const PictureTable &table() const;
    QRect cellRect(int row, int column) const;
    QRect onScreen(const QRect &inPicture) const;
    ImageControl *image() const { return image_; }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    QPointer<ImageControl> image_;
    int index_;
    mutable std::vector<QAccessible::Id> cells_;
};

// One cell of such a table: a column header named with its heading, or an empty cell.
class AccessiblePictureCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // `printedRow` 0 is the heading row.
    AccessiblePictureCell(const AccessiblePictureTable *table, int printedRow, int column);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    const AccessiblePictureTable *table_;
    int row_;
    int column_;
};

} // namespace platform
