// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and peak memory of two programs, A and B, run alternately.
//
// Each run: the clock is read, the program is spawned (posix_spawn, a vfork
// and an exec), and the program writes the moment of its first painted frame
// to its standard output (first_frame.cpp), then quits. The start-up figure is
// that moment less the moment before the spawn; the exit figure is when
// wait4() returned; the peak memory is ru_maxrss of the child from wait4().
// The moments the program marked on its way ("mark-ns NAME NS" lines before
// the first frame's) are taken the same way, and their medians printed for
// both programs side by side: where the time to the first frame goes.
// The programs run on whatever display DISPLAY names.
//
// Usage: startup_bench [--runs N] [--warmup N] [--verbose] A B
// Prints the medians of both and the ratios A / B, and last the line
// "startup ratio R, memory ratio M".

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr int kTimeoutMs = 30000;

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Sample {
    double firstFrameMs = 0;  // spawn to first painted frame
    double exitMs = 0;        // spawn to the end of the process
    double cpuMs = 0;         // user and system time of the process
    long maxRssKb = 0;
    std::vector<std::pair<std::string, double>> marks;  // spawn to each mark, in order
};

// The "mark-ns NAME NS" lines of a program's output, as times since the spawn.
std::vector<std::pair<std::string, double>> marksIn(const std::string& text, long long start) {
    std::vector<std::pair<std::string, double>> marks;
    constexpr std::string_view kMark = "mark-ns ";
    for (std::size_t at = text.find(kMark); at != std::string::npos;
         at = text.find(kMark, at + 1)) {
        if (at != 0 && text[at - 1] != '\n') continue;
        const std::size_t name = at + kMark.size();
        const std::size_t space = text.find(' ', name);
        if (space == std::string::npos) break;
        const long long ns = std::atoll(text.c_str() + space + 1);
        marks.emplace_back(text.substr(name, space - name), static_cast<double>(ns - start) / 1e6);
    }
    return marks;
}

std::optional<Sample> runOnce(const std::string& program) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char> path(program.begin(), program.end());
    path.push_back('\0');
    char* argv[] = {path.data(), nullptr};

    pid_t pid = 0;
    const long long start = nowNs();
    const int rc = posix_spawn(&pid, path.data(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s: %s\n", program.c_str(),
                     std::strerror(rc));
        close(out[0]);
        return std::nullopt;
    }

    std::string text;
    long long frameNs = -1;
    bool timedOut = false;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, kTimeoutMs);
        if (ready == 0) {
            timedOut = true;
            break;
        }
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;  // the program closed its output: it has ended
        text.append(buf, static_cast<std::size_t>(n));
        const std::size_t at = text.find("first-frame-ns ");
        if (frameNs < 0 && at != std::string::npos && text.find('\n', at) != std::string::npos)
            frameNs = std::atoll(text.c_str() + at + 15);
    }
    close(out[0]);
    if (timedOut) kill(pid, SIGKILL);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const long long end = nowNs();

    if (timedOut || frameNs < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_bench: %s %s\n", program.c_str(),
                     timedOut      ? "painted nothing in time"
                     : frameNs < 0 ? "ended without a painted frame"
                                   : "did not exit cleanly");
        return std::nullopt;
    }
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return Sample{static_cast<double>(frameNs - start) / 1e6,
                  static_cast<double>(end - start) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime),
                  usage.ru_maxrss, marksIn(text, start)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
    std::vector<double> frame, exit, cpu, rss;
    std::vector<std::string> markNames;
    std::map<std::string, std::vector<double>> marks;
    void add(const Sample& s) {
        frame.push_back(s.firstFrameMs);
        exit.push_back(s.exitMs);
        cpu.push_back(s.cpuMs);
        rss.push_back(static_cast<double>(s.maxRssKb));
        for (const auto& [name, ms] : s.marks) {
            if (!marks.count(name)) markNames.push_back(name);
            marks[name].push_back(ms);
        }
    }
    // The median time from the spawn to a mark, or none where it was never passed.
    std::optional<double> at(const std::string& name) const {
        const auto found = marks.find(name);
        if (found == marks.end()) return std::nullopt;
        return median(found->second);
    }
};

