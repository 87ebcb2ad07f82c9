// labwork-startup-benchmark: the time from the start of labwork's process to its first frame, as an X
// client outside it sees the frame, and the process's peak memory, side by side in one run with a bare
// Qt window of the same size, flags and colour (labwork-startup-bare). The goals: labwork's first frame
// within 1.25 times the bare window's, its peak memory within 1.2 times.
//
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target benchmarks labwork
//   build-release/benchmarks/startup/labwork-startup-benchmark [--runs N] [--platform auto|xcb|offscreen]
//       [--server auto|xorg|xvfb] [--server-cores LIST] [--program-cores LIST] [--probe] [--program PATH]
//       [--displays FIRST-LAST] [--timeout SECONDS] [--phases] [--each] [--verbose]
//
// The bare window and labwork are run alternately, N times each (20 by default) after one unmeasured
// warm-up run of each, under the same Qt platform: xcb on an X server of the harness's own (on the
// first free display of :40 to :49 unless --displays says otherwise, no window manager), otherwise
// offscreen; the table says which. The server is Xorg with the dummy driver and one mode, 1600 × 900
// at 60 Hz, the display a pupil's desktop has once switched (this needs root), or Xvfb at 1600 × 900
// where Xorg cannot be had or --server xvfb asks for it. --server-cores and --program-cores ("13,14",
// "13-14") hold the server and the measured programs to cores of their own; the harness stays on the
// cores it was started on (taskset).
//
// labwork is the program itself: app/labwork of this build, or the one --program names (an installed
// one, an older build to compare with). Its display mode switch is included (the display is at
// 1600 × 900 already, so it changes nothing). The first frame of each program is the first drawing
// into a top-level window of its process (_NET_WM_PID) that the X server reports (DAMAGE) on a
// connection of the harness's own: the moment is read off the steady clock as the report wakes the
// harness, in nanoseconds, before anything else is done. Both programs stay until the harness ends
// them by SIGTERM. With --probe, and always off the X server, labwork's start-up probe
// (labwork-startup-probe) stands in for it: the program's own start-up function with the display mode
// left alone, which prints a line on its first frame, as the bare window does, and both are timed by
// those lines. benchmarks/startup/outside_check.py measures the same on an X server of its own, sharing
// no code with this harness, to check it by (docs/benchmarks.md).
//
// Time is wall time from just before the fork to the moment the first frame is seen, so it includes
// exec, dynamic linking and Qt's own start; the median, the middle half of the runs and the range are
// printed. Peak memory is the child's ru_maxrss from wait4. Every child is killed after --timeout
// seconds (30) and when the harness ends; the programs' own messages are shown with --verbose only.
// --phases (which implies --probe) adds, for each program, the median moment and memory of each step
// of its start-up (entering main, the application object made, pictures decoded, window made, shown,
// painted). --each prints every run as it ends (the warm-up run as run -1), with its process id.

#include "childprocess.h"
#include "firstdamage.h"
#include "firstframemarker.h"
#include "phaselog.h"
#include "samplestats.h"
#include "xserver.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

using startup::ChildProcess;
using startup::SampleStats;

constexpr int defaultFirstDisplay = 40;
constexpr int defaultLastDisplay = 49;
enum class PlatformChoice { Automatic, Xcb, Offscreen };
enum class ServerChoice { Automatic, Xorg, Xvfb };

struct Options
{
    int runs = 20;
    PlatformChoice platform = PlatformChoice::Automatic;
    ServerChoice server = ServerChoice::Automatic;
    std::vector<int> serverCores;
    std::vector<int> programCores;
    std::chrono::seconds timeout{30};
    bool verbose = false;
    bool phases = false;
    bool each = false;
    bool probe = false;
    std::string program = LABWORK_PROGRAM_PATH;
    int firstDisplay = defaultFirstDisplay;
    int lastDisplay = defaultLastDisplay;
};

struct Phase
{
    std::string name;
    double milliseconds = 0; // since the fork
    double residentMebibytes = 0;
    double peakMebibytes = 0;
};

struct Sample
{
    double frameMilliseconds = 0;
    pid_t pid = 0;
    double peakMebibytes = 0;
    double cpuMilliseconds = 0;
    std::vector<Phase> phases;
};

// How the harness knows that a program's first frame is on the screen.
enum class FrameSign {
    Marker, // the program prints the first-frame line and then ends
    Damage, // the X server reports the first drawing into the program's window; the harness then ends
            // it by SIGTERM unless it ends by itself
};

