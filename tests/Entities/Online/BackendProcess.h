#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Prelude.h"

namespace Entities {

/// The real backend program on a free loopback port, over a database in a scratch folder.
class BackendProcess {
public:
    BackendProcess() {
        _folder = std::filesystem::current_path() / ("backend-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        _child = fork();
        if (_child == 0) {
            // A test that dies takes its server with it, and no server keeps the test's output open.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            const std::string database = (_folder / "server.db").string();
            execl(SERVER_PROGRAM, SERVER_PROGRAM, "--port", "0", "--database", database.c_str(), nullptr);
            _exit(127);
        }
        close(pipeEnds[1]);
        FILE* out = fdopen(pipeEnds[0], "r");
        int port = 0;
        EXPECT_EQ(fscanf(out, "lanternkeep-server listening on 127.0.0.1:%d", &port), 1);
        fclose(out);
        setenv("no_proxy", "127.0.0.1", 1);
        Address = fmt::format("http://127.0.0.1:{}", port);
    }
    ~BackendProcess() { Stop(); }

    void Stop() {
        if (_child <= 0) return;
        kill(_child, SIGTERM);
        waitpid(_child, nullptr, 0);
        _child = 0;
        std::filesystem::remove_all(_folder);
    }

    /// Replaces the remote configuration document, as the live team does.
    void SetConfig(const std::string& json) {
        const std::filesystem::path file = _folder / "config.json";
        std::ofstream(file) << json;
        const std::string command = fmt::format("'{}' --database '{}' config set '{}' > /dev/null", SERVER_PROGRAM,
                                                (_folder / "server.db").string(), file.string());
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::string Address;

private:
    std::filesystem::path _folder;
    pid_t _child = 0;
};

}  // namespace Entities
