#pragma once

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

/// Starts the real backend program on a free loopback port, over that database, and waits until it listens. The
/// options are added to its command line.
inline StartedServer StartServerProgram(const std::filesystem::path& database,
                                        const std::vector<std::string>& options = {}) {
    // Made before the fork: the child of a process with threads may not allocate before it runs the program.
    const std::string databaseArgument = database.string();
    std::vector<const char*> arguments = {SERVER_PROGRAM, "--port", "0", "--database", databaseArgument.c_str()};
    for (const std::string& option : options) arguments.push_back(option.c_str());
    arguments.push_back(nullptr);
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        // A test that dies takes its server with it, and no server keeps the test's output open.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        execv(SERVER_PROGRAM, const_cast<char* const*>(arguments.data()));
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
