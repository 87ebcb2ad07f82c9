// Tests on the committed pictures of the bench's objects: the battery's clips, bands and signs, the
// key's wire stubs and its two states, the rheostat's knobs and the resistors' nuts and outlines,
// each where the wiring and the page expect them.

#include "gifinspect.h"

#include "picturefiles.h"

#include <QColor>
#include <QPolygon>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using assets::PictureId;

// The decoded picture together with its transparent colour. Both sides of a comparison are cut to
// 24 bits, because QImage::pixel returns an alpha byte of 0xff for RGB32 images and would
// otherwise never equal a constant such as 0xfe0202.
struct Picture
{
    QImage pixels;
    QRgb key = 0;

    QRgb at(int x, int y) const { return pixels.pixel(x, y) & RGB_MASK; }
    // Unpainted is decided by colour and not by palette index, so an opaque pixel that has exactly
    // the key's colour counts as empty too.
    bool isKey(int x, int y) const { return at(x, y) == key; }
};

// Loads the picture from its file and takes the key from the picture's table entry. A file that
// can't be read records a non-fatal failure here and comes back with null pixels, so a test has to
// stop on pixels.isNull() before it reads one. An entry without a transparent colour gives key 0,
// which makes pure black read as key.
Picture committed(PictureId id)
{
    const assets::PictureFile &file = assets::pictureFile(id);
    QString error;
    const auto gif = inspectGif(pictureFilePath(file.file), &error);
    EXPECT_TRUE(gif) << file.file << ": " << error.toStdString();
    Picture picture;
    if (gif)
        picture.pixels = gif->pixels;
    picture.key = file.transparentColor.value_or(0) & RGB_MASK;
    return picture;
}

