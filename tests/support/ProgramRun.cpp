#include "support/ProgramRun.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sp::test {

namespace {

// This process's environment with `extra` set over it.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> all = extra;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || x.starts_with(name);
        if (!replaced) all.push_back(std::move(entry));
    }
    return all;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

ProgramRun ProgramRun::Of(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    ProgramRun run;
    if (args.empty()) return run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        run.output = std::string("cannot make a pipe: ") + std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::vector<std::string> argStrings = args, envStrings = Environment(environment);
    std::vector<char*> argv = Pointers(argStrings), envp = Pointers(envStrings);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        run.output = "cannot start " + args[0] + ": " + std::strerror(rc);
        return run;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        run.output.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    pid_t waited;
    do
        waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

ProgramRun ProgramRun::HeadlessGame(const std::vector<std::string>& args,
                                    const std::vector<std::string>& environment) {
    std::vector<std::string> all{(BuildDir() / "src/app/scratchpot").string(), "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    return Of(all, environment);
}

std::filesystem::path BuildDir() {
    return SCRATCHPOT_BINARY_DIR;
}

} // namespace sp::test
