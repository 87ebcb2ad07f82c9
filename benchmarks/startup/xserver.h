#pragma once

#include "childprocess.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace startup {

// An X server of the harness's own, on the first free display of a range; it is ended when this
// object goes. Either Xvfb, or Xorg with the dummy video driver and one mode, 1600 × 900: the server
// a pupil's program meets on a desktop, whose display needs no switch.
class XServer
{
public:
    enum class Kind { Xvfb, XorgDummy };

    // Starts the server with one screen of 1600 × 900 at 24 bits on the first display of first..last
    // that is free, held to `cores` (a taskset list, "13"; empty: wherever the harness may run).
    // Nothing, and the reason in `error`, when the server is missing or no display of the range serves.
    // Xorg's configuration and log go to a folder of the harness's own under the temporary folder.
    static std::optional<XServer> start(Kind kind, int first, int last, const std::vector<int> &cores,
                                        std::string *error);
    ~XServer();
    XServer(XServer &&) = default;
    XServer &operator=(XServer &&) = default;

    // ":40"
    const std::string &display() const { return display_; }
    // "Xvfb :40 (1600x900x24)", "Xorg :40 (dummy driver, 1600x900 at 60 Hz)"
    const std::string &description() const { return description_; }

private:
    XServer(std::unique_ptr<ChildProcess> process, std::string display, std::string description,
            std::string folder);

    std::unique_ptr<ChildProcess> process_;
    std::string display_;
    std::string description_;
    std::string folder_;
};

// The full path of a program found on PATH, or nothing.
std::optional<std::string> findOnPath(const std::string &program);

} // namespace startup
