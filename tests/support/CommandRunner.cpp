/*
 * Starts a program with its three standard streams on pipes, feeds it the input while collecting
 * both outputs, and then waits for it to end. Writing and reading share one poll loop, because
 * finishing one before starting the other could leave both processes waiting on a full pipe. The
 * display-less variant only builds a longer argument list and goes through the same path.
 */
#include "support/CommandRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace platform::testing {
namespace {

// Owns both ends. A closed end is marked -1, so closing twice is harmless and the poll loop can
// tell which ends are still open.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() {
        // Close-on-exec keeps these descriptors out of the child; the copies made by dup2 do not
        // inherit the flag and stay open as 0, 1 and 2.
        if (pipe2(fd, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
};

}  // namespace

CommandResult runCommand(const std::vector<std::string>& argv, std::string_view input) {
    if (argv.empty()) throw std::invalid_argument("runCommand needs a program");
    // A closed reader must give EPIPE here, not end the test program.
    std::signal(SIGPIPE, SIG_IGN);

    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);

    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    CommandResult result;
    if (rc != 0) {
        result.err = "could not start " + argv[0];
        return result;
    }
    // The child holds its own copies now. If the parent kept the write ends of the outputs, its
    // reads would never see end of file and the loop would not finish.
    in.closeEnd(0);
    out.closeEnd(1);
    err.closeEnd(1);

    std::size_t written = 0;
    if (input.empty())
        in.closeEnd(1);
    else
        fcntl(in.fd[1], F_SETFL, O_NONBLOCK);

    char buf[65536];
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        pollfd fds[3];
        int n = 0;
        if (in.fd[1] >= 0) fds[n++] = {in.fd[1], POLLOUT, 0};
        if (out.fd[0] >= 0) fds[n++] = {out.fd[0], POLLIN, 0};
        if (err.fd[0] >= 0) fds[n++] = {err.fd[0], POLLIN, 0};
        if (poll(fds, static_cast<nfds_t>(n), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < n; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == in.fd[1]) {
                const ssize_t w = ::write(in.fd[1], input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<std::size_t>(w);
                // A child that stopped reading gives an error such as EPIPE; the rest of the input
                // counts as written, so the pipe is closed and the outputs are still collected.
                if (w < 0 && errno != EAGAIN && errno != EINTR) written = input.size();
                if (written >= input.size()) in.closeEnd(1);
            } else {
                const bool isOut = fds[i].fd == out.fd[0];
                const ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
                if (r > 0)
                    (isOut ? result.out : result.err).append(buf, static_cast<std::size_t>(r));
                else if (r == 0 || (errno != EINTR && errno != EAGAIN))
                    (isOut ? out : err).closeEnd(0);
            }
        }
    }
    in.closeEnd(1);

    int status = 0;
    // Waits again when a signal interrupts the call; the status is only filled in once it
    // succeeds.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool commandAvailable(std::string_view argv0) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (true) {
        const auto colon = rest.find(':');
        // Without a further colon the position is npos and substr takes all that is left, so
        // "/usr/bin:/bin" is tried as "/usr/bin" and then "/bin".
        const std::filesystem::path dir(std::string(rest.substr(0, colon)));
        if (::access((dir / std::string(argv0)).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

CommandResult runWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& env) {
    std::vector<std::string> argv{"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
    // The assignments must stand before the program: env takes the first operand without an equals
    // sign as the command to run.
    argv.insert(argv.end(), env.begin(), env.end());
    argv.push_back(program);
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv);
}

}  // namespace platform::testing
