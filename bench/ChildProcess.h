#pragma once
// A benchmark's child process and its memory: runs a program, times it and reads its resident
// memory from its own address space as it exits (the kernel's high-water mark of a spawned child
// starts at its parent's, so wait4's figure would count the benchmark too), optionally sampling it
// while it runs.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// A process's resident memory, in KiB: its high-water mark (VmHWM), what is resident now, and
// that split in two. Its own pages are the anonymous pages of mappings backed by no file (heap,
// stacks, anonymous maps: what its code allocated). The libraries' pages are those of the
// program's and its libraries' files: their code and constant data as far as they were faulted in
// (the kernel maps a file's neighbouring pages around each fault, touched or not) and their data
// written at load (relocations).
struct Memory {
    long peakKiB = 0;
    long residentKiB = 0;
    long ownKiB = 0;
    long libraryKiB = 0;
};

struct ChildRun {
    double seconds = 0;
    Memory memory;  // as it exits
    int status = -1;
};

inline double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The high-water mark and the resident size only: cheap enough to sample often.
inline Memory residentSize(pid_t pid) {
    Memory m;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) m.peakKiB = std::stol(line.substr(6));
        if (line.starts_with("VmRSS:")) m.residentKiB = std::stol(line.substr(6));
    }
    return m;
}

// Every field; 0 for one the kernel does not give.
inline Memory residentMemory(pid_t pid) {
    Memory m = residentSize(pid);
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    bool fileBacked = false;
    for (std::string line; std::getline(smaps, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') < line.find(' ')) {
            // "start-end perms offset dev inode [path]": a path that is not "[heap]", "[stack]"...
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode, path;
            fields >> range >> perms >> offset >> dev >> inode >> path;
            fileBacked = !path.empty() && path[0] != '[';
        } else if (line.starts_with("Rss:") && fileBacked) {
            m.libraryKiB += std::stol(line.substr(4));
        } else if (line.starts_with("Anonymous:") && !fileBacked) {
            m.ownKiB += std::stol(line.substr(10));
        }
    }
    return m;
}

// Runs argv as a child and waits for it; its time, exit status and memory as it exits. Its
// standard output goes nowhere (a benchmark's own output is its rows). The child is traced only
// to stop it as it exits, while its address space still stands; every signal it receives is
// passed on. With `sample`, that is called with the child's id about every `every` seconds while
// it runs.
inline ChildRun runChild(const std::vector<std::string>& argv, const std::function<void(pid_t)>& sample = {},
                         double every = 1.0) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ChildRun r;
    const double start = secondsNow();
    pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        if (int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDOUT_FILENO);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);  // stopped after its exec
    if (WIFSTOPPED(status)) {
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
        ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        double nextSample = secondsNow() + every;
        for (;;) {
            pid_t got = ::waitpid(pid, &status, sample ? WNOHANG : 0);
            if (got == 0) {
                if (secondsNow() >= nextSample) {
                    sample(pid);
                    nextSample += every;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            if (got != pid || !WIFSTOPPED(status)) break;
            long signal = 0;
            if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
                r.memory = residentMemory(pid);
            else
                signal = WSTOPSIG(status);
            ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(signal));
        }
    }
    r.seconds = secondsNow() - start;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return r;
}

}  // namespace bench
