/*
 * Writes a monitor layout as one line of words and reads it back, judges from such layouts whether
 * a switch of resolution may be undone, and plans a switch. The read helpers share a cursor into
 * the word list, and fromText chains them so that the first failure ends the reading.
 * shouldGiveBackLayout compares the raw texts first and parses them only to recognise a switch cut
 * short. planResolution and screenAgreesWithMonitors both reckon the screen through screenHolding,
 * so a newly planned layout agrees with its monitors.
 */
#include "displaylayout.h"

#include <QList>

#include <algorithm>

namespace platform {
namespace {

// A layout as text: "screen W H primary P" and then, for each CRTC, "crtc ID MODE X Y W H ROTATION N
// OUTPUT...". Ids are the server's, in decimal.
constexpr std::size_t crtcFields = 8;
// More CRTCs or outputs than any server has are taken for a damaged record.
constexpr std::uint64_t countLimit = 256;

// The cursor moves past the word even when it is not a number, so a caller has to give up on false
// and not try the same word as something else.
bool readNumber(const QList<QByteArray> &words, qsizetype &at, std::uint64_t &value)
{
    if (at >= words.size())
        return false;
    bool ok = false;
    value = words[at++].toULongLong(&ok);
    return ok;
}

bool readInt(const QList<QByteArray> &words, qsizetype &at, int &value)
{
    if (at >= words.size())
        return false;
    bool ok = false;
    value = words[at++].toInt(&ok);
    return ok;
}

bool readWord(const QList<QByteArray> &words, qsizetype &at, const char *word)
{
    // The bound is tested first, as the right-hand side reads the word and moves the cursor.
    return at < words.size() && words[at++] == word;
}

} // namespace

QByteArray DisplayLayout::toText() const
{
    QByteArray text = "screen " + QByteArray::number(screen.width()) + ' ' +
                      QByteArray::number(screen.height()) + " primary " + QByteArray::number(primaryOutput);
    for (const CrtcLayout &crtc : crtcs) {
        // The number of outputs goes before their ids, which tells fromText where the list ends: "
        // crtc 63 70 0 0 1920 1080 1 2 65 66" is a CRTC at 0, 0 with rotation 1 and the two
        // outputs 65 and 66.
        text += " crtc " + QByteArray::number(crtc.crtc) + ' ' + QByteArray::number(crtc.mode) + ' ' +
                QByteArray::number(crtc.position.x()) + ' ' + QByteArray::number(crtc.position.y()) + ' ' +
                QByteArray::number(crtc.size.width()) + ' ' + QByteArray::number(crtc.size.height()) + ' ' +
                QByteArray::number(crtc.rotation) + ' ' + QByteArray::number(qulonglong(crtc.outputs.size()));
        for (std::uint64_t output : crtc.outputs)
            text += ' ' + QByteArray::number(output);
    }
    return text;
}

std::optional<DisplayLayout> DisplayLayout::fromText(const QByteArray &text)
{
    // Runs of white space collapse first, so a trailing newline adds no empty word that the loop
    // would take for another CRTC.
    const QList<QByteArray> words = text.simplified().split(' ');
    qsizetype at = 0;
    DisplayLayout layout;
    int width = 0;
    int height = 0;
    if (!readWord(words, at, "screen") || !readInt(words, at, width) || !readInt(words, at, height) ||
        !readWord(words, at, "primary") || !readNumber(words, at, layout.primaryOutput))
        return std::nullopt;
    // Taken before the loop, which reuses width and height for each CRTC.
    layout.screen = QSize(width, height);
    while (at < words.size()) {
        // This refuses a 257th CRTC and gives up early on a short rest; the readers still check
        // the end of the list for themselves.
        if (layout.crtcs.size() >= countLimit || words.size() - at < qsizetype(crtcFields))
            return std::nullopt;
        CrtcLayout crtc;
        int x = 0;
        int y = 0;
        std::uint64_t outputs = 0;
        if (!readWord(words, at, "crtc") || !readNumber(words, at, crtc.crtc) ||
            !readNumber(words, at, crtc.mode) || !readInt(words, at, x) || !readInt(words, at, y) ||
            !readInt(words, at, width) || !readInt(words, at, height) || !readInt(words, at, crtc.rotation) ||
            !readNumber(words, at, outputs) || outputs > countLimit)
            return std::nullopt;
        crtc.position = QPoint(x, y);
        crtc.size = QSize(width, height);
        // The count was held to countLimit above, so a damaged number cannot make this loop run
        // long.
        for (std::uint64_t i = 0; i < outputs; ++i) {
            std::uint64_t output = 0;
            if (!readNumber(words, at, output))
                return std::nullopt;
            crtc.outputs.push_back(output);
        }
        layout.crtcs.push_back(std::move(crtc));
    }
    if (!layout.screen.isValid() || layout.screen.isEmpty())
        return std::nullopt;
    return layout;
}

// Reckoned from the origin to the furthest right and bottom edges: 1920 x 1080 at 0, 0 beside 1280
// x 1024 at 1920, 0 needs 3200 x 1080.
QSize screenHolding(const DisplayLayout &layout, QSize minimum)
{
    QSize needed = minimum;
    for (const CrtcLayout &crtc : layout.crtcs) {
        if (crtc.active())
            needed = needed.expandedTo(QSize(crtc.position.x() + crtc.size.width(),
                                             crtc.position.y() + crtc.size.height()));
    }
    return needed;
}

bool screenAgreesWithMonitors(const DisplayLayout &layout)
{
    const bool anyActive = std::any_of(layout.crtcs.begin(), layout.crtcs.end(),
                                       [](const CrtcLayout &crtc) { return crtc.active(); });
    // With no active CRTC screenHolding would give just the 1 x 1 minimum, which says nothing
    // about the real screen, so that case is let through first.
    return !anyActive || layout.screen == screenHolding(layout, QSize(1, 1));
}

bool partWay(const DisplayLayout &now, const DisplayLayout &from, const DisplayLayout &to)
{
    // Width and height grow separately: from 1280 x 1024 to 1600 x 900 the size between is 1600 x
    // 1024, which is neither end's.
    const QSize grown = from.screen.expandedTo(to.screen);
    if (now.screen != from.screen && now.screen != to.screen && now.screen != grown)
        return false;
    if (now.primaryOutput != from.primaryOutput && now.primaryOutput != to.primaryOutput)
        return false;
    if (now.crtcs.size() != from.crtcs.size() || now.crtcs.size() != to.crtcs.size())
        return false;
    // CRTCs are matched by index, so all three layouts must list them in the same order. Some may
    // stand as before and others as after.
    for (std::size_t i = 0; i < now.crtcs.size(); ++i) {
        if (now.crtcs[i] != from.crtcs[i] && now.crtcs[i] != to.crtcs[i])
            return false;
    }
    return true;
}

bool shouldGiveBackLayout(const QByteArray &found, const QByteArray &set, const QByteArray &now)
{
    if (found == set || now == found)
        return false;
    // Equal texts settle it without parsing, so this also serves a text that fromText cannot read;
    // below, one unreadable text is enough to answer false.
    if (now == set)
        return true;
    const std::optional<DisplayLayout> foundLayout = DisplayLayout::fromText(found);
    const std::optional<DisplayLayout> setLayout = DisplayLayout::fromText(set);
    const std::optional<DisplayLayout> nowLayout = DisplayLayout::fromText(now);
    return foundLayout && setLayout && nowLayout && partWay(*nowLayout, *foundLayout, *setLayout);
}

std::optional<DisplayLayout> planResolution(const DisplayLayout &now, std::size_t primary, QSize wanted,
                                            const std::vector<std::optional<std::uint64_t>> &wantedModes)
{
    if (primary >= now.crtcs.size() || wantedModes.size() != now.crtcs.size() || !now.crtcs[primary].active())
        return std::nullopt;
    const QPoint origin = now.crtcs[primary].position;
    DisplayLayout planned = now;
    // The edges of the mirrored group before and after, which the monitors beyond them follow.
    int oldRight = origin.x();
    int oldBottom = origin.y();
    bool changed = false;
    for (std::size_t i = 0; i < now.crtcs.size(); ++i) {
        const CrtcLayout &crtc = now.crtcs[i];
        // A mirror is known by its top left corner alone; its size may differ from the primary's.
        if (!crtc.active() || crtc.position != origin)
            continue;
        // One mirror without the mode drops the whole plan, including entries already altered in
        // the copy.
        if (!wantedModes[i])
            return std::nullopt;
        changed = changed || *wantedModes[i] != crtc.mode;
        oldRight = std::max(oldRight, crtc.position.x() + crtc.size.width());
        oldBottom = std::max(oldBottom, crtc.position.y() + crtc.size.height());
        planned.crtcs[i].mode = *wantedModes[i];
        planned.crtcs[i].size = wanted;
    }
    // Already showing it: the screen and the other monitors stay as they are.
    if (!changed)
        return now;
    // Positive when the group shrinks, negative when it grows: from 1920 to 1280 wide at 0 the
    // shift is 640, and a neighbour at 1920 moves to 1280; back again it is -640.
    const int shiftX = oldRight - (origin.x() + wanted.width());
    const int shiftY = oldBottom - (origin.y() + wanted.height());
    for (CrtcLayout &crtc : planned.crtcs) {
        // Positions in the plan are still the old ones here, so the group is recognised by its
        // origin and stays put.
        if (!crtc.active() || crtc.position == origin)
            continue;
        // Each axis is judged alone: a monitor that starts before the old right edge keeps its x,
        // even if it also stands below and moves up.
        if (crtc.position.x() >= oldRight)
            crtc.position.rx() -= shiftX;
        if (crtc.position.y() >= oldBottom)
            crtc.position.ry() -= shiftY;
    }
    planned.screen = screenHolding(planned, QSize(1, 1));
    return planned;
}

} // namespace platform