struct Program
{
    std::string label;
    std::string path;
    FrameSign sign = FrameSign::Marker;
    std::vector<Sample> samples;
};

[[noreturn]] void usage(const std::string &problem)
{
    std::fprintf(stderr,
                 "labwork-startup-benchmark: %s\n"
                 "usage: labwork-startup-benchmark [--runs N] [--platform auto|xcb|offscreen] "
                 "[--server auto|xorg|xvfb] [--server-cores LIST] [--program-cores LIST] [--probe] "
                 "[--program PATH] [--displays FIRST-LAST] [--timeout SECONDS] [--phases] [--each] "
                 "[--verbose]\n",
                 problem.c_str());
    std::exit(2);
}

int wholeNumber(std::string_view option, const char *text, int low, int high)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high)
        usage(std::string(option) + " wants a whole number from " + std::to_string(low) + " to " +
              std::to_string(high) + ", not \"" + text + "\"");
    return int(value);
}

// "13", "13,14", "12-14": the cores a list names, each one a core of this machine.
std::vector<int> coreList(std::string_view option, const std::string &text)
{
    const int last = int(std::thread::hardware_concurrency()) - 1;
    std::vector<int> cores;
    std::istringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');) {
        const auto dash = part.find('-');
        const int from = wholeNumber(option, part.substr(0, dash).c_str(), 0, last);
        const int to = dash == std::string::npos ? from
                                                 : wholeNumber(option, part.substr(dash + 1).c_str(), from, last);
        for (int core = from; core <= to; ++core)
            cores.push_back(core);
    }
    if (cores.empty())
        usage(std::string(option) + " wants a list of cores (13,14 or 13-14), not \"" + text + "\"");
    return cores;
}

Options parseOptions(int argc, char *argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--verbose") {
            options.verbose = true;
        } else if (option == "--each") {
            options.each = true;
        } else if (option == "--phases") {
            options.phases = true;
            options.probe = true;
        } else if (option == "--probe") {
            options.probe = true;
        } else if (option == "--program" && hasValue) {
            options.program = argv[++i];
        } else if (option == "--displays" && hasValue) {
            const std::string range = argv[++i];
            const auto dash = range.find('-');
            if (dash == std::string::npos)
                usage("--displays wants FIRST-LAST, not \"" + range + "\"");
            options.firstDisplay = wholeNumber(option, range.substr(0, dash).c_str(), 0, 65000);
            options.lastDisplay =
                wholeNumber(option, range.substr(dash + 1).c_str(), options.firstDisplay, 65000);
        } else if (option == "--runs" && hasValue) {
            options.runs = wholeNumber(option, argv[++i], 1, 1000);
        } else if (option == "--timeout" && hasValue) {
            options.timeout = std::chrono::seconds(wholeNumber(option, argv[++i], 1, 600));
        } else if (option == "--server" && hasValue) {
            const std::string_view value = argv[++i];
            if (value == "auto")
                options.server = ServerChoice::Automatic;
            else if (value == "xorg")
                options.server = ServerChoice::Xorg;
            else if (value == "xvfb")
                options.server = ServerChoice::Xvfb;
            else
                usage("--server is auto, xorg or xvfb, not \"" + std::string(value) + "\"");
        } else if (option == "--server-cores" && hasValue) {
            options.serverCores = coreList(option, argv[++i]);
        } else if (option == "--program-cores" && hasValue) {
            options.programCores = coreList(option, argv[++i]);
        } else if (option == "--platform" && hasValue) {
            const std::string_view value = argv[++i];
            if (value == "auto")
                options.platform = PlatformChoice::Automatic;
            else if (value == "xcb")
                options.platform = PlatformChoice::Xcb;
            else if (value == "offscreen")
                options.platform = PlatformChoice::Offscreen;
            else
                usage("--platform is auto, xcb or offscreen, not \"" + std::string(value) + "\"");
        } else {
            usage("unknown or incomplete option \"" + std::string(option) + "\"");
        }
    }
    return options;
}

double milliseconds(const timeval &time)
{
    return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
}

