#pragma once

#include "picture.h"
#include "picturetable.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

class Canvas;

// A picture on a page: shown at its natural size with its top-left pixel at the control's place,
// never stretched. A control marked transparent leaves the pixels of its picture's transparent colour
// unpainted, so whatever lies beneath shows; otherwise it covers its whole rectangle. The control may
// instead own a drawing surface (canvas), whose bottom-left pixel gives the transparent colour.
// A picture that handles clicks and is given a focus policy (the bench's key) is pressed by Space and
// Enter while it has the focus, and shows the focus indicator (focusindicator.h) then.
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent);
    ~ImageControl() override;

    void setPicture(const Picture &picture);
    const Picture &picture() const { return picture_; }
    // Takes a copy of another control's picture (the source keeps its own).
    void assignPicture(const ImageControl &source) { setPicture(source.picture()); }

    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }
    void setTransparent(bool on);
    bool transparent() const { return transparent_; }

    // The drawing surface, created at the control's size on first use and owned by the control.
    Canvas &canvas();
    bool hasCanvas() const { return canvas_ != nullptr; }

    // The ruled tables printed in the picture, which a screen reader walks cell by cell.
    void setTables(std::vector<PictureTable> tables) { tables_ = std::move(tables); }
    const std::vector<PictureTable> &tables() const { return tables_; }

    // Clicks the control as the mouse does (a screen reader's press goes through here).
    void click() { emit clicked(); }
    // Whether anything handles its clicks: such a picture acts as a button.
    bool handlesClicks() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The second press of a double click presses nothing: a double click is one click.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void canvasChanged(const QRect &area);
    void updateOpacity();
    const QImage &imageToPaint() const;

    Picture picture_;
    std::vector<PictureTable> tables_;
    Canvas *canvas_ = nullptr; // child QObject
    mutable QImage canvasKeyed_;
    // The picture decoded into the form this control paints, kept from its first paint on.
    mutable QImage shownPicture_;
    mutable QImage opaquePicture_;
    bool painted_ = false;
    mutable bool canvasKeyedStale_ = true;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool pressed_ = false;
};

} // namespace platform
