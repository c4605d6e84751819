#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Prelude.h"
#include "Support/ServerProgram.h"

namespace Entities {

/// The real backend program on a free loopback port, over a database in a scratch folder.
class BackendProcess {
public:
    BackendProcess() {
        _folder = std::filesystem::current_path() / ("backend-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        const Engine::StartedServer started = Engine::StartServerProgram(_folder / "server.db");
        _child = started.Child;
        setenv("no_proxy", "127.0.0.1", 1);
        Address = fmt::format("http://127.0.0.1:{}", started.Port);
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
