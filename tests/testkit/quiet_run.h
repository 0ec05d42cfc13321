// Runs a host command with its output thrown away and waits for it: the
// baselines (cat, find) that the benchmarks measure beside the programs.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kiv::testkit {

// The program is looked up on PATH unless it holds a "/"; false when it fails
// to start or ends with another status than 0.
inline bool runQuietly(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// `cat` of the files, `namesARun` names to a run of it (1: one run a file).
inline bool catQuietly(const std::vector<std::filesystem::path>& files, std::size_t namesARun = 500) {
    for (std::size_t at = 0; at < files.size(); at += namesARun) {
        std::vector<std::string> args{"/bin/cat"};
        for (std::size_t i = at; i < std::min(files.size(), at + namesARun); ++i) args.push_back(files[i].string());
        if (!runQuietly(args)) return false;
    }
    return true;
}

}  // namespace kiv::testkit
