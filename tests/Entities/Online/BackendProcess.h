#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Prelude.h"
#include "Support/ServerProgram.h"

namespace Entities {

/// The real backend program on a free loopback port, over a database in a scratch folder.
class BackendProcess {
public:
    /// The options are added to the program's command line.
    explicit BackendProcess(const std::vector<std::string>& options = {}) {
        _folder = std::filesystem::current_path() / ("backend-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        const Engine::StartedServer started = Engine::StartServerProgram(_folder / "server.db", options);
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

    /// Makes a service account with the operator's command; its key id and secret.
    std::pair<std::string, std::string> AddServiceAccount() {
        const std::string command =
            fmt::format("'{}' --database '{}' service-account add", SERVER_PROGRAM, (_folder / "server.db").string());
        FILE* out = popen(command.c_str(), "r");
        char keyId[128] = {};
        char secret[128] = {};
        EXPECT_TRUE(out && fscanf(out, "key id: %127s\nsecret: %127s", keyId, secret) == 2);
        if (out) EXPECT_EQ(pclose(out), 0);
        return {keyId, secret};
    }

    std::string Address;

private:
    std::filesystem::path _folder;
    pid_t _child = 0;
};

}  // namespace Entities
