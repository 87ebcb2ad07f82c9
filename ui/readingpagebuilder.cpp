/*
 * Turns the rows of a reading page's layout table into controls on that page. The exported
 * function walks the rows, and one of three creators, chosen by the row's kind, carries geometry,
 * colours, font and text over to a new control. The small mapping functions above them translate
 * the table's colour and font values into Qt's. No state is kept between rows, so the outcome
 * depends only on the table, its order and the picture set passed in.
 */
#include "readingpagebuilder.h"

#include "arialfont.h"
#include "layoutcolors.h"
#include "spokenforms.h"

#include "pictureset.h"
#include "imagecontrol.h"
#include "label.h"
#include "pagebox.h"
#include "screenreaderevents.h"
#include "shape.h"

#include <QtDebug>

#include <algorithm>

namespace ui {
namespace {

QColor colourOf(ReadingColour colour)
{
    switch (colour) {
    case ReadingColour::WindowFrame:
        return windowFrameColor();
    case ReadingColour::WindowText:
        return windowTextColor();
    case ReadingColour::MenuText:
        return menuTextColor();
    case ReadingColour::Grey:
        return QColor(0x80, 0x80, 0x80);
    case ReadingColour::Maroon:
        return QColor(0x80, 0x00, 0x00);
    case ReadingColour::White:
        return QColor(0xff, 0xff, 0xff);
    }
    // The switch has no default label, so a compiler can warn about an enumerator without a case.
    // Only a value outside the enumeration gets here.
    return windowTextColor();
}

// A named face that the desktop lacks falls back to Arial's metric twin, then to any sans-serif.
QFont fontOf(const ReadingFont &font)
{
    return layoutFont(
        {QLatin1String(font.family), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
        font.pixels);
}

QWidget *createShape(platform::PageBox *page, const ReadingControlDescription &description)
{
    auto *shape = new platform::Shape(page);
    shape->setPenColor(colourOf(description.colour));
    if (description.fill)
        shape->setFill(colourOf(*description.fill));
    shape->setGeometry(description.left, description.top, description.width, description.height);
    // Every rectangle on these pages only frames a part of the page, whose texts are read for
    // themselves.
    platform::setDecorative(shape);
    return shape;
}

QWidget *createImage(platform::PageBox *page, const ReadingControlDescription &description,
                     const assets::PictureSet *pictures)
{
    auto *image = new platform::ImageControl(page);
    image->setGeometry(description.left, description.top, description.width, description.height);
    image->setTransparent(description.transparent);
    // A row that names a picture needs the set too. If the page was given none, the control is
    // still created, placed and named, and the log tells which row lacks its picture.
    if (description.picture && pictures)
        image->setPicture((*pictures)[*description.picture]);
    else if (description.picture)
        qWarning("%s: no pictures to show on this page", description.name);
    image->setAutoSize(true);
    // The formulas are named as they are said: «и равно и один равно и два, …».
    image->setAccessibleName(spokenForm(QString::fromUtf8(description.caption)));
    return image;
}

QWidget *createLabel(platform::PageBox *page, const ReadingControlDescription &description)
{
    auto *label = new platform::Label(page);
    label->setFont(fontOf(description.font));
    label->setTextColor(colourOf(description.colour));
    label->setAlignment(Qt::AlignLeft);
    // The wider of the two widths wins, and only for wrapped text: Label8 has 457 and room for
    // 729, so it gets 729; Label5 has 719 and no extra room (0), so it keeps 719. A one-line label
    // ignores wrapRoom.
    const int width =
        description.wordWrap ? std::max(description.width, description.wrapRoom) : description.width;
    label->setGeometry(description.left, description.top, width, description.height);
    label->setWordWrap(description.wordWrap);
    label->setAutoSize(true);
    label->setText(QString::fromUtf8(description.caption));
    return label;
}

} // namespace

void createReadingControls(platform::PageBox *page, std::span<const ReadingControlDescription> controls,
                           const assets::PictureSet *pictures)
{
    for (const ReadingControlDescription &description : controls) {
        QWidget *control = nullptr;
        switch (description.kind) {
        case ReadingControlKind::Shape:
            control = createShape(page, description);
            break;
        case ReadingControlKind::Image:
            control = createImage(page, description, pictures);
            break;
        case ReadingControlKind::Label:
            control = createLabel(page, description);
            break;
        }
        // Each kind must have a case above that sets the control, since the pointer is used here
        // unchecked. Names go through Latin-1, unlike the captions, which are UTF-8.
        control->setObjectName(QLatin1String(description.name));
    }
}

} // namespace ui
