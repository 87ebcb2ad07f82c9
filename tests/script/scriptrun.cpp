/*
 * Plays a script inside the test process and turns what it wrote into JSON objects that tests can
 * query. playScript parses the text, loads the embedded pictures, shows a main window and has a
 * driver check and run the script into a byte buffer, then reads that buffer back line by line
 * into the trace. The query methods filter the trace, with events as the base of the other two.
 */
#include "scriptrun.h"

#include "script.h"
#include "scriptdriver.h"

#include "pictureset.h"
#include "displaymode.h"
#include "messagepump.h"
#include "mainform.h"
#include "systemservices.h"
#include "frameextents.h"

#include <QGuiApplication>
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

std::vector<QJsonObject> ScriptRun::events(const char *ev) const
{
    std::vector<QJsonObject> result;
    for (const QJsonObject &line : trace)
        if (line.value(QStringLiteral("ev")).toString() == QLatin1String(ev))
            result.push_back(line);
    return result;
}

// Keeps trace order, since events does; a missing or non-integer angle would read as 0.
std::vector<int> ScriptRun::angles(const char *meter) const
{
    std::vector<int> result;
    for (const QJsonObject &line : events("needle"))
        if (line.value(QStringLiteral("meter")).toString() == QLatin1String(meter))
            result.push_back(line.value(QStringLiteral("angle")).toInt());
    return result;
}

std::vector<int> ScriptRun::unsentLines() const
{
    std::vector<int> result;
    for (const QJsonObject &line : events("unsent"))
        result.push_back(line.value(QStringLiteral("line")).toInt());
    return result;
}

ScriptRun playScript(const QString &text)
{
    ScriptRun run;
    script::ScriptError error;
    const std::optional<script::Script> parsed = script::parseScript(text, &error);
    EXPECT_TRUE(parsed) << "line " << error.line << ": " << error.message.toStdString();
    if (!parsed)
        return run;
    QString why;
    std::optional<assets::PictureSet> pictures = assets::PictureSet::loadAllEmbedded(&why);
    EXPECT_TRUE(pictures) << why.toStdString();
    if (!pictures)
        return run;
    platform::MessagePump pump;
    pump.setFrameInterval(std::chrono::nanoseconds::zero());
    platform::UnchangeableDisplayMode display;
    ui::TmainForm form(pump, display, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents());
    form.show();
    QBuffer out(&run.text);
    out.open(QIODevice::WriteOnly);
    {
        // The inner block ends the driver's life before its output is read, and before the form,
        // pump and buffer it was built on go.
        script::ScriptDriver driver(form, pump, out);
        const auto bad = driver.check(*parsed);
        EXPECT_FALSE(bad) << bad->message.toStdString();
        EXPECT_TRUE(driver.run(*parsed, &why)) << why.toStdString();
    }
    for (const QByteArray &line : run.text.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
        EXPECT_TRUE(document.isObject())
            << line.toStdString() << ": " << parseError.errorString().toStdString();
        // A line that is no object fails above but still adds an empty one, so the trace keeps one
        // entry per non-empty line.
        run.trace.push_back(document.object());
    }
    EXPECT_FALSE(run.trace.empty());
    // final takes back() of the trace, which is undefined on an empty vector.
    if (run.trace.empty())
        run.trace.emplace_back();
    return run;
}
