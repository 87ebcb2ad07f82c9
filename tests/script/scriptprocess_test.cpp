#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

// labwork-script as a pupil's developer runs it: a separate process, its script on stdin or in a file.
namespace {

struct Result
{
    int status;
    QByteArray out;
    QByteArray err;
};

Result runScript(const QByteArray &script, const QStringList &arguments = {},
                 const std::function<void(QProcess &)> &prepare = {})
{
    QProcess process;
    if (prepare)
        prepare(process);
    process.start(QStringLiteral(LABWORK_SCRIPT_PATH), arguments);
    EXPECT_TRUE(process.waitForStarted());
    if (!script.isEmpty())
        process.write(script);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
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

// Lines that name what cannot be clicked, or that a text editor made unreadable, are refused before
// anything runs, with a message that says what is wrong with them.
struct RefusedLine
{
    const char *name;
    QByteArray script;
    int line;
    const char *says;
};

void PrintTo(const RefusedLine &line, std::ostream *out)
{
    *out << line.name;
}

class ScriptProcessRefuses : public ::testing::TestWithParam<RefusedLine>
{
};

// What a refused script may not touch: the folder it runs in holds this one file, as it was.
constexpr const char *bystander = "v.txt";

TEST_P(ScriptProcessRefuses, TheLineWithAMessageAndRunsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QLatin1String(bystander)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("kept\n") == 5);
    file.close();
    const Result result = runScript(GetParam().script, {},
                                    [&dir](QProcess &process) { process.setWorkingDirectory(dir.path()); });
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QLatin1String(bystander)});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept\n"));
    EXPECT_EQ(result.status, 2) << result.err.toStdString();
    EXPECT_TRUE(result.err.startsWith("labwork-script: <stdin>:")) << result.err.toStdString();
    const QByteArray place = ":" + QByteArray::number(GetParam().line) + ":";
    EXPECT_TRUE(result.err.contains(place)) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(GetParam().says)) << result.err.toStdString();
    EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptProcessRefuses,
    ::testing::Values(
        RefusedLine{"unknown_control", "click Btn_exp1\nclick Img_nothing\n", 2, "no control named \"Img_nothing\""},
        RefusedLine{"hidden_key_picture_holder", "click Btn_exp1\nclick Img_k0\n", 2, "\"Img_k0\" is a hidden control"},
        RefusedLine{"hidden_wiring_holder", "click Btn_exp1\nclick SpeedButton1\nclick Img_f2\n", 3,
                    "\"Img_f2\" is a hidden control"},
        RefusedLine{"old_macintosh_line_ends", "click Btn_exp1\rclick SpeedButton1\r", 1, "carriage return (CR)"},
        RefusedLine{"non_breaking_space", "click Btn_exp1\nclick\xc2\xa0" "Btn_tit\n", 2, "column 6 holds the space character U+00A0"},
        // The system reads a file name up to its first NUL: this one names v.txt, not a picture.
        RefusedLine{"nul_in_a_shot_name", QByteArray("shot v.txt\0.png\n", 16), 1, "column 11 holds a NUL byte"},
        RefusedLine{"nul_in_a_command", QByteArray("click Btn_exp1\ncl\0ick\nshot p.png\n", 30), 2,
                    "column 3 holds a NUL byte"},
        RefusedLine{"nul_after_the_last_line_end", QByteArray("click Btn_exp1\n\0", 16), 2, "column 1 holds a NUL byte"},
        RefusedLine{"hash_inside_a_control_name", "click Btn_exp1#1\n", 1, "no control named \"Btn_exp1#1\""}),
    [](const ::testing::TestParamInfo<RefusedLine> &info) { return std::string(info.param.name); });

TEST(ScriptProcess, WindowsLineEndsAreLineEnds)
{
    const Result result = runScript("click Btn_exp1\r\nclick SpeedButton1\r\n");
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(R"("Img_R1":[112,397])"));
}

// Off screen and with no session around it (no runtime folder, as under cron or sudo), a played script
// leaves the standard error empty: whatever is there is the script's verdict.
TEST(ScriptProcess, APlayedScriptSaysNothingOnStandardError)
{
    const Result result = runScript("click Btn_exp1\nclick SpeedButton1\nclick Img_vkl1\n", {},
                                    [](QProcess &process) {
                                        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                                        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
                                        process.setProcessEnvironment(environment);
                                    });
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
}

// Input that is no script file at all: refused as unreadable (1) or as a bad script (2), with the
// script's name in front, and no trace.
struct UnreadableInput
{
    const char *name;
    QStringList arguments;
    const char *standardInput; // a file for the standard input, or nothing
    int status;
    const char *says;
};

void PrintTo(const UnreadableInput &input, std::ostream *out)
{
    *out << input.name;
}

