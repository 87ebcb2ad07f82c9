// The pictures decoded ahead of Qt's application object: the decoding thread must make no QObject.
// Qt takes the thread that makes the first QObject for its main thread, and an application object
// made afterwards on the real main thread then has its events run nowhere (a black, dead window).
// This program makes its own application object, after the decoding, as the program's start does.

#include "picturedecoding.h"

#include <QGuiApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

// Qt's hook table for tools such as GammaRay (QtCore's qhooks_p.h): entry 3 is called with every new
// QObject. Exported by QtCore, but declared in a private header only.
QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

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

// The start reads in full only the pictures of the title page, which the window opens on, keeping their
// pixels for its first frame; every other picture is left to be checked, and each check reads it.
TEST(PictureDecoding, ReadsTheTitlePageInFullAndLeavesTheRestToBeChecked)
{
    app::PictureDecoding decoding;
    QGuiApplication application(programArgc, programArgv);
    QString error;
    ASSERT_TRUE(decoding.finish(&error)) << error.toStdString();
    const std::vector<assets::PictureId> unchecked = decoding.unchecked();
    const std::vector<assets::PictureId> titlePage = {assets::PictureId::LampCircuits, assets::PictureId::Title};
    EXPECT_EQ(unchecked.size() + titlePage.size(), assets::pictureFiles.size());
    for (const assets::PictureId id : titlePage)
        EXPECT_EQ(std::count(unchecked.begin(), unchecked.end(), id), 0) << int(id);
    for (const assets::PictureId id : unchecked)
        EXPECT_TRUE(decoding.check(id, &error)) << error.toStdString();
    EXPECT_TRUE(decoding.unchecked().empty());
}

} // namespace

int main(int argc, char *argv[])
{
    programArgc = argc;
    programArgv = argv;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
