#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <sys/types.h>

namespace startup {

// The first frame of a program that says nothing about it, seen from outside: the first drawing
// into a top-level window of that program's process (its _NET_WM_PID) made after watching began, as
// the X server's DAMAGE extension reports it on a connection of the harness's own. Qt makes its
// windows with no background, so the server paints nothing of its own into them and the first damage
// is the program's own first frame.
class FirstDamage
{
public:
    using Clock = std::chrono::steady_clock;

    // Watches the X display `display` (":40"); nothing, and why, when it cannot be opened or has no
    // DAMAGE extension. Made before the program starts.
    static std::unique_ptr<FirstDamage> watch(const std::string &display, std::string *error);
    ~FirstDamage();
    FirstDamage(const FirstDamage &) = delete;
    FirstDamage &operator=(const FirstDamage &) = delete;

    // The moment the report of the first drawing into a window of process `pid` reached the harness:
    // when the connection woke the harness with it, read off the steady clock before anything else is
    // done; nothing when the deadline passes first.
    std::optional<Clock::time_point> wait(pid_t pid, Clock::time_point deadline);

private:
    struct Connection;
    explicit FirstDamage(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

} // namespace startup