// Each mark's median time from the spawn, and the step from the mark before,
// for both programs; the first frame last.
void printBreakdown(const Series& a, const Series& b) {
    std::vector<std::string> names = a.markNames;
    for (const std::string& name : b.markNames)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    if (names.empty()) return;
    // In the order A passed them, B's own among them where they fall.
    const auto when = [&](const std::string& name) {
        return a.at(name) ? *a.at(name) : *b.at(name);
    };
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& x, const std::string& y) { return when(x) < when(y); });
    std::printf(
        "  where the time goes (medians, ms from exec, and the step from the mark before):\n");
    std::printf("  %-12s %17s %17s   %s\n", "mark", "A", "B", "step A - step B");
    double lastA = 0, lastB = 0;
    const auto row = [&](const char* name, std::optional<double> atA, std::optional<double> atB) {
        const auto cell = [](std::optional<double> at, double last) {
            char text[32] = "       -         ";
            if (at) std::snprintf(text, sizeof text, "%7.2f (%+6.2f)", *at, *at - last);
            return std::string(text);
        };
        std::printf("  %-12s %17s %17s", name, cell(atA, lastA).c_str(), cell(atB, lastB).c_str());
        if (atA && atB) std::printf("   %+6.2f", (*atA - lastA) - (*atB - lastB));
        std::printf("\n");
        if (atA) lastA = *atA;
        if (atB) lastB = *atB;
    };
    for (const std::string& name : names) row(name.c_str(), a.at(name), b.at(name));
    row("first frame", median(a.frame), median(b.frame));
}

void usage() {
    std::fprintf(stderr, "usage: startup_bench [--runs N] [--warmup N] [--verbose] A B\n");
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 21;
    int warmup = 2;
    bool verbose = false;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--warmup" && i + 1 < argc) {
            warmup = std::atoi(argv[++i]);
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (!arg.empty() && arg.front() == '-') {
            usage();
            return 2;
        } else {
            programs.emplace_back(arg);
        }
    }
    if (programs.size() != 2 || runs < 1 || warmup < 0) {
        usage();
        return 2;
    }

    // The first runs fill the page cache and fontconfig's cache; they are not counted.
    for (int i = 0; i < warmup; ++i)
        for (const std::string& p : programs)
            if (!runOnce(p)) return 1;

    Series a, b;
    std::vector<double> pairRatios;  // A / B of the two runs of each round
    for (int i = 0; i < runs; ++i) {
        // A B, B A, A B, ...: neither program always runs right after the other.
        const bool aFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool isA = (k == 0) == aFirst;
            const auto s = runOnce(programs[isA ? 0 : 1]);
            if (!s) return 1;
            (isA ? a : b).add(*s);
            if (verbose)
                std::printf(
                    "run %2d %s first frame %7.2f ms, exit %7.2f, CPU %7.2f, RSS %6ld KiB\n", i + 1,
                    isA ? "A" : "B", s->firstFrameMs, s->exitMs, s->cpuMs, s->maxRssKb);
        }
        pairRatios.push_back(a.frame.back() / b.frame.back());
    }

    const double frameA = median(a.frame), frameB = median(b.frame);
    const double exitA = median(a.exit), exitB = median(b.exit);
    const double cpuA = median(a.cpu), cpuB = median(b.cpu);
    const double rssA = median(a.rss), rssB = median(b.rss);
    std::printf("A = %s\nB = %s\n", programs[0].c_str(), programs[1].c_str());
    std::printf("medians of %d runs each, alternated:\n", runs);
    std::printf("  exec to first painted frame  A %8.2f ms   B %8.2f ms   A/B %.3f\n", frameA,
                frameB, frameA / frameB);
    std::printf("  exec to process end          A %8.2f ms   B %8.2f ms   A/B %.3f\n", exitA, exitB,
                exitA / exitB);
    std::printf("  CPU time, user + system      A %8.2f ms   B %8.2f ms   A/B %.3f\n", cpuA, cpuB,
                cpuA / cpuB);
    std::printf("  peak RSS (ru_maxrss)         A %8.0f KiB  B %8.0f KiB  A/B %.3f\n", rssA, rssB,
                rssA / rssB);
    std::printf("  first frame, median of the %d paired ratios A/B: %.3f\n", runs,
                median(pairRatios));
    printBreakdown(a, b);
    std::printf("startup ratio %.2f, memory ratio %.2f\n", frameA / frameB, rssA / rssB);
    return 0;
}
