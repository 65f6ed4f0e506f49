// Cold start: from starting the program to its first frame of the "Interface" scene, headless,
// against a minimal SDL program that starts video, makes a window and a software renderer and
// presents once (bench/minimal/present_once.cpp). Each is a whole process, started in turn
// (A B A B ...) after one warm-up of each; min / median of the counted runs.
//
// Ours is timed until it prints "scene: Interface" (the headless run names each scene as it
// becomes active, after that scene's first frame has run), then it is stopped.
//
//   cold_start --magazine build-rel/magazine --minimal build-rel/present_once [--runs=5]

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Ratios.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program with its standard output on a pipe; the child's pid and the pipe's end.
bool spawn(const std::vector<std::string>& argv, pid_t& pid, int& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    out = fds[0];
    return true;
}

// Seconds until the program printed `line` (then it is stopped), or until it ended when `line`
// is empty; negative when it failed.
double timeRun(const std::vector<std::string>& argv, const std::string& line) {
    auto start = Clock::now();
    pid_t pid = 0;
    int out = -1;
    if (!spawn(argv, pid, out)) return -1;
    std::string buffer;
    double seconds = -1;
    char chunk[4096];
    for (;;) {
        ssize_t n = read(out, chunk, sizeof chunk);
        if (n <= 0) break;
        buffer.append(chunk, static_cast<std::size_t>(n));
        if (!line.empty() && buffer.find(line) != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            kill(pid, SIGKILL);
            break;
        }
    }
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    if (line.empty()) {
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    std::string magazine = "build-rel/magazine", minimal = "build-rel/present_once";
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--magazine" && i + 1 < argc) magazine = argv[++i];
        else if (a == "--minimal" && i + 1 < argc) minimal = argv[++i];
        else if (a.rfind("--runs=", 0) == 0) runs = std::max(1, std::stoi(a.substr(7)));
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char folder[] = "/tmp/magazine-cold-start-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::vector<std::string> ours = {magazine, "--headless", "--data-dir", folder, "--frames", "100000"};
    const std::vector<std::string> theirs = {minimal};
    std::vector<double> a, b;
    for (int i = 0; i <= runs; ++i) {
        // The first round warms the file cache and is not counted.
        double x = timeRun(ours, "scene: Interface");
        double y = timeRun(theirs, "");
        if (x < 0 || y < 0) {
            std::cerr << "cold start: " << (x < 0 ? magazine : minimal) << " did not run as expected" << std::endl;
            std::filesystem::remove_all(folder);
            return 1;
        }
        if (i > 0) a.push_back(x), b.push_back(y);
    }
    std::filesystem::remove_all(folder);
    auto sa = bench::Spread::of(a), sb = bench::Spread::of(b);
    double ratio = sa.min / sb.min;
    bench::printRow("cold start to the first \"Interface\" frame, headless / a minimal SDL program presenting once", sa.text(),
                    sb.text(), bench::number(ratio) + "×", "≤ 2×, ≤ 20 ms", ratio <= 2 && sa.min <= 0.020);
    return 0;
}
