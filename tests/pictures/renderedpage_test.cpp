// The task page as the program paints it, with each circuit chosen and its resistors slid into place: the
// wires' bare ends stop on the pixel next to the terminals they serve, the wires lie over the battery's
// clips and run onto the meter plates, the key's stubs and the rheostat's knobs meet the wiring's wires,
// and no transparent colour of any picture shows anywhere on the page.

#include "bench/benchwindow.h"

#include <QTest>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using assets::PictureId;

constexpr QRgb bareBlack = 0x010101;
constexpr QRgb bareLight = 0xd3d3d3;
constexpr QRgb bareGrey = 0x6a6a6a;
constexpr QRgb white = 0xffffff;
// Across the band from its lit edge.
constexpr std::array<QRgb, 6> band{0xfe0202, 0xfea202, 0xfe6202, 0xfe0202, 0xbe0202, 0x8a0606};

std::string where(QPoint p)
{
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

std::string hex(QRgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", c & RGB_MASK);
    return text;
}

// A bare end on a horizontal wire: its four columns, the black, light grey and grey rows, and the column
// of the terminal's outer edge next to it, which belongs to the picture named.
struct BareEnd
{
    const char *name;
    int firstX;
    int lastX;
    int blackRow;
    int lightRow;
    int greyRow;
    int terminalX;
};

struct Place
{
    const char *control;
    QPoint topLeft;
};

struct CircuitCase
{
    const char *name;
    const char *button;
    std::vector<Place> resistors;
    std::vector<BareEnd> resistorEnds; // the nuts belong to the resistor lying there
};

const CircuitCase circuits[] = {
    {"R1Alone",
     "SpeedButton1",
     {{"Img_R1", {112, 397}}},
     {{"R1Left", 125, 128, 435, 437, 438, 129}, {"R1Right", 321, 324, 435, 437, 438, 320}}},
    {"R2Alone",
     "SpeedButton2",
     {{"Img_R2", {112, 397}}},
     {{"R2Left", 125, 128, 435, 437, 438, 129}, {"R2Right", 321, 324, 435, 437, 438, 320}}},
    {"Series",
     "SpeedButton3",
     {{"Img_R1", {112, 397}}, {"Img_R2", {360, 397}}},
     {{"R1Left", 125, 128, 435, 437, 438, 129},
      {"R1Right", 321, 324, 435, 437, 438, 320},
      {"R2Left", 373, 376, 435, 437, 438, 377},
      {"R2Right", 569, 572, 435, 437, 438, 568}}},
    {"Parallel",
     "SpeedButton4",
     {{"Img_R1", {112, 366}}, {"Img_R2", {112, 442}}},
     {{"R1Left", 125, 128, 406, 404, 403, 129},
      {"R1Right", 321, 324, 406, 404, 403, 320},
      {"R2Left", 125, 128, 480, 482, 483, 129},
      {"R2Right", 321, 324, 480, 482, 483, 320}}},
};

void PrintTo(const CircuitCase &circuit, std::ostream *os)
{
    *os << circuit.name;
}

// The bare ends at the meter plates, the same in every circuit; the plates belong to the meter bases.
const BareEnd plateEnds[] = {
    {"VoltmeterMinus", 134, 137, 318, 316, 315, 138},
    {"VoltmeterPlus", 304, 307, 318, 316, 315, 303},
    {"AmmeterMinus", 686, 689, 435, 437, 438, 690},
    {"AmmeterPlus", 856, 859, 435, 437, 438, 855},
};

// Every colour that some picture (or a needle overlay) leaves unpainted.
constexpr std::array<QRgb, 6> transparentColours{0xed1c24, 0xee1e26, 0x22b24e, 0x02a2ea, 0x22b14c, 0x0000ff};

class RenderedPage : public BenchWindow, public ::testing::WithParamInterface<CircuitCase>
{
protected:
    void SetUp() override
    {
        BenchWindow::SetUp();
        if (HasFatalFailure())
            return;
        QWidget *button = control(GetParam().button);
        ASSERT_NE(button, nullptr) << GetParam().button;
        QTest::mouseClick(button, Qt::LeftButton);
        shown = renderPage();
    }

    QRgb on(QPoint p) const { return shown.pixel(p) & RGB_MASK; }
    QRgb on(int x, int y) const { return on(QPoint(x, y)); }

    // The pixel that the control's own picture has at page point `p`.
    QRgb pictureAt(const char *name, QPoint p) const
    {
        const platform::ImageControl *picture = image(name);
        return picture->picture().image().pixel(p - picture->pos()) & RGB_MASK;
    }
    bool isKeyOf(const char *name, QRgb c) const
    {
        const auto key = image(name)->picture().transparentColor();
        return key && (*key & RGB_MASK) == c;
    }

    // The bare end's three lines show on the page, and the terminal's edge right next to it is the
    // terminal's own opaque pixel on every one of the bare end's rows.
    void expectEndAtTerminal(const BareEnd &end, const char *terminal)
    {
        SCOPED_TRACE(end.name);
        for (int x = end.firstX; x <= end.lastX; ++x) {
            EXPECT_EQ(hex(on(x, end.blackRow)), hex(bareBlack)) << where({x, end.blackRow});
            EXPECT_EQ(hex(on(x, end.lightRow)), hex(bareLight)) << where({x, end.lightRow});
            EXPECT_EQ(hex(on(x, end.greyRow)), hex(bareGrey)) << where({x, end.greyRow});
        }
        const int top = std::min(end.blackRow, end.greyRow);
        for (int y = top; y < top + 4; ++y) {
            const QPoint edge(end.terminalX, y);
            const QRgb own = pictureAt(terminal, edge);
            EXPECT_FALSE(isKeyOf(terminal, own)) << terminal << " has no terminal at " << where(edge);
            EXPECT_NE(own, white) << terminal << " has no terminal at " << where(edge);
            EXPECT_EQ(hex(on(edge)), hex(own)) << "the wire runs onto the terminal at " << where(edge);
        }
    }

    QImage shown;
};

TEST_P(RenderedPage, ResistorsStandAtTheirFinalPlaces)
{
    for (const Place &place : GetParam().resistors)
        EXPECT_EQ(image(place.control)->pos(), place.topLeft) << place.control;
}

TEST_P(RenderedPage, EveryBareEndStopsNextToItsResistorNut)
{
    const CircuitCase &circuit = GetParam();
    for (const BareEnd &end : circuit.resistorEnds) {
        const char *resistor = end.name[1] == '1' ? "Img_R1" : "Img_R2";
        expectEndAtTerminal(end, resistor);
    }
}

TEST_P(RenderedPage, EveryBareEndStopsNextToItsMeterPlate)
{
    for (const BareEnd &end : plateEnds)
        expectEndAtTerminal(end, end.name[0] == 'V' ? "Image13" : "Image6");
}

// The bare ends go down into the clips: the wire's lines show over the battery, whose clip lies beneath.
TEST_P(RenderedPage, WiresLieOverTheBatteryClips)
{
    struct Clip
    {
        int blackX, lightX, greyX;
    };
    for (const Clip clip : {Clip{400, 402, 403}, Clip{453, 451, 450}}) {
        int clipBeneath = 0;
        for (int y = 66; y <= 74; ++y) {
            EXPECT_EQ(hex(on(clip.blackX, y)), hex(bareBlack)) << where({clip.blackX, y});
            EXPECT_EQ(hex(on(clip.lightX, y)), hex(bareLight)) << where({clip.lightX, y});
            EXPECT_EQ(hex(on(clip.greyX, y)), hex(bareGrey)) << where({clip.greyX, y});
            const QRgb beneath = pictureAt("Image8", {clip.blackX, y});
            clipBeneath += !isKeyOf("Image8", beneath);
        }
        EXPECT_GE(clipBeneath, 5) << "the battery's clip lies under the bare end at x " << clip.blackX;
    }
}

// The key's stubs continue the wiring's wires row for row, and the wires stop one empty column short of
// the rheostat's knobs.
TEST_P(RenderedPage, KeyStubsAndRheostatKnobsMeetTheWires)
{
    for (int i = 0; i < 6; ++i) {
        const int row = 148 + i;
        EXPECT_EQ(hex(on(559, row)), hex(band[size_t(i)])) << "wire left of the key, row " << row;
        EXPECT_EQ(hex(on(560, row)), hex(band[size_t(i)])) << "key's left stub, row " << row;
        EXPECT_EQ(hex(on(741, row)), hex(band[size_t(i)])) << "key's right stub, row " << row;
        EXPECT_EQ(hex(on(742, row)), hex(band[size_t(i)])) << "wire right of the key, row " << row;
        EXPECT_EQ(hex(on(759, row)), hex(band[size_t(i)])) << "wire at the rheostat, row " << row;
        EXPECT_EQ(hex(on(760, row)), hex(white)) << "empty column before the left knob, row " << row;
        EXPECT_NE(on(761, row), white) << "left knob, row " << row;
        const int lower = 168 + i;
        EXPECT_EQ(hex(on(951, lower)), hex(band[size_t(i)])) << "wire from the rheostat, row " << lower;
        EXPECT_EQ(hex(on(950, lower)), hex(white)) << "empty column after the right knob, row " << lower;
        EXPECT_NE(on(949, lower), white) << "right knob, row " << lower;
    }
}

// Beneath the key's rectangle lie only the ends of the wiring's wires to its nuts; they end under the
// key's own stubs and bare wire, so wherever the key leaves a pixel unpainted the white page shows, and
// not the wiring's band or cap (the bare wire's open line and the rows above and below it at the nuts).
TEST_P(RenderedPage, NothingOfTheWiringShowsPastTheKeysStubs)
{
    const auto check = [&](const QImage &page, const char *when) {
        const platform::ImageControl *key = image("Img_vkl1");
        const QImage &keyed = key->picture().keyed();
        for (const int x : {577, 578, 579, 729, 730, 731})
            for (int y = 148; y <= 153; ++y) {
                const QPoint p(x, y);
                const QPoint inKey = p - key->pos();
                const QRgb shown = page.pixel(p) & RGB_MASK;
                if (qAlpha(keyed.pixel(inKey)) == 0)
                    EXPECT_EQ(hex(shown), hex(white)) << when << ": the wiring shows at " << where(p);
                else
                    EXPECT_EQ(hex(shown), hex(keyed.pixel(inKey) & RGB_MASK)) << when << " at " << where(p);
            }
        int unpainted = 0;
        for (int y = 0; y < keyed.height(); ++y)
            for (int x = 0; x < keyed.width(); ++x) {
                if (qAlpha(keyed.pixel(x, y)) != 0)
                    continue;
                ++unpainted;
                const QPoint p = key->pos() + QPoint(x, y);
                EXPECT_EQ(hex(page.pixel(p) & RGB_MASK), hex(white))
                    << when << ": beneath the key at " << where(p);
            }
        EXPECT_GT(unpainted, 0) << when;
    };
    check(shown, "key open");
    clickPage({650, 120});
    check(renderPage(), "key closed");
}

TEST_P(RenderedPage, ShowsNoTransparentColourAnywhere)
{
    const auto check = [&](const QImage &page, const char *when) {
        int found = 0;
        QPoint first;
        QRgb colour = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y) & RGB_MASK;
                if (std::find(transparentColours.begin(), transparentColours.end(), c) !=
                        transparentColours.end() &&
                    found++ == 0) {
                    first = QPoint(x, y);
                    colour = c;
                }
            }
        EXPECT_EQ(found, 0) << when << ": " << hex(colour) << " first at " << where(first);
    };
    check(shown, "key open");
    clickPage({650, 120});
    check(renderPage(), "key closed, needles at the readings");
}

INSTANTIATE_TEST_SUITE_P(Circuit, RenderedPage, ::testing::ValuesIn(circuits),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
