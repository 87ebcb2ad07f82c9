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

// Does nothing; its address is what a test recognises when it asks which handler is in place.
extern "C" void markerHandler(int) {}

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
    // Restores what the constructor saved. An object of this class is declared before the
    // TerminationSignals it serves, so it is destroyed after it and has the last word on the
    // disposition.
    ~Disposition() { sigaction(signalNumber_, &before_, nullptr); }
    Disposition(const Disposition &) = delete;
    Disposition &operator=(const Disposition &) = delete;

private:
    int signalNumber_;
    struct sigaction before_
    {
    };
};

class TerminationSignal : public ::testing::TestWithParam<Caught>
{
};

// The cases of a signal that is caught start from its default disposition: a test program started in
// the background by a script inherits SIGINT ignored, and that is kept.
TEST_P(TerminationSignal, TerminatesThePumpOnTheGuiThread)
{
    const Disposition byDefault(GetParam().number, SIG_DFL);
    platform::MessagePump pump;
    platform::TerminationSignals handlers;
    ASSERT_TRUE(handlers.installed());
    int received = 0;
    // The pump is the connection's context object, so the lambda runs in the pump's thread and the
    // connection ends with the pump.
    QObject::connect(&handlers, &platform::TerminationSignals::received, &pump, [&](int number) {
        received = number;
        pump.Terminate();
    });

    // raise() returns only after the handler has run on this thread. The pump must still be going
    // then; the signal arrives once qWaitFor processes events.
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
        // The inner block bounds the handlers' life: inside it the marker must be replaced, after
        // it the marker must be back.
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
    // One call does both jobs: it puts the original disposition back and reports in `after` the
    // one that the destructor left.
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
    // The second is refused while the first is alive, and tells so through installed() alone.
    platform::TerminationSignals second;
    EXPECT_TRUE(first.installed());
    EXPECT_FALSE(second.installed());
}

TEST(TerminationSignals, AfterTheFirstIsGoneAnotherCanInstall)
{
    {
        // Destroyed at the end of this block, which frees the place for the next instance.
        platform::TerminationSignals first;
    }
    platform::TerminationSignals second;
    EXPECT_TRUE(second.installed());
}

// Takes a signal number and returns the handler now set for it. The null new action makes
// sigaction only read.
void (*currentHandler(int signalNumber))(int)
{
    struct sigaction current
    {
    };
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

// A signal ignored when the program starts: nohup ignores SIGHUP, a shell without job control (a
// script's `labwork &`) ignores SIGINT, and those stay ignored; SIGTERM is caught all the same.
struct IgnoredAtStart
{
    const char *name;
    int number;
    // True where the ignored disposition must survive the installing, false where the handler must
    // replace it.
    bool staysIgnored;
};

// Lets GoogleTest print a row by its name instead of its bytes.
void PrintTo(const IgnoredAtStart &row, std::ostream *out)
{
    *out << row.name;
}

class SignalIgnoredAtStart : public ::testing::TestWithParam<IgnoredAtStart>
{
};

TEST_P(SignalIgnoredAtStart, IsKeptOnlyWhereTheStarterMeantIt)
{
    const IgnoredAtStart &row = GetParam();
    // Must come before the handlers, whose constructor is to find the signal already ignored.
    const Disposition ignored(row.number, SIG_IGN);
    platform::TerminationSignals handlers;
    ASSERT_TRUE(handlers.installed());
    EXPECT_EQ(currentHandler(row.number) == SIG_IGN, row.staysIgnored);
    ASSERT_EQ(std::raise(row.number), 0);
    if (row.staysIgnored) {
        // A signal that must not arrive gives no condition to wait for, so events are processed
        // for a short while and the result must still be 0.
        QTest::qWait(50);
        EXPECT_EQ(handlers.receivedSignal(), 0);
    } else {
        EXPECT_TRUE(QTest::qWaitFor([&] { return handlers.receivedSignal() != 0; }, 5000));
        EXPECT_EQ(handlers.receivedSignal(), row.number);
    }
}

const IgnoredAtStart ignoredAtStart[] = {
    {"SIGHUP_under_nohup", SIGHUP, true},
    {"SIGINT_in_a_scripts_background", SIGINT, true},
    {"SIGTERM", SIGTERM, false},
};

INSTANTIATE_TEST_SUITE_P(Signals, SignalIgnoredAtStart, ::testing::ValuesIn(ignoredAtStart),
                         [](const ::testing::TestParamInfo<IgnoredAtStart> &info) {
                             return std::string(info.param.name);
                         });

TEST(TerminationSignals, TheFirstSignalIsTheOneKept)
{
    // A SIGINT inherited as ignored would stay so, and the second raise would then prove nothing.
    // SIGTERM needs no such line, being caught even when ignored at the start.
    const Disposition interrupt(SIGINT, SIG_DFL);
    platform::TerminationSignals handlers;
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handlers.receivedSignal() != 0; }, 5000));
    ASSERT_EQ(std::raise(SIGINT), 0);
    // Gives the later SIGINT time to come through; had it replaced the first, receivedSignal()
    // would now differ from SIGTERM.
    QTest::qWait(50);
    EXPECT_EQ(handlers.receivedSignal(), SIGTERM);
}

TEST(TerminationSignals, WithoutASignalTheEndReturns)
{
    platform::TerminationSignals handlers;
    // Must return when no signal has come; otherwise the test process itself would end here.
    handlers.endByReceivedSignal();
    SUCCEED();
}

class EndedBySignal : public ::testing::TestWithParam<Caught>
{
};

// The process dies of the signal it received, as if no handler had been there.
TEST_P(EndedBySignal, TheProcessEndsByIt)
{
    // In this style the child runs the test program afresh up to the statement, instead of going
    // on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int number = GetParam().number;
    // The block runs in the child process. If the wait times out or endByReceivedSignal() returns,
    // the child exits with 0, which KilledBySignal does not accept, so neither can pass for a
    // death by the signal.
    EXPECT_EXIT(
        {
            const Disposition byDefault(number, SIG_DFL);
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
