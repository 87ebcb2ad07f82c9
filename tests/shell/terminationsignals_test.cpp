// SIGINT, SIGTERM and SIGHUP end the message loop the ordinary way, so the display is given back.

#include "platform/messagepump.h"
#include "platform/terminationsignals.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct Caught
{
    const char *name;
    int number;
};

const Caught caught[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

extern "C" void markerHandler(int) {}

class TerminationSignal : public ::testing::TestWithParam<Caught>
{
};

TEST_P(TerminationSignal, TerminatesThePumpOnTheGuiThread)
{
    platform::MessagePump pump;
    platform::TerminationSignals handlers;
    ASSERT_TRUE(handlers.installed());
    int received = 0;
    QObject::connect(&handlers, &platform::TerminationSignals::received, &pump, [&](int number) {
        received = number;
        pump.Terminate();
    });

    ASSERT_EQ(std::raise(GetParam().number), 0);
    EXPECT_FALSE(pump.Terminated()) << "nothing happens inside the signal handler";
    EXPECT_TRUE(QTest::qWaitFor([&] { return pump.Terminated(); }, 5000));
    EXPECT_EQ(received, GetParam().number);
}

TEST_P(TerminationSignal, PreviousHandlerComesBack)
{
    struct sigaction marker
    {
    };
    marker.sa_handler = markerHandler;
    sigemptyset(&marker.sa_mask);
    struct sigaction original
    {
    };
    ASSERT_EQ(sigaction(GetParam().number, &marker, &original), 0);
    {
        platform::TerminationSignals handlers;
        struct sigaction during
        {
        };
        sigaction(GetParam().number, nullptr, &during);
        EXPECT_NE(during.sa_handler, markerHandler);
    }
    struct sigaction after
    {
    };
    sigaction(GetParam().number, &original, &after);
    EXPECT_EQ(after.sa_handler, markerHandler);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, ::testing::ValuesIn(caught),
                         [](const ::testing::TestParamInfo<Caught> &info) {
                             return std::string(info.param.name);
                         });

TEST(TerminationSignals, OnlyOneInstanceHoldsTheHandlers)
{
    platform::TerminationSignals first;
    platform::TerminationSignals second;
    EXPECT_TRUE(first.installed());
    EXPECT_FALSE(second.installed());
}

TEST(TerminationSignals, AfterTheFirstIsGoneAnotherCanInstall)
{
    {
        platform::TerminationSignals first;
    }
    platform::TerminationSignals second;
    EXPECT_TRUE(second.installed());
}

} // namespace
