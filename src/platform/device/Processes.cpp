/*
 * Starts programs either through the engine's replacement starter or through posix_spawn. open
 * goes through start too, so a replacement sees both kinds of call. A true result from spawn means
 * that the start was accepted, not that the program later succeeded.
 */
#include "platform/device/Processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern char** environ;

namespace platform {

namespace {

struct StarterState {
    Processes::Starter starter;
};

bool spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        Log::warning("Cannot start a program: no program named.");
        return false;
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the list by this null; the pointers before it borrow argv's
    // strings, which outlive the call.
    args.push_back(nullptr);
    // The child is not waited for: it is left to the system to reap.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    // A child inherits the caller's blocked signals; the empty mask, put in force by the flag
    // below, lets it receive them.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int rc = argv[0].find('/') == std::string::npos
                       ? posix_spawnp(&pid, argv[0].c_str(), nullptr, &attr, args.data(), environ)
                       : posix_spawn(&pid, argv[0].c_str(), nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        // posix_spawn returns the error number itself, so rc is used and not errno.
        Log::warning("Cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // Reaped beside the frame, so a short-lived opener does not stay a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool Processes::start(const std::vector<std::string>& argv) {
    auto& state = currentContext().get<StarterState>();
    if (state.starter) return state.starter(argv);
    return spawn(argv);
}

bool Processes::open(const std::string& urlOrPath) { return start({"xdg-open", urlOrPath}); }

void Processes::setStarter(Starter starter) { currentContext().get<StarterState>().starter = std::move(starter); }

}  // namespace platform
