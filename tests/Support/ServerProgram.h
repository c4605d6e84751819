#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {

struct StartedServer {
    pid_t Child = 0;
    int Port = 0;
};

/// Starts the real backend program on a free loopback port, over that database (none: the settings' own) and with
/// the options given, and waits until it listens. Its log goes to `log` when one is given.
inline StartedServer StartServerProgram(const std::string& database, const std::vector<std::string>& options = {},
                                        const std::filesystem::path& log = {}) {
    // Made before the fork: the child of a process with threads may not allocate before it runs the program.
    std::vector<std::string> words{SERVER_PROGRAM, "--port", "0"};
    if (!database.empty()) {
        words.insert(words.end(), {"--database", database});
    }
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string logPath = log.string();
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        // A test that dies takes its server with it, and no server keeps the test's output open.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        if (!logPath.empty()) dup2(open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
        execv(SERVER_PROGRAM, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE* out = fdopen(pipeEnds[0], "r");
    int port = 0;
    EXPECT_EQ(fscanf(out, "lanternkeep-server listening on 127.0.0.1:%d", &port), 1);
    fclose(out);
    return {child, port};
}

}  // namespace Engine
