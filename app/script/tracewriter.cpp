/*
 * Records a run as JSON lines, most of them written from signals of the bench and the window that
 * the constructor connects to. Each line is begun by start, which stamps it with the event's name
 * and the pump's call count, is filled in by the handler and goes out through write. The script
 * driver asks for the remaining lines itself: unsent for each action that was not sent, then final
 * with the end state.
 */
#include "tracewriter.h"

#include "jsonline.h"

#include "bench.h"
#include "messagepump.h"
#include "pagebox.h"
#include "mainform.h"
#include "taskpage.h"

#include <QIODevice>

namespace script {
namespace {

const char *meterLetter(bench::Meter meter)
{
    return meter == bench::Meter::Ammeter ? "A" : "V";
}

} // namespace

TraceWriter::TraceWriter(ui::TmainForm &form, platform::MessagePump &pump, QIODevice &out, QObject *parent)
    : QObject(parent), form_(form), pump_(pump), out_(out)
{
    bench::Bench &bench = form.taskPage().bench();
    // With the writer as the context object, Qt drops these connections when the writer is
    // destroyed, so no handler runs on a dead one.
    connect(&bench, &bench::Bench::needleDrawn, this, [this](bench::Meter meter, int degrees, QPoint end) {
        write(start("needle").add("meter", meterLetter(meter)).add("angle", degrees).add("end", end));
    });
    connect(&bench, &bench::Bench::resistorMoved, this, [this](bench::Resistor resistor, QPoint place) {
        write(start("move")
                  .add("ctl", bench::resistorName(resistor))
                  .add("left", place.x())
                  .add("top", place.y()));
    });
    connect(&bench, &bench::Bench::wiringCopied, this, [this](bench::Wiring holder) {
        write(start("picture").add("ctl", bench::shownWiringName).add("from", bench::holderName(holder)));
    });
    connect(&bench, &bench::Bench::keyPictureCopied, this, [this](bench::KeyPicture holder) {
        write(start("picture").add("ctl", bench::shownKeyName).add("from", bench::holderName(holder)));
    });
    // The signal brings no values, so the handler reads them from the bench, which the lambda
    // holds by reference.
    connect(&bench, &bench::Bench::stateChanged, this, [this, &bench] {
        write(start("state")
                  .add("KeyClosed", int(bench.KeyClosed()))
                  .addNumber("Resistance", double(bench.Resistance())));
    });
    connect(&bench, &bench::Bench::clickDropped, this, [this] { write(start("dropped")); });
    connect(&form, &ui::TmainForm::pageShown, this,
            [this](platform::PageBox *page) { write(start("page").add("shown", page->objectName())); });
}

JsonLine TraceWriter::start(const char *event) const
{
    JsonLine line;
    // The count is read as the line is begun: an event after 12 calls carries 12, also when it
    // happens inside a nested handler.
    line.add("ev", event).add("pm", pump_.processMessagesCalls());
    return line;
}

void TraceWriter::write(const JsonLine &line)
{
    const QByteArray text = line.text();
    // A failed write returns -1 and a short one fewer bytes, and both differ from the size. The
    // flag is never set back, so one lost line marks the whole trace.
    if (out_.write(text) != text.size())
        written_ = false;
}

void TraceWriter::unsent(int line)
{
    write(start("unsent").add("line", line));
}

void TraceWriter::final(bool closed)
{
    // The end state is read from the bench and the page themselves, so it does not depend on which
    // signals came before.
    const bench::Bench &bench = form_.taskPage().bench();
    const ui::TaskPage &page = form_.taskPage();
    QString shown;
    // A page counts as shown when its width is above zero. If several are, the last in this list
    // is named, and if none is, the name stays empty.
    for (platform::PageBox *box : {form_.GB0, form_.GB1, form_.GB2, form_.GB4})
        if (box->width() > 0)
            shown = box->objectName();
    write(start("final")
              .add("page", shown)
              .add("KeyClosed", int(bench.KeyClosed()))
              .addNumber("Resistance", double(bench.Resistance()))
              .add("Img_R1",
                   QPoint(page.resistorLeft(bench::Resistor::R1), page.resistorTop(bench::Resistor::R1)))
              .add("Img_R2",
                   QPoint(page.resistorLeft(bench::Resistor::R2), page.resistorTop(bench::Resistor::R2)))
              .add("Img_f", bench::holderName(bench.wiringShown()))
              .add("Img_vkl1", bench::holderName(bench.keyShown()))
              .add("needleA", bench.needleAngle(bench::Meter::Ammeter))
              .add("needleV", bench.needleAngle(bench::Meter::Voltmeter))
              .add("closed", closed));
}

} // namespace script
