#pragma once

#include "childprocess.h"

#include <memory>
#include <optional>
#include <string>

namespace startup {

// A virtual X server of the harness's own, on the first free display of a range; it is ended when
// this object goes.
class XvfbServer
{
public:
    // Starts Xvfb with one screen of `screen` ("1600x900x24") on the first display of first..last that is
    // free; nothing, and the reason in `error`, when Xvfb is missing or no display of the range serves.
    static std::optional<XvfbServer> start(int first, int last, const std::string &screen,
                                           std::string *error);
    ~XvfbServer();
    XvfbServer(XvfbServer &&) = default;
    XvfbServer &operator=(XvfbServer &&) = default;

    // ":40"
    const std::string &display() const { return display_; }

private:
    XvfbServer(std::unique_ptr<ChildProcess> process, std::string display);

    std::unique_ptr<ChildProcess> process_;
    std::string display_;
};

// The full path of a program found on PATH, or nothing.
std::optional<std::string> findOnPath(const std::string &program);

} // namespace startup
