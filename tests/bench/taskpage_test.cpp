/*
 * Checks the task page through its geometry, its painted pixels and its answers to clicks. The
 * tests put plainly coloured pictures into the page's controls, render the page to an image and
 * read single pixels, so the colour found tells which control painted there. Others click at page
 * coordinates and then compare the bench's state, the place of the pictures and the pump's count
 * of message rounds with what is expected. Two coordinate systems meet throughout: a pixel of a
 * picture lies on the page at the control's top-left corner plus its place in the picture.
 */
#include "benchwindow.h"
#include "support/namedrows.h"

#include "taskpagelayout.h"

#include "label.h"
#include "pushbutton.h"
#include "speedbutton.h"

#include <QApplication>
#include <QPaintEvent>
#include <QSignalSpy>

namespace {

using namedrows::PrintTo;

constexpr QRgb white = 0xffffffff;
// The three keys are near one another but not equal: wiringKey and keyKey differ by one in green
// and two in blue. Since only an exact match is transparent, a picture filled with the wrong one
// would be painted as a solid area.
constexpr QRgb resistorKey = 0xff02a2ea;
constexpr QRgb wiringKey = 0xff22b14c;
constexpr QRgb keyKey = 0xff22b24e;

using TaskPage = BenchWindow;

TEST_F(TaskPage, HoldsItsControlsInTheTablesOrderAtTheTablesPlaces)
{
    // Qt keeps child widgets in stacking order, later ones painted over earlier ones, so comparing
    // this list with the table checks what covers what as well as which controls exist. Children
    // that are not widgets are left out, as they have no place in that order.
    QStringList names;
    for (QObject *child : GB2()->children())
        if (child->isWidgetType())
            names << child->objectName();
    // Fatal, because the loop below indexes the list by table row.
    ASSERT_EQ(names.size(), 25);
    for (std::size_t i = 0; i < ui::taskPageControls.size(); ++i) {
        const ui::TaskControlDescription &description = ui::taskPageControls[i];
        SCOPED_TRACE(description.name);
        EXPECT_EQ(names[int(i)], QLatin1String(description.name));
        QWidget *widget = control(description.name);
        EXPECT_EQ(widget->geometry(),
                  QRect(description.left, description.top, description.width, description.height));
        // Asked relative to the page, so the answer depends on the control's own hidden state and
        // not on whether the window is on screen.
        EXPECT_EQ(widget->isVisibleTo(GB2()), description.visible);
    }
}

TEST_F(TaskPage, HiddenHoldersKeepTheirWholePicturesInTheirSmallRectangles)
{
    // The picture's size is read, not the widget's: a holder may occupy a small rectangle, but its
    // picture must still fill Img_vkl1 (182 × 116) or, for the holders below, Img_f (954 × 458)
    // once copied there.
    for (const char *holder : {"Img_k0", "Img_k1"})
        EXPECT_EQ(image(holder)->picture().size(), QSize(182, 116)) << holder;
    for (const char *holder : {"Img_f1", "Img_f2", "Img_p"})
        EXPECT_EQ(image(holder)->picture().size(), QSize(954, 458)) << holder;
}

// A pixel exactly of the transparent colour lets the page show; one that differs in a single
// component is painted in full.
struct KeyCase
{
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char *name;
    // resistorKey with one component moved by one, for instance red 02 to 03, which gives
    // 0xff03a2ea.
    QRgb offByOne;
};

// The window fixture is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base. The other parameterised
// fixtures here do the same.
class ColourKey : public BenchWindow, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(ColourKey, OnlyTheExactKeyColourIsLeftUnpainted)
{
    QImage picture(217, 65, QImage::Format_RGB32);
    picture.fill(resistorKey);
    // The one pixel that is not transparent. With Img_R1 at (112, 540) it falls on page pixel
    // (152, 560), and its left neighbour (151, 560) must show the white page.
    picture.setPixel(40, 20, GetParam().offByOne);
    image("Img_R1")->setPicture(platform::Picture::fromImage(picture, resistorKey));
    const QImage page = renderPage();
    EXPECT_EQ(page.pixel(112 + 39, 540 + 20), white);
    EXPECT_EQ(page.pixel(112 + 40, 540 + 20), GetParam().offByOne);
}

INSTANTIATE_TEST_SUITE_P(Components, ColourKey,
                         ::testing::Values(KeyCase{"red_plus_one", 0xff03a2ea},
                                           KeyCase{"green_minus_one", 0xff02a1ea},
                                           KeyCase{"blue_plus_one", 0xff02a2eb}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TaskPage, OpaquePicturesCoverTheirWholeRectangle)
{
    // A picture with a transparent colour shown by a control that is not marked transparent.
    image("Image14")->setPicture(solidPicture({771, 200}, wiringKey, wiringKey));
    // The whole picture has its own transparent colour, so finding that colour on the page proves
    // the key was ignored; had it been honoured, whatever lies beneath would show.
    EXPECT_EQ(renderPage().pixel(900, 600), wiringKey);
}

// Where resistors, wiring and key overlap: R2 over R1, the wires over both, the key over the wires,
// and each one's transparent pixels showing what lies beneath.
TEST_F(TaskPage, PaintsResistorsThenWiringThenKey)
{
    // None of these equals a transparent colour, so each pixel read below names exactly one
    // painter.
    constexpr QRgb r1Colour = 0xffc00000, r2Colour = 0xff00c000, wireColour = 0xfffe0202,
                   keyColour = 0xff0000c0;
    image("Img_R1")->setPicture(solidPicture({217, 65}, r1Colour, resistorKey));
    image("Img_R2")->setPicture(solidPicture({217, 65}, r2Colour, resistorKey));
    // Wires: a band across rows 430–439 of the page, another across rows 100–109 (under the key).
    QImage wiring(954, 458, QImage::Format_RGB32);
    wiring.fill(wiringKey);
    // Img_f begins at page row 51, so page rows 430–439 are picture rows 379–388.
    for (int y : {430 - 51, 100 - 51})
        for (int dy = 0; dy < 10; ++dy)
            for (int x = 0; x < 954; ++x)
                wiring.setPixel(x, y + dy, wireColour);
    image("Img_f")->setPicture(platform::Picture::fromImage(wiring, wiringKey));
    // The key: opaque but for its left half.
    QImage key(182, 116, QImage::Format_RGB32);
    key.fill(keyColour);
    // The key stands at page column 560: its transparent columns 0–90 are page columns 560–650,
    // and the opaque ones 651–741.
    for (int y = 0; y < 116; ++y)
        for (int x = 0; x < 91; ++x)
            key.setPixel(x, y, keyKey);
    image("Img_vkl1")->setPicture(platform::Picture::fromImage(key, keyKey));
    // R1 now covers columns 112–328 and rows 397–461, R2 columns 200–416 and rows 420–484. They
    // overlap in columns 200–328 and rows 420–461, while R1 stays uncovered left of column 200,
    // which gives the probes a place for either case.
    page().setResistorTop(bench::Resistor::R1, 397);
    page().setResistorLeft(bench::Resistor::R2, 200);
    page().setResistorTop(bench::Resistor::R2, 420);

    const QImage page = renderPage();
    // Above R2 and above the wire band, so only R1 can have painted here.
    EXPECT_EQ(page.pixel(150, 410), r1Colour) << "R1 alone";
    EXPECT_EQ(page.pixel(250, 450), r2Colour) << "R2 over R1";
    EXPECT_EQ(page.pixel(250, 435), wireColour) << "wire over both resistors";
    EXPECT_EQ(page.pixel(150, 435), wireColour) << "wire over R1";
    // Row 105 is in the upper wire band and inside the key's rows 64–179; column 700 is in the
    // opaque half, column 600 in the transparent one.
    EXPECT_EQ(page.pixel(700, 105), keyColour) << "key over the wire";
    EXPECT_EQ(page.pixel(600, 105), wireColour) << "wire through the key's transparent half";
    EXPECT_EQ(page.pixel(600, 150), white) << "page through key and wiring";
}

TEST_F(TaskPage, HiddenHoldersAreNeverPaintedNorHit)
{
    constexpr QRgb magenta = 0xffff00ff;
    const std::array<const char *, 5> holders{"Img_k0", "Img_k1", "Img_f1", "Img_f2", "Img_p"};
    // Each holder gets a picture of its own size in a colour used nowhere else in the test, so a
    // single magenta pixel betrays a holder that was painted.
    for (const char *holder : holders)
        image(holder)->setPicture(solidPicture(image(holder)->picture().size(), magenta));
    const QImage page = renderPage();
    for (const char *holder : holders) {
        SCOPED_TRACE(holder);
        const QRect area = image(holder)->geometry();
        // QRect's bottom and right are the last row and column inside the rectangle, hence the
        // inclusive bounds. The fatal assertion stops at the first bad pixel instead of reporting
        // thousands.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ASSERT_NE(page.pixel(x, y), magenta) << x << "," << y;
        EXPECT_NE(GB2()->childAt(area.center()), image(holder));
    }
}

TEST_F(TaskPage, SwappedPicturesKeepTheirPlaceAndSize)
{
    page().copyWiring(bench::Wiring::Parallel);
    page().copyKeyPicture(bench::KeyPicture::Closed);
    EXPECT_EQ(image("Img_f")->geometry(), QRect(18, 51, 954, 458));
    EXPECT_EQ(image("Img_vkl1")->geometry(), QRect(560, 64, 182, 116));
    // QImage compares contents, so this holds whether the pixels are shared or copied.
    EXPECT_EQ(image("Img_f")->picture().image(), image("Img_p")->picture().image());
    EXPECT_EQ(image("Img_vkl1")->picture().image(), image("Img_k1")->picture().image());
    EXPECT_FALSE(image("Img_p")->isVisible());
}

TEST_F(TaskPage, OnlyTheKeysRectangleShowsThePointingHand)
{
    EXPECT_EQ(image("Img_vkl1")->cursor().shape(), Qt::PointingHandCursor);
    // The last column is 560 + 182 − 1 = 741 and the last row 64 + 116 − 1 = 179. The points in
    // the next loop lie one pixel beyond each edge.
    for (QPoint corner : {QPoint(560, 64), QPoint(741, 64), QPoint(560, 179), QPoint(741, 179)})
        EXPECT_EQ(GB2()->childAt(corner), image("Img_vkl1")) << corner.x() << "," << corner.y();
    for (QPoint outside : {QPoint(559, 100), QPoint(742, 100), QPoint(600, 63), QPoint(600, 180)}) {
        // childAt gives null where no child lies; the cursor seen there is then the page's own.
        QWidget *under = GB2()->childAt(outside);
        EXPECT_EQ((under ? under : GB2())->cursor().shape(), Qt::ArrowCursor)
            << outside.x() << "," << outside.y();
    }
}

TEST_F(TaskPage, ClicksOnTheKeysTransparentCornerToggleIt)
{
    // The open key's picture is transparent at its top-right corner, over the wiring's empty part.
    EXPECT_EQ(image("Img_vkl1")->picture().image().pixel(181, 0), keyKey);
    clickPage({741, 64});
    EXPECT_EQ(bench().KeyClosed(), 1);
    EXPECT_EQ(bench().keyShown(), bench::KeyPicture::Closed);
    // The opposite corner, bottom-left, so the second click also covers the edges the first did
    // not.
    clickPage({560, 179});
    EXPECT_EQ(bench().KeyClosed(), 0);
    EXPECT_EQ(bench().keyShown(), bench::KeyPicture::Open);
}

struct DeadSpot
{
    const char *name;
    QPoint point;                      // where the button is released
    std::optional<QPoint> pressedAt{}; // where it was pressed, when not at `point`
};

class ClickElsewhere : public BenchWindow, public ::testing::WithParamInterface<DeadSpot>
{
};

TEST_P(ClickElsewhere, DoesNothing)
{
    // The spies must exist before the click, since they record only signals sent after they are
    // attached.
    QSignalSpy needles(&bench(), &bench::Bench::needleDrawn);
    QSignalSpy moves(&bench(), &bench::Bench::resistorMoved);
    QSignalSpy states(&bench(), &bench::Bench::stateChanged);
    QSignalSpy wirings(&bench(), &bench::Bench::wiringCopied);
    // The pump's counter runs on from the window's start, so it is compared with its value before
    // the click.
    const int calls = pump.processMessagesCalls();
    if (GetParam().pressedAt)
        pressAndReleaseAt(GB2(), *GetParam().pressedAt, GetParam().point);
    else
        clickPage(GetParam().point);
    // Sizes cannot be negative, so a zero sum means no signal of the four kinds came.
    EXPECT_EQ(needles.size() + moves.size() + states.size() + wirings.size(), 0);
    EXPECT_EQ(pump.processMessagesCalls(), calls);
    EXPECT_EQ(bench().KeyClosed(), 0);
}

// The first two points lie one pixel outside the key. In the last two rows the first point is the
// release and the second the press: (650, 120) is inside the key and (650, 200) below it; (1260,
// 79) is inside SpeedButton2, rows 65–92, and (1260, 60) in the gap above it.
INSTANTIATE_TEST_SUITE_P(
    Page, ClickElsewhere,
    ::testing::Values(DeadSpot{"wiring_left_of_key", {559, 100}}, DeadSpot{"wiring_below_key", {650, 180}},
                      DeadSpot{"resistor_R1_in_tray", {200, 570}},
                      DeadSpot{"resistor_R2_in_tray", {200, 650}}, DeadSpot{"ammeter_face", {770, 320}},
                      DeadSpot{"voltmeter_base", {220, 300}}, DeadSpot{"battery", {440, 140}},
                      DeadSpot{"rheostat", {850, 170}}, DeadSpot{"label", {1300, 500}},
                      DeadSpot{"tables", {900, 650}}, DeadSpot{"hidden_key_holder", {560, 700}},
                      DeadSpot{"hidden_wiring_holder", {380, 560}}, DeadSpot{"empty_page", {1100, 300}},
                      DeadSpot{"key_pressed_then_released_outside_it", {650, 200}, QPoint(650, 120)},
                      DeadSpot{
                          "circuit_button_pressed_then_released_outside_it", {1260, 60}, QPoint(1260, 79)}),
    [](const auto &info) { return std::string(info.param.name); });

// Where the pupil finds the circuit buttons: 200 × 28, 40 px apart from top to bottom. The raised
// button shows on the white page inside its rectangle, and the page just above and below it.
struct ButtonPlace
{
    const char *name;
    QRect place;
};

class CircuitButtonPlace : public BenchWindow, public ::testing::WithParamInterface<ButtonPlace>
{
};

TEST_P(CircuitButtonPlace, StandsWhereThePupilLooksForIt)
{
    const QRect place = GetParam().place;
    EXPECT_EQ(control(GetParam().name)->geometry(), place);
    const QImage page = renderPage();
    const int middle = place.center().x();
    // The mask drops alpha, so a pixel differing from white in alpha alone does not count as
    // paint. For SpeedButton1, rows 25–52, the four probes are rows 27, 50, 22 and 55.
    EXPECT_NE(page.pixel(middle, place.top() + 2) & RGB_MASK, white & RGB_MASK);
    EXPECT_NE(page.pixel(middle, place.bottom() - 2) & RGB_MASK, white & RGB_MASK);
    EXPECT_EQ(page.pixel(middle, place.top() - 3), white);
    EXPECT_EQ(page.pixel(middle, place.bottom() + 3), white);
    EXPECT_EQ(GB2()->childAt(place.topLeft() + QPoint(1, 1)), control(GetParam().name));
    EXPECT_EQ(GB2()->childAt(place.bottomRight() - QPoint(1, 1)), control(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Buttons, CircuitButtonPlace,
                         ::testing::Values(ButtonPlace{"SpeedButton1", {1160, 25, 200, 28}},
                                           ButtonPlace{"SpeedButton2", {1160, 65, 200, 28}},
                                           ButtonPlace{"SpeedButton3", {1160, 105, 200, 28}},
                                           ButtonPlace{"SpeedButton4", {1160, 145, 200, 28}}),
                         [](const auto &info) { return std::string(info.param.name); });

// A double click is one click: its second press starts nothing. Two clicks further apart than the
// double-click interval are two.
struct DoubleClickCase
{
    const char *name;
    const char *control;
    bool doubleClick;
    // Calls to ProcessMessages expected from the clicks on the row's control, without the first
    // click on SpeedButton1.
    int messageRounds;
    std::int32_t keyClosed;
};

class DoubleClick : public BenchWindow, public ::testing::WithParamInterface<DoubleClickCase>
{
};

TEST_P(DoubleClick, CountsAsOneClickWhileTwoSeparateClicksCountAsTwo)
{
    const DoubleClickCase &row = GetParam();
    clickPage(control("SpeedButton1")->geometry().center());
    // Fatal, because the key rows rely on a circuit being in place before the key is clicked.
    ASSERT_EQ(bench().Resistance(), 4.0L);
    const int before = pump.processMessagesCalls();
    const QPoint point = control(row.control)->geometry().center();
    if (row.doubleClick) {
        doubleClickAt(GB2(), point);
    } else {
        clickPage(point);
        clickPage(point);
    }
    EXPECT_EQ(pump.processMessagesCalls() - before, row.messageRounds);
    EXPECT_EQ(bench().KeyClosed(), row.keyClosed);
    EXPECT_EQ(bench().keyShown(), row.keyClosed ? bench::KeyPicture::Closed : bench::KeyPicture::Open);
}

// Each pair is told apart by one column. For the key, both rows expect 107 rounds, so closing
// takes them all and opening takes none; the key's final state shows whether a second click
// counted. For a circuit button the key stays open either way, and 107 against 214 rounds shows
// it: choosing the circuit already in place runs the whole course again.
INSTANTIATE_TEST_SUITE_P(
    Clicks, DoubleClick,
    ::testing::Values(DoubleClickCase{"double_click_on_the_key", "Img_vkl1", true, 61 + 46, 1},
                      DoubleClickCase{"two_clicks_on_the_key", "Img_vkl1", false, 61 + 46, 0},
                      DoubleClickCase{"double_click_on_a_circuit_button", "SpeedButton2", true, 107, 0},
                      DoubleClickCase{"two_clicks_on_a_circuit_button", "SpeedButton2", false, 2 * 107, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A click on a circuit button leaves the focus where it was: the buttons take it by Tab alone.
TEST_F(TaskPage, SpeedButtonsTakeNoFocusFromAClick)
{
    // Gives the focus to another control first, so that a button taking it would be noticed.
    form->Btn_vopr->setFocus();
    QApplication::processEvents();
    QWidget *before = QApplication::focusWidget();
    clickPage(control("SpeedButton2")->geometry().center());
    // Shows that the click did reach the button; otherwise an unchanged focus would prove nothing.
    EXPECT_EQ(bench().Resistance(), 6.0L);
    EXPECT_EQ(QApplication::focusWidget(), before);
    for (const char *name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"})
        EXPECT_EQ(control(name)->focusPolicy(), Qt::TabFocus) << name;
}

TEST_F(TaskPage, InstructionLineIsRightAlignedInTwoLinesOfItsWidth)
{
    auto *label = GB2()->findChild<platform::Label *>(QStringLiteral("Label7"));
    EXPECT_EQ(label->geometry(), QRect(771, 488, 599, 48));
    ASSERT_EQ(label->lines().size(), 2);
    const QImage page = renderPage();
    for (int row : {0, 1}) {
        // Stays −1 if the line has no dark pixel, which fails the lower bound below, so an empty
        // line cannot pass.
        int rightmost = -1;
        int leftmost = 10000;
        // The label's 48 rows are split into two lines of 24: rows 488–511 and 512–535. The
        // columns run five past the label's last one, 771 + 599 − 1 = 1369, to catch text that
        // spills over.
        for (int y = 488 + 24 * row; y < 488 + 24 * (row + 1); ++y)
            for (int x = 771; x <= 1369 + 5; ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    rightmost = std::max(rightmost, x);
                    leftmost = std::min(leftmost, x);
                }
        EXPECT_LE(rightmost, 1369) << row;
        // A few pixels of slack for the blank margin a glyph may have at its right side.
        EXPECT_GE(rightmost, 1362) << row;
        EXPECT_GE(leftmost, 771) << row;
    }
}

// Counts what the wiring is asked to repaint when a resistor slides one step beneath it.
class PaintAreas : public QObject
{
public:
    using QObject::QObject;
    // The union of the regions of all paint events seen, in the watched widget's coordinates.
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // False passes the event on, so the widget still paints itself while being watched.
        return false;
    }
};

TEST_F(TaskPage, ASlideStepRepaintsOnlyTheRectanglesTheResistorLeftAndEntered)
{
    page().setResistorTop(bench::Resistor::R1, 450);
    // Lets the paints caused by the first move finish before the filter is installed; otherwise
    // they would be counted with the step.
    renderPage();
    QApplication::processEvents();
    PaintAreas areas;
    image("Img_f")->installEventFilter(&areas);
    page().setResistorTop(bench::Resistor::R1, 448);
    QApplication::processEvents();
    image("Img_f")->removeEventFilter(&areas);
    // In the wiring's coordinates: the resistor's old and new rectangles, and nothing else.
    const QRegion expected = QRegion(QRect(112 - 18, 448 - 51, 217, 67).intersected(image("Img_f")->rect()));
    EXPECT_FALSE(areas.painted.isEmpty());
    // The two subtractions together demand equality: nothing expected was left out, and nothing
    // beyond it was painted.
    EXPECT_TRUE(expected.subtracted(areas.painted).isEmpty());
    EXPECT_TRUE(areas.painted.subtracted(expected).isEmpty());
    const QImage page = renderPage();
    // Row 512 is the resistor's last row and lies below the wiring, which ends at page row 508, so
    // this part is repainted without the wiring above it. Column 200 is picture column 88.
    EXPECT_EQ(page.pixel(200, 448 + 64), image("Img_R1")->picture().image().pixel(88, 64));
}

} // namespace

namespace {

struct PageCircuit
{
    const char *name;
    const char *button;
    // The hidden control whose picture the click must copy into Img_f.
    const char *holder;
    QPoint r1;
    QPoint r2;
};

class CircuitOnThePage : public BenchWindow, public ::testing::WithParamInterface<PageCircuit>
{
};

TEST_P(CircuitOnThePage, AClickOnTheButtonPutsItsWiringAndResistorsInPlace)
{
    const PageCircuit &circuit = GetParam();
    constexpr QRgb r1Colour = 0xff123456;
    image("Img_R1")->setPicture(solidPicture({217, 65}, r1Colour, resistorKey));
    // Must precede the click, which copies this holder's picture into Img_f. Being entirely of the
    // transparent colour, it leaves R1 visible beneath.
    image("Img_f1")->setPicture(solidPicture({954, 458}, wiringKey, wiringKey));
    clickPage(control(circuit.button)->geometry().center());
    EXPECT_EQ(image("Img_R1")->pos(), circuit.r1);
    EXPECT_EQ(image("Img_R2")->pos(), circuit.r2);
    EXPECT_EQ(image("Img_f")->picture().image(), image(circuit.holder)->picture().image());
    // R1 shows at its final place, through an empty one-resistor wiring.
    if (QLatin1String(circuit.holder) == QLatin1String("Img_f1")) {
        // (108, 32) is the middle of the 217 × 65 picture. Only Img_f1 was emptied above, so rows
        // using other holders skip this probe, where wires might cover R1.
        EXPECT_EQ(renderPage().pixel(circuit.r1 + QPoint(108, 32)), r1Colour);
    }
}

// With a single resistor the other one rests in its place in the tray: R1 at top 540, R2 at top
// 612. In series R1 ends at column 328 and R2 begins at 360; in parallel R1 ends at row 430 and R2
// begins at 442, so they do not overlap.
INSTANTIATE_TEST_SUITE_P(
    Buttons, CircuitOnThePage,
    ::testing::Values(PageCircuit{"R1", "SpeedButton1", "Img_f1", {112, 397}, {112, 612}},
                      PageCircuit{"R2", "SpeedButton2", "Img_f1", {112, 540}, {112, 397}},
                      PageCircuit{"series", "SpeedButton3", "Img_f2", {112, 397}, {360, 397}},
                      PageCircuit{"parallel", "SpeedButton4", "Img_p", {112, 366}, {112, 442}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
