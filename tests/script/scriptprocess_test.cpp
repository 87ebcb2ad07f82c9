#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// labwork-script as a pupil's developer runs it: a separate process, its script on stdin or in a file.
namespace {

struct Result
{
    int status;
    QByteArray out;
    QByteArray err;
};

Result runScript(const QByteArray &script, const QStringList &arguments = {})
{
    QProcess process;
    process.start(QStringLiteral(LABWORK_SCRIPT_PATH), arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(script);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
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

} // namespace
