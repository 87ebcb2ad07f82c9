// The pictures decoded ahead of Qt's application object: the decoding thread must make no QObject.
// Qt takes the thread that makes the first QObject for its main thread, and an application object
// made afterwards on the real main thread then has its events run nowhere (a black, dead window).
// This program makes its own application object, after the decoding, as the program's start does.

#include "picturedecoding.h"

#include <QGuiApplication>
#include <QResource>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

// Qt's hook table for tools such as GammaRay (QtCore's qhooks_p.h): entry 3 is called with every new
// QObject. Exported by QtCore, but declared in a private header only.
QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

// What Q_INIT_RESOURCE and Q_CLEANUP_RESOURCE call for the program's embedded pictures (assets/), which
// those macros declare only where they are used, and in the namespace they are used in.
int qInitResources_pictures();
int qCleanupResources_pictures();

namespace {

constexpr int addQObjectHook = 3;

std::atomic<int> objectsBeforeApplication{0};

void countObject(QObject *)
{
    if (!QCoreApplication::instance())
        ++objectsBeforeApplication;
}

int programArgc = 0;
char **programArgv = nullptr;

TEST(PictureDecoding, TheDecodingThreadMakesNoQObjectAndTheApplicationKeepsTheMainThread)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    qtHookData[addQObjectHook] = reinterpret_cast<quintptr>(&countObject);
    app::PictureDecoding decoding;
    QString error;
    ASSERT_TRUE(decoding.waitForGifs(&error)) << error.toStdString();
    EXPECT_EQ(objectsBeforeApplication.load(), 0);

    QGuiApplication application(programArgc, programArgv);
    qtHookData[addQObjectHook] = 0;
    EXPECT_EQ(application.thread(), QThread::currentThread());
    ASSERT_TRUE(decoding.finish(&error)) << error.toStdString();
    for (const assets::PictureFile &file : assets::pictureFiles)
        EXPECT_EQ(decoding.pictures()[file.id].size(), file.size) << file.file;
}

// How the JPEGs are decoded: on a thread of their own started once the application object exists (the
// program), or when the pictures are finished (where startJpegs is not called).
enum class Jpegs { StartedEarly, AtFinish };

class PictureDecodingJpegs : public ::testing::TestWithParam<Jpegs>
{
};

// The start reads in full only the pictures of the title page, which the window opens on, keeping their
// pixels for its first frame; every other picture is left to be checked, and each check reads it.
TEST_P(PictureDecodingJpegs, ReadsTheTitlePageInFullAndLeavesTheRestToBeChecked)
{
    app::PictureDecoding decoding;
    QGuiApplication application(programArgc, programArgv);
    if (GetParam() == Jpegs::StartedEarly)
        decoding.startJpegs();
    QString error;
    ASSERT_TRUE(decoding.finish(&error)) << error.toStdString();
    for (const assets::PictureFile &file : assets::pictureFiles)
        EXPECT_EQ(decoding.pictures()[file.id].size(), file.size) << file.file;
    const std::vector<assets::PictureId> unchecked = decoding.unchecked();
    const std::vector<assets::PictureId> titlePage = {assets::PictureId::LampCircuits, assets::PictureId::Title};
    EXPECT_EQ(unchecked.size() + titlePage.size(), assets::pictureFiles.size());
    for (const assets::PictureId id : titlePage)
        EXPECT_EQ(std::count(unchecked.begin(), unchecked.end(), id), 0) << int(id);
    for (const assets::PictureId id : unchecked)
        EXPECT_TRUE(decoding.check(id, &error)) << error.toStdString();
    EXPECT_TRUE(decoding.unchecked().empty());
}

// The program's pictures replaced, for one test, by a set whose title page JPEG is no picture.
class BrokenTitleJpeg
{
public:
    BrokenTitleJpeg()
    {
        qCleanupResources_pictures();
        registered_ = QResource::registerResource(QStringLiteral(LABWORK_BROKEN_TITLE_JPEG_SET));
    }
    ~BrokenTitleJpeg()
    {
        QResource::unregisterResource(QStringLiteral(LABWORK_BROKEN_TITLE_JPEG_SET));
        qInitResources_pictures();
    }
    bool registered() const { return registered_; }

private:
    bool registered_ = false;
};

// A JPEG that cannot be read, on whichever thread, stops the start with its name and why, and the
// window is never made from it.
TEST_P(PictureDecodingJpegs, AJpegThatCannotBeReadIsToldByName)
{
    const BrokenTitleJpeg broken;
    ASSERT_TRUE(broken.registered());
    app::PictureDecoding decoding;
    QGuiApplication application(programArgc, programArgv);
    if (GetParam() == Jpegs::StartedEarly)
        decoding.startJpegs();
    QString error;
    EXPECT_FALSE(decoding.finish(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral(":/pictures/lamp-circuits.jpg: "))) << error.toStdString();
    // The GIFs, read on their own thread, are all there.
    EXPECT_EQ(decoding.pictures()[assets::PictureId::Title].size(), QSize(615, 84));
}

INSTANTIATE_TEST_SUITE_P(Threads, PictureDecodingJpegs, ::testing::Values(Jpegs::StartedEarly, Jpegs::AtFinish),
                         [](const ::testing::TestParamInfo<Jpegs> &info) {
                             return info.param == Jpegs::StartedEarly ? "StartedEarly" : "AtFinish";
                         });

} // namespace

int main(int argc, char *argv[])
{
    programArgc = argc;
    programArgv = argv;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
