// SIGINT, SIGTERM and SIGHUP end the message loop the ordinary way, so the display is given back; the
// process then ends by the signal it received.

#include "messagepump.h"
#include "terminationsignals.h"
#include "support/namedrows.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

using namedrows::PrintTo;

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

// Sets a signal's disposition for one test and puts the one before it back.
class Disposition
{
public:
    Disposition(int signalNumber, void (*handler)(int)) : signalNumber_(signalNumber)
    {
        struct sigaction action
        {
        };
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber_, &action, &before_);
    }
    ~Disposition() { sigaction(signalNumber_, &before_, nullptr); }
    Disposition(const Disposition &) = delete;
    Disposition &operator=(const Disposition &) = delete;

private:
    int signalNumber_;
    struct sigaction before_
    {
    };
};

void (*currentHandler(int signalNumber))(int)
{
    struct sigaction current
    {
    };
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

TEST(TerminationSignals, HangupIgnoredAtStartStaysIgnored)
{
    const Disposition nohup(SIGHUP, SIG_IGN);
    platform::TerminationSignals handlers;
    ASSERT_TRUE(handlers.installed());
    EXPECT_EQ(currentHandler(SIGHUP), SIG_IGN);
    ASSERT_EQ(std::raise(SIGHUP), 0);
    QTest::qWait(50);
    EXPECT_EQ(handlers.receivedSignal(), 0);
}

// A shell starts a background job with SIGINT ignored; a SIGINT sent to it on purpose still ends it.
TEST(TerminationSignals, InterruptIgnoredAtStartIsStillCaught)
{
    const Disposition background(SIGINT, SIG_IGN);
    platform::TerminationSignals handlers;
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handlers.receivedSignal() != 0; }, 5000));
    EXPECT_EQ(handlers.receivedSignal(), SIGINT);
}

TEST(TerminationSignals, TheFirstSignalIsTheOneKept)
{
    platform::TerminationSignals handlers;
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handlers.receivedSignal() != 0; }, 5000));
    ASSERT_EQ(std::raise(SIGINT), 0);
    QTest::qWait(50);
    EXPECT_EQ(handlers.receivedSignal(), SIGTERM);
}

TEST(TerminationSignals, WithoutASignalTheEndReturns)
{
    platform::TerminationSignals handlers;
    handlers.endByReceivedSignal();
    SUCCEED();
}

class EndedBySignal : public ::testing::TestWithParam<Caught>
{
};

// The process dies of the signal it received, as if no handler had been there.
TEST_P(EndedBySignal, TheProcessEndsByIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int number = GetParam().number;
    EXPECT_EXIT(
        {
            platform::TerminationSignals handlers;
            std::raise(number);
            if (QTest::qWaitFor([&] { return handlers.receivedSignal() != 0; }, 5000))
                handlers.endByReceivedSignal();
            std::exit(0);
        },
        ::testing::KilledBySignal(number), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, ::testing::ValuesIn(caught),
                         [](const ::testing::TestParamInfo<Caught> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