int luminance(QRgb c)
{
    // The weights add up to 1000, so the result stays within 0-255 and is rounded down. For
    // 0xfe0202 it is (75946 + 1174 + 228) / 1000 = 77.
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

// Grey means that the channels lie close together, whatever the brightness: 0xd3d3d3 has a spread
// of 0, while 0x22b24e has 178 - 34 = 144. Black and white pass as well, so tests that need metal
// or a painted pixel also check luminance() or isKey().
bool isGrey(QRgb c, int spread = 30)
{
    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
    const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
    return hi - lo <= spread;
}

// The tolerance holds for each channel separately, not for a total distance. With 0x111214 and 20,
// red may be anything up to 17 + 20 = 37, and a single channel outside its range is enough to
// fail.
bool near(QRgb c, QRgb wanted, int tolerance)
{
    return std::abs(qRed(c) - qRed(wanted)) <= tolerance &&
           std::abs(qGreen(c) - qGreen(wanted)) <= tolerance &&
           std::abs(qBlue(c) - qBlue(wanted)) <= tolerance;
}

// Gives "#rrggbb". Comparing these strings instead of the raw numbers makes a failed expectation
// print readable colours.
std::string hex(QRgb c)
{
    return QColor(c).name().toStdString();
}

// ---------------------------------------------------------------------------------------------
// Key: the stubs continue the wiring's wires on the key's rows 84-89 (page rows 148-153).

constexpr QRgb wireRed = 0xfe0202;
// The cap is one column wide, column 16 on the left and 172 on the right, and has this colour on
// all six band rows.
constexpr QRgb wireCap = 0x880015;
constexpr QRgb bareBlack = 0x010101;
constexpr QRgb bareLight = 0xd3d3d3;
constexpr QRgb bareGrey = 0x6a6a6a;
// Expected on row 87 between the light grey and the black row, as an exact colour and not through
// isKey().
constexpr QRgb keyGreen = 0x22b24e;
// Lit edge first: row 84 is the edge on the outside of the circuit.
constexpr QRgb bandRows[6] = {wireRed, 0xfea202, 0xfe6202, wireRed, 0xbe0202, 0x8a0606};

// A horizontal stretch of one colour. Both fromX and toX belong to the run, so a single column has
// them equal.
struct PixelRun
{
    // Also becomes part of the GoogleTest case name, so it has to be unique within stubRuns() and
    // may hold only letters, digits and underscores.
    const char *name;
    int fromX;
    int toX;
    int row;
    QRgb colour;
};

// Lists what each stub must look like from the picture's edge inwards: band, cap, bare wire. The
// loop gives 6 × 4 = 24 runs and the bare wires 8 more, 32 in all.
std::vector<PixelRun> stubRuns()
{
    std::vector<PixelRun> runs;
    const char *leftBand[6] = {"LeftBandRow84", "LeftBandRow85", "LeftBandRow86",
                               "LeftBandRow87", "LeftBandRow88", "LeftBandRow89"};
    const char *rightBand[6] = {"RightBandRow84", "RightBandRow85", "RightBandRow86",
                                "RightBandRow87", "RightBandRow88", "RightBandRow89"};
    const char *leftCap[6] = {"LeftCapRow84", "LeftCapRow85", "LeftCapRow86",
                              "LeftCapRow87", "LeftCapRow88", "LeftCapRow89"};
    const char *rightCap[6] = {"RightCapRow84", "RightCapRow85", "RightCapRow86",
                               "RightCapRow87", "RightCapRow88", "RightCapRow89"};
    // Index i ties a picture row to its band colour: i = 0 is row 84 with wireRed, i = 5 is row 89
    // with 0x8a0606. The left and right bands share the same order, so the lit edge is on top at
    // both ends.
    for (int i = 0; i < 6; ++i) {
        runs.push_back({leftBand[i], 0, 15, 84 + i, bandRows[i]});
        runs.push_back({rightBand[i], 173, 181, 84 + i, bandRows[i]});
        runs.push_back({leftCap[i], 16, 16, 84 + i, wireCap});
        runs.push_back({rightCap[i], 172, 172, 84 + i, wireCap});
    }
    // Bare wire from each cap to its nut, on the band's middle rows, dark side down like the band.
    runs.push_back({"LeftBareGrey", 17, 22, 85, bareGrey});
    runs.push_back({"LeftBareLightGrey", 17, 22, 86, bareLight});
    runs.push_back({"LeftBareOpenLine", 17, 22, 87, keyGreen});
    runs.push_back({"LeftBareBlack", 17, 22, 88, bareBlack});
    // The right bare wire is three columns wide against six on the left, since it fills the gap
    // between cap and nut: the nuts in keyNuts start at column 23 and end at column 168, the caps
    // stand at 16 and 172.
    runs.push_back({"RightBareGrey", 169, 171, 85, bareGrey});
    runs.push_back({"RightBareLightGrey", 169, 171, 86, bareLight});
    runs.push_back({"RightBareOpenLine", 169, 171, 87, keyGreen});
    runs.push_back({"RightBareBlack", 169, 171, 88, bareBlack});
    return runs;
}

struct KeyStubCase
{
    PictureId picture;
    PixelRun run;
};

// Pairs each run with both key pictures, 64 cases, so a stub that is right in one state but not in
// the other fails under its own name.
std::vector<KeyStubCase> keyStubCases()
{
    std::vector<KeyStubCase> cases;
    for (PictureId id : {PictureId::KeyOpen, PictureId::KeyClosed})
        for (const PixelRun &run : stubRuns())
            cases.push_back({id, run});
    return cases;
}

// GoogleTest finds this by argument-dependent lookup because it sits in the type's own namespace;
// without it a failing case would be printed as raw bytes. The other case types below have one for
// the same reason.
std::ostream &operator<<(std::ostream &os, const KeyStubCase &c)
{
    return os << c.run.name;
}

class KeyStub : public ::testing::TestWithParam<KeyStubCase>
{
};

TEST_P(KeyStub, HasTheWiringsColourOnItsPixels)
{
    const Picture key = committed(GetParam().picture);
    ASSERT_FALSE(key.pixels.isNull());
    const PixelRun &run = GetParam().run;
    // Exact equality, with no tolerance: the stub has to join the wiring without a visible change
    // of colour.
    for (int x = run.fromX; x <= run.toX; ++x)
        EXPECT_EQ(hex(key.at(x, run.row)), hex(run.colour)) << "at (" << x << ", " << run.row << ")";
}

TEST_P(KeyStub, BareWireMeetsTheNut)
{
    const Picture key = committed(GetParam().picture);
    ASSERT_FALSE(key.pixels.isNull());
    // The black conductor lies on the nut's first hexagon row; the nut takes over on the next column.
    EXPECT_TRUE(isGrey(key.at(23, 88))) << hex(key.at(23, 88));
    EXPECT_TRUE(isGrey(key.at(168, 88))) << hex(key.at(168, 88));
    // isGrey() alone would accept a key colour that happens to be grey, so being painted is
    // checked separately.
    EXPECT_FALSE(key.isKey(23, 88));
    EXPECT_FALSE(key.isKey(168, 88));
}

// Each run occurs once per picture, and GoogleTest requires unique names within a suite; the
// prefix keeps the two apart, as in Open_LeftCapRow84 and Closed_LeftCapRow84.
std::string keyStubName(const ::testing::TestParamInfo<KeyStubCase> &info)
{
    return std::string(info.param.picture == PictureId::KeyOpen ? "Open_" : "Closed_") + info.param.run.name;
}

INSTANTIATE_TEST_SUITE_P(Key, KeyStub, ::testing::ValuesIn(keyStubCases()), keyStubName);

// Where the blade and the handle can be in either picture, with a few pixels to spare for their
// antialiased edges. Everything else (plank, nuts, strips, posts, stubs) is shared.
bool inMovingParts(int x, int y)
{
    // The upper vertices lie at y = -2, above the picture, so that row 0 is inside the area and
    // not on its border.
    const QPolygon openBlade(QVector<QPoint>{{39, 96}, {39, 70}, {116, -2}, {134, -2}, {134, 20}, {72, 96}});
    // QRect built from two points includes both corners, so this covers columns 40-70 and rows
    // 0-72. The other two-point rectangles in these tests count the same way.
    const QRect openHandle(QPoint(40, 0), QPoint(70, 72));
    const QRect closedBlade(QPoint(39, 66), QPoint(153, 96));
    const QPolygon closedHandle(QVector<QPoint>{{54, 80}, {54, 60}, {86, 22}, {115, 22}, {115, 48}, {76, 80}});
    const QPoint p(x, y);
    // The answer doesn't depend on which picture is being read: a pixel that a moving part can
    // cover in either state has to be left out of the comparison in both.
    return openBlade.containsPoint(p, Qt::OddEvenFill) || openHandle.contains(p) || closedBlade.contains(p) ||
           closedHandle.containsPoint(p, Qt::OddEvenFill);
}

TEST(KeyPictures, ShareEverythingButBladeAndHandle)
{
    const Picture open = committed(PictureId::KeyOpen);
    const Picture closed = committed(PictureId::KeyClosed);
    ASSERT_FALSE(open.pixels.isNull());
    // The loops below read both pictures at the open one's coordinates, so a size difference must
    // end the test. This also catches a closed picture that failed to load, as its size is then 0
    // × 0.
    ASSERT_EQ(open.pixels.size(), closed.pixels.size());
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    // The order of the conditions matters: differing++ runs only for a differing pixel outside the
    // moving parts. It therefore counts each such pixel, and its old value is 0 just once, when
    // the first position is stored. One message results instead of one per pixel.
    for (int y = 0; y < open.pixels.height(); ++y)
        for (int x = 0; x < open.pixels.width(); ++x)
            if (!inMovingParts(x, y) && open.at(x, y) != closed.at(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";
}

// Probes the edge and centre columns of both nuts, 23, 30, 37 and 154, 161, 168, then row 100
// across the plank. The fit is tight: closedBlade spans columns 39-153, so widening it by one
// column to the right already fails here. The lowest edge of the areas is row 96.
TEST(KeyPictures, MovingPartsStayClearOfNutsStubsAndPlankFront)
{
    // The comparison above would mean nothing if the moving parts' area covered the shared parts.
    for (int y = 80; y <= 95; ++y)
        for (int x : {23, 30, 37, 154, 161, 168}) {
            EXPECT_FALSE(inMovingParts(x, y)) << x << ", " << y;
        }
    for (int x = 0; x < 182; ++x)
        EXPECT_FALSE(inMovingParts(x, 100)) << x;
}

// One row of a picture with the first and last column a part occupies, both included. The plank
// and the nuts share this type.
struct RowSpan
{
    const char *name;
    int row;
    int first;
    int last;
};

std::ostream &operator<<(std::ostream &os, const RowSpan &c)
{
    return os << c.name;
}

// The plank narrows toward its back edge; on its front face it keeps to columns 1-180.
const RowSpan plankRows[] = {
    {"FrontFaceTop", 105, 1, 180},
    {"FrontFaceBottom", 112, 1, 180},
    {"TopFaceFront", 104, 1, 180},
    {"TopFaceRow92", 92, 15, 178},
};

class KeyPlank : public ::testing::TestWithParam<RowSpan>
{
};

TEST_P(KeyPlank, SpansItsColumns)
{
    for (PictureId id : {PictureId::KeyOpen, PictureId::KeyClosed}) {
        const Picture key = committed(id);
        ASSERT_FALSE(key.pixels.isNull());
        const RowSpan &span = GetParam();
        // -1 stands for no painted pixel yet, so an empty row fails against the expected columns
        // instead of passing by chance. Only the outermost painted columns count; gaps between
        // them are not looked at.
        int first = -1;
        int last = -1;
        for (int x = 0; x < key.pixels.width(); ++x)
            if (!key.isKey(x, span.row)) {
                first = first < 0 ? x : first;
                last = x;
            }
        EXPECT_EQ(first, span.first);
        EXPECT_EQ(last, span.last);
    }
}

INSTANTIATE_TEST_SUITE_P(Key, KeyPlank, ::testing::ValuesIn(plankRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(KeyPictures, NothingBelowThePlank)
{
    for (PictureId id : {PictureId::KeyOpen, PictureId::KeyClosed}) {
        const Picture key = committed(id);
        ASSERT_FALSE(key.pixels.isNull());
        // Row 112 is the last row of the front face in plankRows, so the empty part starts right
        // after it.
        for (int y = 113; y < key.pixels.height(); ++y)
            for (int x = 0; x < key.pixels.width(); ++x)
                EXPECT_TRUE(key.isKey(x, y)) << x << ", " << y;
    }
}

const RowSpan keyNuts[] = {
    {"LeftNut", 91, 23, 37},
    {"RightNut", 91, 154, 168},
};

class KeyNut : public ::testing::TestWithParam<RowSpan>
{
};

TEST_P(KeyNut, GreyAcrossItsColumnsAndDomedToRow80)
{
    const RowSpan &nut = GetParam();
    // Exact for both nuts, as the sums are even: (23 + 37) / 2 = 30 and (154 + 168) / 2 = 161.
    const int centre = (nut.first + nut.last) / 2;
    for (PictureId id : {PictureId::KeyOpen, PictureId::KeyClosed}) {
        const Picture key = committed(id);
        ASSERT_FALSE(key.pixels.isNull());
        for (int x = nut.first; x <= nut.last; ++x)
            EXPECT_TRUE(isGrey(key.at(x, nut.row))) << x << ": " << hex(key.at(x, nut.row));
        // The neighbours on either side must not be grey, which fixes the nut at exactly its 15
        // columns rather than at least that many.
        EXPECT_FALSE(isGrey(key.at(nut.first - 1, nut.row)));
        EXPECT_FALSE(isGrey(key.at(nut.last + 1, nut.row)));
        // The top is pinned from both sides: row 79 is empty, row 80 is painted in whatever shade,
        // and grey is demanded only from row 81.
        EXPECT_TRUE(isGrey(key.at(centre, 81)) && !key.isKey(centre, 80)) << hex(key.at(centre, 81));
        EXPECT_TRUE(key.isKey(centre, 79));
    }
}

INSTANTIATE_TEST_SUITE_P(Key, KeyNut, ::testing::ValuesIn(keyNuts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(KeyPictures, ClosedKeyLeavesTheTopRowsEmpty)
{
    const Picture closed = committed(PictureId::KeyClosed);
    ASSERT_FALSE(closed.pixels.isNull());
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < closed.pixels.width(); ++x)
            ASSERT_TRUE(closed.isKey(x, y)) << "artwork at (" << x << ", " << y << ")";
    // The rows above 24 being empty would also hold for a key drawn too low, so some pixel of
    // columns 88-112 has to be painted on row 24 or 25.
    bool knobReachesRow24 = false;
    for (int x = 88; x <= 112; ++x)
        knobReachesRow24 = knobReachesRow24 || !closed.isKey(x, 24) || !closed.isKey(x, 25);
    EXPECT_TRUE(knobReachesRow24);
}

struct InkBox
{
    const char *name;
    PictureId picture;
    QRect box;
};

std::ostream &operator<<(std::ostream &os, const InkBox &c)
{
    return os << c.name;
}

class KeyMovingPart : public ::testing::TestWithParam<InkBox>
{
};

// Asks for presence, not for shape or colour: more than a quarter of the box must be painted.
// OpenHandleKnob has 15 × 15 = 225 pixels, and 225 / 4 is 56 in whole numbers, so 57 are needed.
TEST_P(KeyMovingPart, HasArtworkInItsPlace)
{
    const Picture key = committed(GetParam().picture);
    ASSERT_FALSE(key.pixels.isNull());
    const QRect box = GetParam().box;
    int painted = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            painted += key.isKey(x, y) ? 0 : 1;
    EXPECT_GT(painted, box.width() * box.height() / 4);
}

// OpenContactPostEmpty is held to the same minimum of artwork as the others, since the post itself
// is painted; the space beside it that must stay empty is checked in the next test, on columns
// 144-149.
const InkBox keyMovingParts[] = {
    {"OpenBladeFreeEnd", PictureId::KeyOpen, QRect(QPoint(110, 6), QPoint(126, 20))},
    {"OpenHandleKnob", PictureId::KeyOpen, QRect(QPoint(48, 6), QPoint(62, 20))},
    {"OpenContactPostEmpty", PictureId::KeyOpen, QRect(QPoint(123, 68), QPoint(141, 95))},
    {"ClosedBladeInContactPost", PictureId::KeyClosed, QRect(QPoint(142, 73), QPoint(148, 86))},
    {"ClosedHandleKnob", PictureId::KeyClosed, QRect(QPoint(93, 28), QPoint(107, 40))},
};

INSTANTIATE_TEST_SUITE_P(Key, KeyMovingPart, ::testing::ValuesIn(keyMovingParts),
                         [](const auto &info) { return std::string(info.param.name); });

// The counterpart of ClosedBladeInContactPost: nearly the same area has to hold artwork in the
// closed picture and none in the open one, so the two tests together tell the states apart.
TEST(KeyPictures, OpenBladeLeavesTheContactPostsSlotEmpty)
{
    const Picture open = committed(PictureId::KeyOpen);
    ASSERT_FALSE(open.pixels.isNull());
    // Beyond the post, where the closed blade's tip shows, the open picture has nothing.
    for (int y = 72; y <= 86; ++y)
        for (int x = 144; x <= 149; ++x)
            EXPECT_TRUE(open.isKey(x, y)) << x << ", " << y;
}

// ---------------------------------------------------------------------------------------------
// Rheostat: the wiring's plain ends stop one empty column short of the knobs.

struct KnobCase
{
    const char *name;
    int emptyColumn;
    int knobColumn;
    int middleRow;
    // The first of six consecutive rows on which the knob's outer column must be painted and grey.
    // The knobs sit at different heights, so these are rows 7-12 on the left and 27-32 on the
    // right.
    int firstWireRow;
};

std::ostream &operator<<(std::ostream &os, const KnobCase &c)
{
    return os << c.name;
}

const KnobCase knobCases[] = {
    {"LeftKnob", 0, 1, 9, 7},
    {"RightKnob", 190, 189, 30, 27},
};

class RheostatKnob : public ::testing::TestWithParam<KnobCase>
{
};

TEST_P(RheostatKnob, OuterColumnIsEmpty)
{
    const Picture rheostat = committed(PictureId::Rheostat);
    ASSERT_FALSE(rheostat.pixels.isNull());
    for (int y = 0; y < rheostat.pixels.height(); ++y)
        EXPECT_TRUE(rheostat.isKey(GetParam().emptyColumn, y)) << "row " << y;
}

TEST_P(RheostatKnob, KnobStartsOnTheNextColumnOnTheWiresRows)
{
    const Picture rheostat = committed(PictureId::Rheostat);
    ASSERT_FALSE(rheostat.pixels.isNull());
    const KnobCase &c = GetParam();
    EXPECT_FALSE(rheostat.isKey(c.knobColumn, c.middleRow));
    for (int y = c.firstWireRow; y < c.firstWireRow + 6; ++y) {
        const QRgb pixel = rheostat.at(c.knobColumn, y);
        EXPECT_FALSE(rheostat.isKey(c.knobColumn, y)) << "row " << y;
        EXPECT_TRUE(isGrey(pixel)) << "row " << y << ": " << hex(pixel);
    }
}

INSTANTIATE_TEST_SUITE_P(Rheostat, RheostatKnob, ::testing::ValuesIn(knobCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Resistors: the wiring's bare ends stop at columns 16 and 209, next to the nuts.

struct ResistorCase
{
    const char *name;
    PictureId picture;
};

std::ostream &operator<<(std::ostream &os, const ResistorCase &c)
{
    return os << c.name;
}

const ResistorCase resistorCases[] = {
    {"R1", PictureId::ResistorR1},
    {"R2", PictureId::ResistorR2},
};

class ResistorNuts : public ::testing::TestWithParam<ResistorCase>
{
};

// Each nut is 15 columns wide on row 39, columns 17-31 and 194-208. The empty neighbours at 16 and
// 209 make these the exact outer edges, next to which the wiring's ends stop.
TEST_P(ResistorNuts, OuterEdgesOnColumns17And208OnTheMiddleRow)
{
    const Picture resistor = committed(GetParam().picture);
    ASSERT_FALSE(resistor.pixels.isNull());
    EXPECT_TRUE(resistor.isKey(16, 39));
    EXPECT_TRUE(resistor.isKey(209, 39));
    for (int x = 17; x <= 31; ++x)
        EXPECT_TRUE(!resistor.isKey(x, 39) && isGrey(resistor.at(x, 39))) << "left nut, column " << x;
    for (int x = 194; x <= 208; ++x)
        EXPECT_TRUE(!resistor.isKey(x, 39) && isGrey(resistor.at(x, 39))) << "right nut, column " << x;
}

TEST_P(ResistorNuts, BareEndsRowsAreFreeBesideTheNuts)
{
    // Rows 36-42 hold the wire's band around the middle row in every circuit (one row higher for R1
    // in the parallel one); the wiring's open line shows whatever lies beneath, which must be the page.
    const Picture resistor = committed(GetParam().picture);
    ASSERT_FALSE(resistor.pixels.isNull());
    for (int y = 36; y <= 42; ++y) {
        for (int x = 0; x <= 16; ++x)
            EXPECT_TRUE(resistor.isKey(x, y)) << x << ", " << y;
        for (int x = 209; x <= 216; ++x)
            EXPECT_TRUE(resistor.isKey(x, y)) << x << ", " << y;
        // The nut's outermost column is painted on all seven rows, not only on the middle one, so
        // no gap opens between the nut and a wire that ends beside it.
        EXPECT_FALSE(resistor.isKey(17, y)) << "row " << y;
        EXPECT_FALSE(resistor.isKey(208, y)) << "row " << y;
    }
}

TEST_P(ResistorNuts, LabelIsBlackAndCentredOnTheBody)
{
    const Picture resistor = committed(GetParam().picture);
    ASSERT_FALSE(resistor.pixels.isNull());
    // Starts as a null rectangle; uniting it with the first dark pixel gives just that pixel, and
    // later ones stretch it to the bounding box. Any pixel of the body darker than 60 counts as
    // ink, so a dark spot far from the label would push the box outside the permitted area.
    QRect ink;
    for (int y = 0; y <= 45; ++y)
        for (int x = 46; x <= 178; ++x)
            if (luminance(resistor.at(x, y)) < 60)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(QPoint(89, 8), QPoint(139, 26)).contains(ink))
        << ink.left() << "-" << ink.right() << ", " << ink.top() << "-" << ink.bottom();
    EXPECT_GE(ink.height(), 13);
    // Compares doubled centres to avoid halves. The wanted sum is 228, centre column 114, and a
    // difference of 3 is one and a half columns: ink on columns 92-139 adds up to 231 and still
    // passes.
    EXPECT_LE(std::abs((ink.left() + ink.right()) - (91 + 137)), 3);
}

INSTANTIATE_TEST_SUITE_P(Resistor, ResistorNuts, ::testing::ValuesIn(resistorCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Both corners belong to the body, 133 × 46 pixels. The label test searches the same columns and
// rows with its own numbers, so the two have to change together.
const QRect resistorBody(QPoint(46, 0), QPoint(178, 45));

TEST(ResistorPictures, IdenticalOutsideTheBody)
{
    const Picture r1 = committed(PictureId::ResistorR1);
    const Picture r2 = committed(PictureId::ResistorR2);
    ASSERT_FALSE(r1.pixels.isNull());
    ASSERT_EQ(r1.pixels.size(), r2.pixels.size());
    for (int y = 0; y < r1.pixels.height(); ++y)
        for (int x = 0; x < r1.pixels.width(); ++x) {
            // Inside the body the two pictures may differ in colour but not in which pixels are
            // painted; outside it the colours must match exactly. The assertions end the test at
            // the first difference.
            if (resistorBody.contains(x, y))
                ASSERT_EQ(r1.isKey(x, y), r2.isKey(x, y)) << "outline differs at " << x << ", " << y;
            else
                ASSERT_EQ(hex(r1.at(x, y)), hex(r2.at(x, y))) << "at " << x << ", " << y;
        }
}

TEST(ResistorPictures, BodiesDifferInColour)
{
    const Picture r1 = committed(PictureId::ResistorR1);
    const Picture r2 = committed(PictureId::ResistorR2);
    ASSERT_FALSE(r1.pixels.isNull());
    // Sampled on the winding, clear of the label.
    for (const QPoint p : {QPoint(70, 30), QPoint(160, 15), QPoint(75, 38)}) {
        const QRgb green = r1.at(p.x(), p.y());
        const QRgb silver = r2.at(p.x(), p.y());
        EXPECT_GT(qGreen(green), qRed(green) + 15) << "R1 pale green at " << p.x() << ", " << p.y();
        // The spread is 16 here and not the usual 30, because a pale green could pass as grey at
        // 30: green 20 above red satisfies the R1 check and would still lie within that spread.
        EXPECT_TRUE(isGrey(silver, 16)) << "R2 silver at " << p.x() << ", " << p.y() << ": " << hex(silver);
    }
}

// ---------------------------------------------------------------------------------------------
// Colours sampled where the pictures must show them: bands, signs, wood, metal.

struct ColourSample
{
    const char *name;
    PictureId picture;
    QPoint at;
    QRgb colour;
    // Largest permitted difference in each channel, as near() applies it.
    int tolerance;
};

std::ostream &operator<<(std::ostream &os, const ColourSample &c)
{
    return os << c.name;
}

// The points are in each picture's own coordinates, so a part that moves in a redrawn picture
// needs its sample moved as well. The winding's crest and groove are sampled on neighbouring
// columns, 60 and 61 of row 25, which makes them depend on the winding's sideways position to the
// pixel.
const ColourSample colourSamples[] = {
    {"BatteryTopStripBlack", PictureId::Battery, {75, 13}, 0x111214, 20},
    {"BatteryTealBand", PictureId::Battery, {60, 22}, 0x2a767a, 20},
    {"BatteryYellowBandLeft", PictureId::Battery, {14, 52}, 0xd9d43f, 20},
    {"BatteryYellowBandMiddle", PictureId::Battery, {66, 96}, 0xe1d43a, 24},
    {"BatteryYellowBandRightEdge", PictureId::Battery, {139, 96}, 0x947d35, 24},
    {"BatteryLowerPartTop", PictureId::Battery, {80, 105}, 0x29889d, 20},
    {"BatteryLowerPartBottom", PictureId::Battery, {80, 144}, 0x0b5877, 20},
    {"BatteryMinusBar", PictureId::Battery, {27, 42}, 0xfcfcf6, 8},
    {"BatteryPlusBar", PictureId::Battery, {124, 42}, 0xfcfcf6, 8},
    {"BatteryPlusStem", PictureId::Battery, {124, 35}, 0xfcfcf6, 8},
    {"BatteryOutlineLeft", PictureId::Battery, {9, 80}, 0x050505, 40},
    {"BatteryOutlineRight", PictureId::Battery, {141, 80}, 0x050505, 40},
    {"BatteryOutlineBottom", PictureId::Battery, {75, 146}, 0x050505, 40},
    {"RheostatRail", PictureId::Rheostat, {95, 60}, 0x4a2814, 24},
    {"RheostatLeftSupport", PictureId::Rheostat, {28, 30}, 0x5a6066, 24},
    {"RheostatRightSupport", PictureId::Rheostat, {164, 30}, 0x5a6066, 24},
    {"RheostatWindingCrest", PictureId::Rheostat, {60, 25}, 0xe0c098, 30},
    {"RheostatWindingGroove", PictureId::Rheostat, {61, 25}, 0xa88866, 30},
    {"RheostatRod", PictureId::Rheostat, {60, 9}, 0xc5c8ca, 30},
    {"ResistorR1PlankFront", PictureId::ResistorR1, {100, 55}, 0x9d5820, 24},
    {"ResistorR2PlankFront", PictureId::ResistorR2, {100, 55}, 0x9d5820, 24},
    {"KeyPlankFront", PictureId::KeyOpen, {90, 108}, 0x8c5020, 24},
    {"KeyPlankTop", PictureId::KeyOpen, {90, 96}, 0xc99961, 30},
};

class PictureSample : public ::testing::TestWithParam<ColourSample>
{
};

TEST_P(PictureSample, HasItsColourThere)
{
    const ColourSample &c = GetParam();
    const Picture picture = committed(c.picture);
    ASSERT_FALSE(picture.pixels.isNull());
    const QRgb pixel = picture.at(c.at.x(), c.at.y());
    EXPECT_TRUE(near(pixel, c.colour, c.tolerance)) << hex(pixel) << " instead of " << hex(c.colour);
}

INSTANTIATE_TEST_SUITE_P(Objects, PictureSample, ::testing::ValuesIn(colourSamples),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Battery.

TEST(BatteryOutline, BackgroundJustOutsideTheBody)
{
    const Picture battery = committed(PictureId::Battery);
    ASSERT_FALSE(battery.pixels.isNull());
    // Works with the outline samples in colourSamples, which find dark pixels at columns 9 and 141
    // and on row 146: the empty lines directly beyond them, 8, 142 and 147, fix the body's edge.
    // The corners are left out of the ranges.
    for (int y = 16; y <= 140; ++y) {
        EXPECT_TRUE(battery.isKey(8, y)) << "row " << y;
        EXPECT_TRUE(battery.isKey(142, y)) << "row " << y;
    }
    for (int x = 14; x <= 136; ++x)
        EXPECT_TRUE(battery.isKey(x, 147)) << "column " << x;
}

struct ClipCase
{
    const char *name;
    QRect clip;
    int bareLeft; // the wiring's bare end, columns bareLeft..bareLeft+3, rows 2-10
};

std::ostream &operator<<(std::ostream &os, const ClipCase &c)
{
    return os << c.name;
}

const ClipCase clipCases[] = {
    {"NegativeClip", QRect(QPoint(28, 4), QPoint(38, 15)), 32},
    {"PositiveClip", QRect(QPoint(78, 3), QPoint(90, 15)), 82},
};

class BatteryClip : public ::testing::TestWithParam<ClipCase>
{
};

// Reads three zones from the clip's rectangle. For the negative clip, rows 4-15 and columns 28-38,
// the metal sides are taken on rows 7-12 at columns 29 and 37, the dark mouth on rows 6-10 at
// columns 32-35, and the page on rows 0-3 above. Moving the clip in the table moves all three, but
// bareLeft has to be moved with it.
TEST_P(BatteryClip, IsMetalAroundADarkMouthUnderTheBareEnd)
{
    const Picture battery = committed(PictureId::Battery);
    ASSERT_FALSE(battery.pixels.isNull());
    const ClipCase &c = GetParam();
    // The clip's sides, left and right of the bare wire, are light metal.
    for (int y = c.clip.top() + 3; y <= c.clip.bottom() - 3; ++y) {
        // Sampled one column in from the clip's edge. Grey alone would let a dark outline pass, so
        // a minimum brightness is added, 110 on the left and a lower 90 on the right.
        EXPECT_TRUE(isGrey(battery.at(c.clip.left() + 1, y), 40) &&
                    luminance(battery.at(c.clip.left() + 1, y)) > 110)
            << "left side, row " << y << ": " << hex(battery.at(c.clip.left() + 1, y));
        EXPECT_TRUE(isGrey(battery.at(c.clip.right() - 1, y), 40) &&
                    luminance(battery.at(c.clip.right() - 1, y)) > 90)
            << "right side, row " << y << ": " << hex(battery.at(c.clip.right() - 1, y));
    }
    // Under the bare end the wire's open line shows the clip's mouth: dark, so the wire goes in.
    for (int y = c.clip.top() + 2; y <= 10; ++y)
        for (int x = c.bareLeft; x <= c.bareLeft + 3; ++x)
            EXPECT_LT(luminance(battery.at(x, y)), 70) << x << ", " << y << ": " << hex(battery.at(x, y));
    // Above the clip the bare end runs over the page.
    for (int y = 0; y < c.clip.top(); ++y)
        for (int x = c.bareLeft; x <= c.bareLeft + 3; ++x)
            EXPECT_TRUE(battery.isKey(x, y)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Battery, BatteryClip, ::testing::ValuesIn(clipCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BatteryWord, DarkCapitalsFillTheirBox)
{
    const Picture battery = committed(PictureId::Battery);
    ASSERT_FALSE(battery.pixels.isNull());
    // The search keeps to columns 10-140 because the body's outline at 9 and 141 is nearly black
    // and would be taken for ink, stretching the box to the battery's full width.
    QRect ink;
    for (int y = 45; y <= 102; ++y)
        for (int x = 10; x <= 140; ++x) {
            const QRgb c = battery.at(x, y);
            // Being dark is not enough: black blended into the yellow band gives dark pixels with
            // more red than blue. A pixel of (60, 50, 15) has luminance 49 but blue below red, so
            // it is left out and the box follows the letters themselves.
            if (luminance(c) < 50 && qBlue(c) >= qRed(c))
                ink |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(ink.isEmpty());
    // left() to right() and top() to bottom() name the first and last inked pixel, so the word
    // should fill columns 28-125 and rows 58-88, with one pixel of play on each side.
    EXPECT_NEAR(ink.left(), 28, 1);
    EXPECT_NEAR(ink.right(), 125, 1);
    EXPECT_NEAR(ink.top(), 58, 1);
    EXPECT_NEAR(ink.bottom(), 88, 1);
}

} // namespace
