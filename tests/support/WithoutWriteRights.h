#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

// Runs fn in a child process that may read the test's files but not write
// them: as another user when the tests run as root (who may write anything),
// else after taking the write bits away. Returns what went wrong, if anything.
inline std::string WithoutWriteRights(const std::filesystem::path& dir, bool folderToo,
                                      const std::function<std::string()>& fn) {
    namespace fs = std::filesystem;
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec |
                             (folderToo ? fs::perms::none : fs::perms::others_write));
    if (geteuid() != 0) {
        for (const auto& entry : fs::directory_iterator(dir))
            fs::permissions(entry.path(),
                            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        if (folderToo) fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string problem;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) problem = "could not become nobody";
        if (problem.empty()) problem = fn();
        [[maybe_unused]] ssize_t written = write(pipeFds[1], problem.data(), problem.size());
        _exit(0);
    }
    close(pipeFds[1]);
    std::string problem;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    if (geteuid() != 0)
        for (const auto& entry : fs::directory_iterator(dir))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    if (!WIFEXITED(status)) return "the child did not finish: " + problem;
    return problem;
}
