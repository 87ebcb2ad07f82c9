/*
 * Runs labwork-script as a separate process and judges it by its exit status, standard output and
 * standard error. runScript starts it, feeds the script through stdin, closes that channel and
 * waits for the end; a test may add arguments or a function that sets up the process before the
 * start. Status 0 means the script ran, 2 a bad line or bad usage, and 1 a file that could not be
 * read or written.
 */
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// labwork-script as a pupil's developer runs it: a separate process, its script on stdin or in a file.
namespace {

struct Result
{
    int status;
    QByteArray out;
    QByteArray err;
};

// The checks inside are EXPECTs because gtest's ASSERT macros need a function that returns void. A
// failed check therefore does not end the call.
Result runScript(const QByteArray &script, const QStringList &arguments = {},
                 const std::function<void(QProcess &)> &prepare = {})
{
    QProcess process;
    // This must come before start(): a redirected output and an environment take effect at the
    // launch.
    if (prepare)
        prepare(process);
    process.start(QStringLiteral(LABWORK_SCRIPT_PATH), arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(script);
    // Signals the end of the input; without it a program that reads its script from stdin would go
    // on waiting.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    // An exit code has a meaning after a normal exit alone, so a crash or an abort fails the test
    // here.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(ScriptProcess, ReadsStdinAndEndsWithTheFinalLine)
{
    const Result result = runScript("click Btn_exp1\nclick SpeedButton1\n");
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.back().startsWith(R"({"ev":"final",)")) << lines.back().toStdString();
    EXPECT_TRUE(lines.back().contains(R"("Img_R1":[112,397])"));
}

TEST(ScriptProcess, ABadLineIsNamedWithItsNumberAndNothingRuns)
{
    const Result result = runScript("click Btn_exp1\n\nclick Btn_exp1 now\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains("<stdin>:3:")) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
}

TEST(ScriptProcess, AnUnknownControlIsABadLine)
{
    const Result result = runScript("click Btn_exp1\nclick Img_nothing\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains(":2:")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("Img_nothing"));
    EXPECT_TRUE(result.out.isEmpty());
}

TEST(ScriptProcess, AMissingScriptFileIsReported)
{
    const Result result = runScript({}, {QStringLiteral("/nonexistent/script.txt")});
    // A script that cannot be opened gives 1, which keeps it apart from the 2 of a script with a
    // bad line.
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.contains("/nonexistent/script.txt"));
}

TEST(ScriptProcess, ShotsArePicturesOfTheWholeClientArea)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("page.png"));
    const QString scriptFile = dir.filePath(QStringLiteral("script.txt"));
    QFile script(scriptFile);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("click Btn_exp1\nshot " + file.toUtf8() + "\n");
    // Closing flushes the text to the file before the other process opens it.
    script.close();
    const Result result = runScript({}, {scriptFile});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    QImage shot(file);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 1584);
}

TEST(ScriptProcess, AShotThatCannotBeWrittenFailsAfterTheScriptRan)
{
    const Result result = runScript("click Btn_exp1\nshot /nonexistent/dir/page.png\nclick SpeedButton1\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.contains("line 2")) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(R"("Img_R1":[112,397])"));
}

TEST(ScriptProcess, ATraceThatCannotBeWrittenExitsOneWithAMessage)
{
    const Result result = runScript("click Btn_exp1\nclick SpeedButton1\n", {}, [](QProcess &process) {
        // On Linux /dev/full opens normally and then fails writes as if the disk were full, so the
        // trouble appears while the trace is being written.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.contains("cannot write the trace")) << result.err.toStdString();
}

TEST(ScriptProcess, ThePlatformCannotBeChosenOnTheCommandLine)
{
    // Qt would take -platform xcb and abort without a display; the script's own arguments are SCRIPT only.
    const Result result = runScript(
        "click Btn_exp1\n", {QStringLiteral("-platform"), QStringLiteral("xcb")}, [](QProcess &process) {
            // With xcb asked for twice and no display to connect to, a program that took the
            // platform would abort and fail runScript's check for a normal exit. The expected end
            // is the usage message.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            process.setProcessEnvironment(environment);
        });
    EXPECT_EQ(result.status, 2) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("usage: labwork-script [SCRIPT]")) << result.err.toStdString();
}

TEST(ScriptProcess, TheEnvironmentsPlatformIsNotTakenEither)
{
    const Result result = runScript("click Btn_exp1\n", {}, [](QProcess &process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
    });
    // Running through to 0 shows that the variable did not decide the platform.
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
}

TEST(ScriptProcess, AnEndlessLineIsABadLineOnceItPassesTheBound)
{
    // A megabyte with no end of line: refused at its first line, without running anything.
    const Result result = runScript(QByteArray(1 << 20, 'a'));
    // 1 << 20 is 1048576 bytes, 256 times the bound.
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains("<stdin>:1: the line is longer than 4096 bytes"))
        << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
}

TEST(ScriptProcess, ABadLinesControlCharactersReachTheTerminalQuoted)
{
    // Printed raw, the sequence from ESC ]0; up to BEL would change the title of many terminals.
    const Result result = runScript("click Btn_exp1\n\x1b]0;owned\x07 now\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_FALSE(result.err.contains('\x1b')) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains('\x07'));
    EXPECT_TRUE(result.err.contains("\"\\u001b]0;owned\\u0007\"")) << result.err.toStdString();
}

} // namespace
