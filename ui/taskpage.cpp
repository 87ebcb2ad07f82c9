/*
 * Builds the laboratory bench page from its table and joins it to the bench's rules. The
 * constructor creates the controls, finds the ones it needs again by object name, and then creates
 * the bench with this object as its scene. Clicks on the circuit buttons and the key go straight
 * to the bench, which acts back on the page through the scene's methods: it draws on the needle
 * overlays, moves the resistors, and has pictures copied from invisible holder images into the
 * visible wiring and key.
 */
#include "taskpage.h"

#include "arialfont.h"
#include "layoutcolors.h"
#include "spokenforms.h"
#include "taskpagelayout.h"

#include "tablerules.h"

#include "pictureset.h"
#include "bench.h"
#include "imagecontrol.h"
#include "label.h"
#include "messagepump.h"
#include "pagebox.h"
#include "screenreaderevents.h"
#include "speedbutton.h"

namespace ui {
namespace {

// The buttons and the label have the no-colour value clNone for their text; black keeps them readable
// on the white page.
const QColor textColour(0x00, 0x00, 0x00);

QWidget *createImage(platform::PageBox *page, const TaskControlDescription &description,
                     const assets::PictureSet &pictures)
{
    auto *image = new platform::ImageControl(page);
    image->setGeometry(description.left, description.top, description.width, description.height);
    image->setTransparent(description.transparent);
    if (description.picture)
        image->setPicture(pictures[*description.picture]);
    image->setAutoSize(description.autoSize);
    image->setAccessibleName(spokenForm(QString::fromUtf8(description.caption)));
    if (description.decorative)
        platform::setDecorative(image);
    return image;
}

QWidget *createSpeedButton(platform::PageBox *page, const TaskControlDescription &description)
{
    auto *button = new platform::SpeedButton(page);
    button->setText(QString::fromUtf8(description.caption));
    // «резистор эр один»: the caption as a synthesiser should say it.
    button->setAccessibleName(spokenForm(button->text()));
    button->setFont(arial(taskPageFontPixels));
    // On a theme's dark button face (high contrast) black would vanish: the theme's own text colour
    // for its buttons then.
    QPalette palette = button->palette();
    // The palette is a copy in which only this one role changes; the button takes it on with
    // setPalette below.
    palette.setColor(QPalette::ButtonText,
                     readableOn(textColour, palette.color(QPalette::Button), palette.color(QPalette::ButtonText)));
    button->setPalette(palette);
    button->setGeometry(description.left, description.top, description.width, description.height);
    return button;
}

QWidget *createLabel(platform::PageBox *page, const TaskControlDescription &description)
{
    auto *label = new platform::Label(page);
    label->setFont(arial(taskPageFontPixels));
    label->setTextColor(textColour);
    label->setAlignment(Qt::AlignRight);
    label->setGeometry(description.left, description.top, description.width, description.height);
    label->setWordWrap(true);
    label->setAutoSize(description.autoSize);
    label->setText(QString::fromUtf8(description.caption));
    return label;
}

// The rule arrays may differ in length from table to table, so their sizes are template parameters
// deduced from the arguments.
template <std::size_t columns, std::size_t rows>
platform::PictureTable pictureTable(const PrintedTable &printed, const std::array<int, columns> &columnRules,
                                    const std::array<int, rows> &rowRules)
{
    platform::PictureTable table;
    table.name = QString::fromUtf8(printed.name);
    table.columnRules.assign(columnRules.begin(), columnRules.end());
    table.rowRules.assign(rowRules.begin(), rowRules.end());
    table.ruleWidth = assets::tableRuleWidth;
    // Counts to printed.columns and not to the array's eight places: the resistances table fills
    // six, and its last two headings are null. A heading such as «I1, А» is stored as «и один,
    // ампер».
    for (int i = 0; i < printed.columns; ++i)
        table.headings << spokenForm(QString::fromUtf8(printed.headings[i]));
    return table;
}

} // namespace

// The order of the steps matters: the lookups need the names that createControls gives, the
// connections need the bench, and the naming at the end needs both. The page is this object's
// QObject parent and deletes it. The pump and the news are held by reference and must outlive it.
TaskPage::TaskPage(platform::PageBox *page, const assets::PictureSet &pictures, platform::MessagePump &pump,
                   platform::SpokenNews &news)
    : QObject(page), page_(page), pump_(pump), news_(news)
{
    createControls(pictures);
    // Position 0 belongs to the ammeter and 1 to the voltmeter, as overlay() expects; resistors_
    // below likewise holds R1 before R2 for resistor().
    overlays_ = {image("Img_strA1"), image("Img_strV1")};
    resistors_ = {image("Img_R1"), image("Img_R2")};
    // The order of these holders and of the key holders is a contract with bench::Wiring and
    // bench::KeyPicture, whose values are used directly as indices when a picture is copied.
    wiringHolders_ = {image("Img_f1"), image("Img_f2"), image("Img_p")};
    keyHolders_ = {image("Img_k0"), image("Img_k1")};
    Img_f = image("Img_f");
    Img_vkl1 = image("Img_vkl1");
    Img_vkl1->setCursor(Qt::PointingHandCursor);
    // A pupil without a mouse reaches the key by Tab; a click on it still leaves the focus alone.
    Img_vkl1->setFocusPolicy(Qt::TabFocus);
    image("Image14")->setTables(
        {pictureTable(readingsTable, assets::readingsColumnRules, assets::readingsRowRules),
         pictureTable(resistancesTable, assets::resistancesColumnRules, assets::resistancesRowRules)});

    // Passes this object twice, as the scene and as the owning parent. The control pointers are
    // already set here, so a scene method called from now on finds its control.
    bench_ = new bench::Bench(*this, this);
    connect(Img_vkl1, &platform::ImageControl::clicked, bench_, &bench::Bench::Img_vkl1Click);
    const std::array<void (bench::Bench::*)(), 4> buttonHandlers{
        &bench::Bench::SpeedButton1Click, &bench::Bench::SpeedButton2Click, &bench::Bench::SpeedButton3Click,
        &bench::Bench::SpeedButton4Click};
    // Index and name differ by one: i = 0 finds SpeedButton1 and connects it to SpeedButton1Click.
    // A new handler therefore needs a button row whose number continues the sequence.
    for (std::size_t i = 0; i < buttonHandlers.size(); ++i) {
        auto *button = page_->findChild<platform::SpeedButton *>(QStringLiteral("SpeedButton%1").arg(i + 1));
        connect(button, &platform::SpeedButton::clicked, bench_, buttonHandlers[i]);
    }
    nameChangingControls();
}

void TaskPage::createControls(const assets::PictureSet &pictures)
{
    for (const TaskControlDescription &description : taskPageControls) {
        QWidget *control = nullptr;
        switch (description.kind) {
        case TaskControlKind::Image:
            control = createImage(page_, description, pictures);
            break;
        case TaskControlKind::SpeedButton:
            control = createSpeedButton(page_, description);
            break;
        case TaskControlKind::Label:
            control = createLabel(page_, description);
            break;
        }
        // The later lookups depend on this name, so renaming a row in the table means changing the
        // string that searches for it as well.
        control->setObjectName(QLatin1String(description.name));
        // The five holder images have visible set to false: they stay on the page only as stores
        // of pictures to copy from.
        control->setVisible(description.visible);
    }
}

std::array<QWidget *, 5> TaskPage::tabStops() const
{
    const auto button = [this](int number) {
        return page_->findChild<platform::SpeedButton *>(QStringLiteral("SpeedButton%1").arg(number),
                                                         Qt::FindDirectChildrenOnly);
    };
    return {button(1), button(2), button(3), button(4), Img_vkl1};
}

// Gives null if the page has no direct child image of that name. The constructor uses the results
// unchecked, so every name it asks for must be in the table as an image.
platform::ImageControl *TaskPage::image(const char *name) const
{
    return page_->findChild<platform::ImageControl *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Any meter other than the ammeter selects the second overlay, so a third meter would need more
// than a new enumerator. The same holds for resistor() below.
platform::ImageControl &TaskPage::overlay(bench::Meter meter) const
{
    return *overlays_[meter == bench::Meter::Ammeter ? 0 : 1];
}

platform::ImageControl &TaskPage::resistor(bench::Resistor resistor) const
{
    return *resistors_[resistor == bench::Resistor::R1 ? 0 : 1];
}

// The flag covers just this call, so only name changes made before the bench returns are kept from
// the news.
void TaskPage::PrepareNeedles()
{
    quiet_ = true;
    bench_->PrepareNeedles();
    quiet_ = false;
}

// Leaves quiet_ as it is, so the name changes that a reset causes are not silenced here.
void TaskPage::ResetBench()
{
    bench_->ResetBench();
}

platform::Canvas &TaskPage::needleSurface(bench::Meter meter)
{
    return overlay(meter).canvas();
}

void TaskPage::setNeedleTransparent(bench::Meter meter)
{
    overlay(meter).setTransparent(true);
}

// Positions are relative to the page, as in the layout table: R1 starts at left 112, top 540.
int TaskPage::resistorLeft(bench::Resistor which) const
{
    return resistor(which).x();
}

int TaskPage::resistorTop(bench::Resistor which) const
{
    return resistor(which).y();
}

// Changes one coordinate and keeps the other: left 300 takes R1 from (112, 540) to (300, 540). A
// slanting move therefore takes two calls, one for each axis.
void TaskPage::setResistorLeft(bench::Resistor which, int left)
{
    platform::ImageControl &picture = resistor(which);
    picture.move(left, picture.y());
}

void TaskPage::setResistorTop(bench::Resistor which, int top)
{
    platform::ImageControl &picture = resistor(which);
    picture.move(picture.x(), top);
}

// The value of `holder` is the index, so it must lie between 0 and 2: one resistor, series,
// parallel.
void TaskPage::copyWiring(bench::Wiring holder)
{
    Img_f->assignPicture(*wiringHolders_[std::size_t(holder)]);
}

// Works like copyWiring with two holders, the open key at 0 and the closed key at 1. The visible
// key is the same control throughout, so its click connection and its place in the Tab order
// persist.
void TaskPage::copyKeyPicture(bench::KeyPicture holder)
{
    Img_vkl1->assignPicture(*keyHolders_[std::size_t(holder)]);
}

void TaskPage::ProcessMessages()
{
    pump_.ProcessMessages();
}

} // namespace ui