class ScriptProcessInput : public ::testing::TestWithParam<UnreadableInput>
{
};

TEST_P(ScriptProcessInput, IsRefusedWithAMessage)
{
    const UnreadableInput &input = GetParam();
    const Result result = runScript({}, input.arguments, [&input](QProcess &process) {
        if (input.standardInput)
            process.setStandardInputFile(QString::fromLatin1(input.standardInput));
    });
    EXPECT_EQ(result.status, input.status) << result.err.toStdString();
    EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(input.says)) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
}

const UnreadableInput unreadableInputs[] = {
    UnreadableInput{"missing_file", {QStringLiteral("/nonexistent/script.txt")}, nullptr, 1,
                    "labwork-script: /nonexistent/script.txt: "},
    UnreadableInput{"folder_named", {QStringLiteral("/tmp")}, nullptr, 1, "/tmp: is a folder, not a script"},
#ifndef _WIN32
    // Windows gives no folder as a standard input, and has no /proc.
    UnreadableInput{"folder_on_standard_input", {}, "/tmp", 1, "<stdin>: is a folder, not a script"},
    // Reading the start of a process's memory fails (EIO): an error, not an empty script.
    UnreadableInput{"read_error", {QStringLiteral("/proc/self/mem")}, nullptr, 1,
                    "/proc/self/mem: cannot read the script: "},
#endif
    UnreadableInput{"endless_zeros_on_standard_input", {}, "/dev/zero", 2,
                    "<stdin>:1: column 1 holds a NUL byte"},
};

INSTANTIATE_TEST_SUITE_P(
    Inputs, ScriptProcessInput, ::testing::ValuesIn(unreadableInputs),
    [](const ::testing::TestParamInfo<UnreadableInput> &info) { return std::string(info.param.name); });

#ifndef _WIN32
// A file name on Linux is bytes: one saved under another encoding (here Latin-1's "ÿ") is opened all
// the same, and named with its odd byte written out when it cannot be.
TEST(ScriptProcess, AScriptFileWhoseNameIsNotUtf8IsOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + "/script-\xff.txt";
    FILE *created = std::fopen(name.constData(), "w");
    ASSERT_TRUE(created);
    std::fputs("click Btn_exp1\nclick SpeedButton1\n", created);
    std::fclose(created);
    const auto runNamed = [](const QByteArray &file) {
        // QProcess passes arguments as text: the shell's printf makes the bytes of the name from octal
        // escapes.
        QString escaped;
        for (const char byte : file)
            escaped += QStringLiteral("\\%1").arg(static_cast<unsigned char>(byte), 3, 8, QLatin1Char('0'));
        QProcess process;
        process.setProgram(QStringLiteral("/bin/sh"));
        process.setArguments({QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf \"$1\")\""),
                              QStringLiteral(LABWORK_SCRIPT_PATH), escaped});
        process.start();
        EXPECT_TRUE(process.waitForFinished(60000));
        return Result{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    };
    const Result opened = runNamed(name);
    EXPECT_EQ(opened.status, 0) << opened.err.toStdString();
    EXPECT_TRUE(opened.out.contains(R"("Img_R1":[112,397])")) << opened.out.toStdString();
    const Result missing = runNamed(QFile::encodeName(dir.path()) + "/other-\xfe.txt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("/other-\\xfe.txt: ")) << missing.err.toStdString();
    // QTemporaryDir cannot name the file to remove it.
    std::remove(name.constData());
}
#endif

// With no font for the window's Russian texts every text would be boxes: nothing is played, no picture
// taken, and the message says why.
TEST(ScriptProcess, WithoutAFontForTheTextsNothingIsPlayed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Fontconfig (Linux) given a configuration that names no folder of fonts; Qt's own font folder
    // (Windows) an empty one.
    QFile configuration(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + QFile::encodeName(dir.path()) +
                        "/cache</cachedir></fontconfig>\n");
    configuration.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("fonts")));
    const Result result = runScript("click Btn_exp1\nshot page.png\n", {}, [&dir](QProcess &process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), dir.filePath(QStringLiteral("fonts.conf")));
        environment.insert(QStringLiteral("QT_QPA_FONTDIR"), dir.filePath(QStringLiteral("fonts")));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
    });
    EXPECT_EQ(result.status, 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.trimmed().endsWith("labwork-script: no installed font has Cyrillic letters, so every "
                                              "text would be drawn as boxes: install one (Debian: fonts-dejavu-core)"))
        << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("page.png"))));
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
    EXPECT_TRUE(result.err.contains("labwork-script: <stdin>:2: cannot write the picture \"/nonexistent/dir/page.png\""))
        << result.err.toStdString();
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
