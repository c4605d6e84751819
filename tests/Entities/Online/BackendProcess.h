#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Prelude.h"
#include "Support/PostgresCluster.h"
#include "Support/ServerProgram.h"

namespace Entities {

/// Where the backend keeps its state.
enum class BackendDatabase { Sqlite, Postgres };

inline std::string BackendDatabaseName(const testing::TestParamInfo<BackendDatabase>& info) {
    return info.param == BackendDatabase::Sqlite ? "Sqlite" : "Postgres";
}

/// The real backend program on a free loopback port, over a SQLite database in a scratch folder or a fresh database
/// of the test program's PostgreSQL.
class BackendProcess {
public:
    /// The options are added to the program's command line.
    explicit BackendProcess(BackendDatabase kind = BackendDatabase::Sqlite,
                            const std::vector<std::string>& options = {}) {
        _folder = std::filesystem::current_path() / ("backend-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        if (kind == BackendDatabase::Postgres) {
            _postgres.emplace();
            _database = _postgres->Uri;
        } else {
            _database = (_folder / "server.db").string();
        }
        const Engine::StartedServer started = Engine::StartServerProgram(_database, options);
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
        const std::string command =
            fmt::format("'{}' --database '{}' config set '{}' > /dev/null", SERVER_PROGRAM, _database, file.string());
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    /// Makes a service account with the operator's command; its key id and secret.
    std::pair<std::string, std::string> AddServiceAccount() {
        const std::string command = fmt::format("'{}' --database '{}' service-account add", SERVER_PROGRAM, _database);
        FILE* out = popen(command.c_str(), "r");
        char keyId[128] = {};
        char secret[128] = {};
        EXPECT_TRUE(out && fscanf(out, "key id: %127s\nsecret: %127s", keyId, secret) == 2);
        if (out) EXPECT_EQ(pclose(out), 0);
        return {keyId, secret};
    }

    std::string Address;

private:
    std::optional<Engine::PostgresDatabase> _postgres;
    std::string _database;
    std::filesystem::path _folder;
    pid_t _child = 0;
};

}  // namespace Entities