// A phase line "NAME NANOSECONDS RSS_KIB PEAK_KIB" after its prefix; nothing when it is not one.
std::optional<Phase> parsePhase(const std::string &line, ChildProcess::Clock::time_point started)
{
    const std::string_view prefix = startup::phaseLinePrefix;
    if (line.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::istringstream fields(line.substr(prefix.size()));
    Phase phase;
    long long nanoseconds = 0;
    long resident = 0;
    long peak = 0;
    if (!(fields >> phase.name >> nanoseconds >> resident >> peak))
        return std::nullopt;
    const ChildProcess::Clock::time_point at{std::chrono::nanoseconds(nanoseconds)};
    phase.milliseconds = std::chrono::duration<double, std::milli>(at - started).count();
    phase.residentMebibytes = double(resident) / 1024.0;
    phase.peakMebibytes = double(peak) / 1024.0;
    return phase;
}

// One run of the program itself: its first frame is its first drawing on the X display, after which
// it is ended as a signal from outside ends it.
std::optional<Sample> runWatched(const Program &program, const std::vector<std::string> &environment,
                                 const std::string &display, const Options &options, std::string *error)
{
    std::unique_ptr<startup::FirstDamage> damage = startup::FirstDamage::watch(display, error);
    if (!damage)
        return std::nullopt;
    std::vector<std::string> staying = environment;
    staying.push_back("LABWORK_STARTUP_STAY_OPEN=1");
    ChildProcess child({program.path}, staying, options.verbose, options.programCores);
    const std::optional<ChildProcess::Clock::time_point> drawn =
        damage->wait(child.pid(), child.started() + options.timeout);
    const ChildProcess::Exit ended = child.stop(std::chrono::seconds(10));
    if (!drawn) {
        *error = program.label + " drew nothing within " + std::to_string(options.timeout.count()) + " s (" +
                 startup::describeStatus(ended.status) + "; --verbose shows its messages)";
        return std::nullopt;
    }
    const bool cleanEnd = (WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 0) ||
                          (WIFSIGNALED(ended.status) && WTERMSIG(ended.status) == SIGTERM);
    if (!cleanEnd) {
        *error = program.label + " ended with " + startup::describeStatus(ended.status);
        return std::nullopt;
    }
    Sample sample;
    sample.frameMilliseconds = std::chrono::duration<double, std::milli>(*drawn - child.started()).count();
    sample.pid = child.pid();
    sample.peakMebibytes = double(ended.usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
    sample.cpuMilliseconds = milliseconds(ended.usage.ru_utime) + milliseconds(ended.usage.ru_stime);
    return sample;
}

// One run of a program to its first frame and its end; the reason when it does not get there.
std::optional<Sample> runOnce(const Program &program, const std::vector<std::string> &environment,
                              const Options &options, std::string *error)
{
    ChildProcess child({program.path}, environment, options.verbose, options.programCores);
    const ChildProcess::Clock::time_point deadline = child.started() + options.timeout;
    std::optional<ChildProcess::Line> marker;
    std::vector<Phase> phases;
    while (!marker || marker->text != startup::firstFrameMarker) {
        marker = child.readLine(deadline);
        if (!marker)
            break;
        if (auto phase = parsePhase(marker->text, child.started()))
            phases.push_back(*phase);
    }
    if (!marker) {
        const ChildProcess::Exit ended = child.stop(std::chrono::milliseconds(500));
        *error = program.label + " showed no first frame within " + std::to_string(options.timeout.count()) +
                 " s (" + startup::describeStatus(ended.status) + "; --verbose shows its messages)";
        return std::nullopt;
    }
    const std::optional<ChildProcess::Exit> ended = child.wait(deadline);
    if (!ended) {
        child.stop(std::chrono::milliseconds(500));
        *error = program.label + " did not end after its first frame";
        return std::nullopt;
    }
    if (!WIFEXITED(ended->status) || WEXITSTATUS(ended->status) != 0) {
        *error = program.label + " ended with " + startup::describeStatus(ended->status);
        return std::nullopt;
    }
    Sample sample;
    sample.frameMilliseconds =
        std::chrono::duration<double, std::milli>(marker->at - child.started()).count();
    sample.pid = child.pid();
    sample.peakMebibytes = double(ended->usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
    sample.cpuMilliseconds = milliseconds(ended->usage.ru_utime) + milliseconds(ended->usage.ru_stime);
    sample.phases = std::move(phases);
    return sample;
}

std::vector<double> column(const Program &program, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample &sample : program.samples)
        values.push_back(sample.*field);
    return values;
}

void printRow(const char *label, const SampleStats &time, const SampleStats &memory, const SampleStats &cpu)
{
    char middleHalf[32];
    std::snprintf(middleHalf, sizeof middleHalf, "%.1f-%.1f", time.lowQuartile, time.highQuartile);
    std::printf("%-16s %9.1f %11s %9.1f %9.1f   %9.1f %9.1f %9.1f   %9.1f %9.1f\n", label, time.median,
                middleHalf, time.min, time.max, memory.median, memory.min, memory.max, cpu.median, cpu.min);
}

// What labwork costs over the bare window, in milliseconds and MiB: medians and minima.
void printDeltaRow(const SampleStats (&bare)[3], const SampleStats (&labwork)[3])
{
    std::printf("%-16s %+9.1f %11s %+9.1f %9s   %+9.1f %+9.1f %9s   %+9.1f %+9.1f\n", "labwork - bare",
                labwork[0].median - bare[0].median, "", labwork[0].min - bare[0].min, "",
                labwork[1].median - bare[1].median, labwork[1].min - bare[1].min, "",
                labwork[2].median - bare[2].median, labwork[2].min - bare[2].min);
}

void printPhases(const Program &program)
{
    std::vector<std::string> order;
    std::map<std::string, std::vector<Phase>> byName;
    for (const Sample &sample : program.samples) {
        for (const Phase &phase : sample.phases) {
            if (byName[phase.name].empty())
                order.push_back(phase.name);
            byName[phase.name].push_back(phase);
        }
    }
    std::printf("\n%s, medians:%s%11s %9s %9s %11s\n", program.label.c_str(),
                std::string(std::max<int>(1, 28 - int(program.label.size()) - 9), ' ').c_str(), "since fork",
                "step", "rss", "peak rss");
    std::printf("%-29s %11s %9s %9s %11s\n", "", "ms", "ms", "MiB", "MiB");
    double previous = 0;
    for (const std::string &name : order) {
        std::vector<double> at, resident, peak;
        for (const Phase &phase : byName[name]) {
            at.push_back(phase.milliseconds);
            resident.push_back(phase.residentMebibytes);
            peak.push_back(phase.peakMebibytes);
        }
        const double median = SampleStats::of(at).median;
        std::printf("  %-27s %11.1f %9.1f %9.1f %11.1f\n", name.c_str(), median, median - previous,
                    SampleStats::of(resident).median, SampleStats::of(peak).median);
        previous = median;
    }
}

// The machine's cores, and those this run may use when fewer (taskset, cgroups).
std::string coresNote()
{
    const unsigned all = std::thread::hardware_concurrency();
    cpu_set_t set;
    CPU_ZERO(&set);
    const int usable = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : int(all);
    std::string note = std::to_string(all) + " cores";
    if (usable > 0 && unsigned(usable) < all)
        note += ", " + std::to_string(usable) + " of them for this run";
    return note;
}

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const Options options = parseOptions(argc, argv);

    std::error_code ignored;
    const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    Program bare{"bare Qt window", (here / "labwork-startup-bare").string(), FrameSign::Marker, {}};
    Program labwork{"labwork", options.program, FrameSign::Damage, {}};
    Program probe{"labwork (probe)", (here / "labwork-startup-probe").string(), FrameSign::Marker, {}};
    for (const Program *program : {&bare, &labwork, &probe}) {
        if (!std::filesystem::exists(program->path)) {
            std::fprintf(stderr, "labwork-startup-benchmark: %s is missing (build the target benchmarks)\n",
                         program->path.c_str());
            return 1;
        }
    }

    std::optional<startup::XServer> xvfb;
    std::string platformNote;
    std::vector<std::string> environment;
    if (options.platform != PlatformChoice::Offscreen) {
        std::string why;
        using Kind = startup::XServer::Kind;
        if (options.server != ServerChoice::Xvfb)
            xvfb = startup::XServer::start(Kind::XorgDummy, options.firstDisplay, options.lastDisplay,
                                           options.serverCores, &why);
        if (!xvfb && options.server == ServerChoice::Xorg) {
            std::fprintf(stderr, "labwork-startup-benchmark: no Xorg: %s\n", why.c_str());
            return 1;
        }
        if (!xvfb) {
            const std::string xorgWhy = why;
            xvfb = startup::XServer::start(Kind::Xvfb, options.firstDisplay, options.lastDisplay,
                                           options.serverCores, &why);
            if (!xorgWhy.empty() && xvfb)
                why = "no Xorg: " + xorgWhy;
        }
        if (xvfb) {
            platformNote = "xcb on " + xvfb->description() + ", no window manager" +
                           (why.empty() ? "" : " (" + why + ")");
            environment = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + xvfb->display()};
        } else if (options.platform == PlatformChoice::Xcb) {
            std::fprintf(stderr, "labwork-startup-benchmark: no X server for xcb: %s\n", why.c_str());
            return 1;
        } else {
            platformNote = "offscreen (no X server: " + why + ")";
        }
    } else {
        platformNote = "offscreen (asked for)";
    }
    if (!xvfb)
        environment = {"QT_QPA_PLATFORM=offscreen"};
    // The program itself draws on an X server only; off it, its start-up function runs in the probe.
    // Both programs' first frames are then seen the same way: on the X server by the harness, or
    // from their own first-frame lines.
    if (options.probe || !xvfb)
        labwork = probe;
    else
        bare.sign = FrameSign::Damage;
    if (options.phases)
        environment.push_back("LABWORK_STARTUP_PHASES=1");

    std::printf("labwork start-up: %d runs of each program, alternating, after one warm-up run each\n",
                options.runs);
    std::string programCores;
    for (int core : options.programCores)
        programCores += (programCores.empty() ? "" : ",") + std::to_string(core);
    std::printf("platform: %s; %s%s%s\n", platformNote.c_str(), coresNote().c_str(),
                programCores.empty() ? "" : ("; the programs on core(s) " + programCores).c_str(),
                options.phases ? "; with phase lines, which cost a little time of their own" : "");
    std::printf("labwork: %s\n\n",
                labwork.sign == FrameSign::Damage
                    ? "the program itself; first frames as the X server reports them (DAMAGE)"
                    : "its start-up probe (the same start-up function, the display mode left alone); first "
                      "frames as the programs report them");
    std::fflush(stdout);

    for (int run = -1; run < options.runs; ++run) {
        for (Program *program : {&bare, &labwork}) {
            std::string error;
            std::optional<Sample> sample;
            try {
                sample = program->sign == FrameSign::Damage
                             ? runWatched(*program, environment, xvfb->display(), options, &error)
                             : runOnce(*program, environment, options, &error);
            } catch (const std::system_error &failure) {
                error = program->label + " could not be started: " + failure.what();
            }
            if (!sample) {
                std::fflush(stdout);
                std::fprintf(stderr, "labwork-startup-benchmark: %s\n", error.c_str());
                return 1;
            }
            if (run >= 0)
                program->samples.push_back(*sample);
            if (options.each)
                std::printf("run %d %s: process %d, first frame %.3f ms\n", run, program->label.c_str(),
                            int(sample->pid), sample->frameMilliseconds);
        }
    }

    std::printf("%-16s %41s   %29s   %19s\n", "", "time to first frame, ms", "peak memory (maxrss), MiB",
                "CPU (user+sys), ms");
    std::printf("%-16s %9s %11s %9s %9s   %9s %9s %9s   %9s %9s\n", "program", "median", "middle half",
                "min", "max", "median", "min", "max", "median", "min");
    SampleStats stats[2][3];
    int row = 0;
    for (const Program *program : {&bare, &labwork}) {
        stats[row][0] = SampleStats::of(column(*program, &Sample::frameMilliseconds));
        stats[row][1] = SampleStats::of(column(*program, &Sample::peakMebibytes));
        stats[row][2] = SampleStats::of(column(*program, &Sample::cpuMilliseconds));
        printRow(program->label.c_str(), stats[row][0], stats[row][1], stats[row][2]);
        ++row;
    }
    const double timeRatio = ratio(stats[1][0].median, stats[0][0].median);
    const double memoryRatio = ratio(stats[1][1].median, stats[0][1].median);
    std::printf("%-16s %9.2f %11s %9.2f %9s   %9.2f %9.2f %9s   %9.2f %9.2f\n", "labwork / bare", timeRatio,
                "", ratio(stats[1][0].min, stats[0][0].min), "", memoryRatio,
                ratio(stats[1][1].min, stats[0][1].min), "", ratio(stats[1][2].median, stats[0][2].median),
                ratio(stats[1][2].min, stats[0][2].min));
    printDeltaRow(stats[0], stats[1]);
    std::printf("\ngoals against the bare window: time within 1.25 times %s (%.2f), memory within 1.2 times %s "
                "(%.2f)\n",
                timeRatio <= 1.25 ? "met" : "missed", timeRatio, memoryRatio <= 1.2 ? "met" : "missed", memoryRatio);
    if (options.phases) {
        printPhases(bare);
        printPhases(labwork);
    }
    return 0;
}
