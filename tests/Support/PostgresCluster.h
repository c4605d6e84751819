#pragma once

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Engine {

/// A PostgreSQL server of the test program's own: a fresh cluster in a scratch folder, on a free loopback port with
/// a socket folder of its own, run as `nobody` when the tests run as root (the server refuses root), and stopped when
/// the program ends. Each test takes a fresh database of it. Starting one costs a second or two, so a program starts
/// one at most.
class PostgresCluster {
public:
    static constexpr const char* USER = "lanternkeep";
    static constexpr const char* INSTALL = "apt-get install postgresql (./run installs it)";

    /// The program's cluster, started at its first use. Throws, with the command that installs PostgreSQL's server
    /// where it is missing, so that a test on such a machine fails rather than skips.
    static PostgresCluster& Shared() {
        static PostgresCluster cluster;
        return cluster;
    }

    /// A new, empty database. Returns the URI that connects to it, password and all.
    std::string CreateDatabase(const std::string& name) {
        RunTool("createdb", {"--template=template0", "--encoding=UTF8", name});
        return Uri(name);
    }
    /// Drops a database, and ends whatever connections it still has.
    void DropDatabase(const std::string& name) { RunTool("dropdb", {"--if-exists", "--force", name}); }

    std::string Uri(const std::string& database) const {
        return "postgresql://" + std::string(USER) + ":" + _password + "@127.0.0.1:" + std::to_string(_port) + "/" +
               database;
    }
    const std::string& Password() const { return _password; }
    int Port() const { return _port; }

    ~PostgresCluster() {
        if (_server > 0) {
            kill(_server, SIGINT);  // a fast shutdown: open sessions are ended
            waitpid(_server, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

private:
    PostgresCluster() {
        _bin = FindBinaries();
        std::string folderTemplate = (std::filesystem::temp_directory_path() / "lanternkeep-pg-XXXXXX").string();
        if (!mkdtemp(folderTemplate.data())) {
            throw std::runtime_error("cannot make a scratch folder for PostgreSQL");
        }
        _folder = folderTemplate;
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody) {
                throw std::runtime_error("PostgreSQL refuses to run as root, and there is no user 'nobody'");
            }
            _uid = nobody->pw_uid;
            _gid = nobody->pw_gid;
            if (chown(_folder.c_str(), _uid, _gid) != 0) {
                throw std::runtime_error("cannot give the scratch folder to 'nobody'");
            }
        }
        _password = RandomHex();
        const std::filesystem::path passwordFile = _folder / "password";
        std::ofstream(passwordFile) << _password << "\n";
        if (_uid >= 0 && chown(passwordFile.c_str(), _uid, _gid) != 0) {
            throw std::runtime_error("cannot give the password file to 'nobody'");
        }
        Run(_bin / "initdb",
            {"--pgdata=" + (_folder / "data").string(), "--username=" + std::string(USER),
             "--pwfile=" + passwordFile.string(), "--auth=scram-sha-256", "--encoding=UTF8", "--no-locale", "--no-sync",
             "--no-instructions"},
            _folder / "initdb.log");
        std::filesystem::remove(passwordFile);
        // A port found free may be taken before the server binds it: then another one is tried.
        for (int attempt = 0; attempt < 5 && _server <= 0; ++attempt) {
            _port = FreePort();
            pid_t server =
                Start(_bin / "postgres",
                      {"-D", (_folder / "data").string(), "-p", std::to_string(_port), "-k", _folder.string(), "-c",
                       "listen_addresses=127.0.0.1", "-c", "fsync=off", "-c", "synchronous_commit=off", "-c",
                       "full_page_writes=off", "-c", "max_connections=100", "-c", "shared_buffers=16MB"},
                      _folder / "server.log");
            if (WaitUntilReady(server)) {
                _server = server;
            }
        }
        if (_server <= 0) {
            throw std::runtime_error("PostgreSQL did not start: " + ReadFile(_folder / "server.log"));
        }
    }

    static std::filesystem::path FindBinaries() {
        std::filesystem::path best;
        std::error_code error;
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
            const std::filesystem::path bin = version.path() / "bin";
            if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "postgres") &&
                (best.empty() || std::stoi(version.path().filename()) > std::stoi(best.parent_path().filename()))) {
                best = bin;
            }
        }
        if (best.empty()) {
            throw std::runtime_error("PostgreSQL's server is not installed: " + std::string(INSTALL));
        }
        return best;
    }

    static std::string RandomHex() {
        std::random_device random;
        std::string hex;
        for (int i = 0; i < 16; ++i) {
            char byte[3];
            std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(random() & 0xff));
            hex += byte;
        }
        return hex;
    }

    static int FreePort() {
        int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        close(listener);
        return ntohs(address.sin_port);
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// Starts a program as the cluster's user, its output to `log`. `environment` is added to the test's own.
    pid_t Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& log, const std::vector<std::string>& environment = {}) const {
        // Everything is made before the fork: the child of a process with threads may not allocate.
        std::vector<std::string> words{program.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables(environment);
        for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        const std::string logPath = log.string();
        const int uid = _uid, gid = _gid;

        const pid_t child = fork();
        if (child == 0) {
            int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            if (uid >= 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
            // Set after the change of user, which clears it: a test that dies takes its server with it.
            prctl(PR_SET_PDEATHSIG, SIGINT);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (child < 0) throw std::runtime_error("cannot start " + program.string());
        return child;
    }

    /// Runs a program to its end; throws with its output when it fails.
    void Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& log, const std::vector<std::string>& environment = {}) {
        const pid_t child = Start(program, arguments, log, environment);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error(program.filename().string() + " failed: " + ReadFile(log));
        }
    }

    /// A client tool of the same version, which signs in over the loopback port with the cluster's password.
    void RunTool(const std::string& tool, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--host=127.0.0.1", "--port=" + std::to_string(_port),
                                             "--username=" + std::string(USER), "--no-password"});
        const std::filesystem::path log = _folder / ("tool-" + std::to_string(_tools++) + ".log");
        Run(_bin / tool, arguments, log, {"PGPASSWORD=" + _password, "PGCONNECT_TIMEOUT=10"});
        std::filesystem::remove(log);
    }

    /// Whether the server took connections within 30 s; false when it stopped first (its port was taken).
    bool WaitUntilReady(pid_t server) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(server, nullptr, WNOHANG) == server) return false;
            // Asked through its own socket folder, so that no other cluster on the port can answer for it.
            const pid_t check = Start(_bin / "pg_isready",
                                      {"--host=" + _folder.string(), "--port=" + std::to_string(_port),
                                       "--username=" + std::string(USER), "--timeout=1"},
                                      "/dev/null");
            int status = 0;
            waitpid(check, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(server, SIGKILL);
        waitpid(server, nullptr, 0);
        return false;
    }

    std::filesystem::path _bin;
    std::filesystem::path _folder;
    std::string _password;
    int _port = 0;
    int _uid = -1;
    int _gid = -1;
    pid_t _server = 0;
    std::atomic<int> _tools = 0;
};

/// A fresh database of the program's cluster for one test, dropped after it.
class PostgresDatabase {
public:
    PostgresDatabase() : _name("test_" + std::to_string(getpid()) + "_" + std::to_string(_next++)) {
        Uri = PostgresCluster::Shared().CreateDatabase(_name);
    }
    ~PostgresDatabase() {
        try {
            PostgresCluster::Shared().DropDatabase(_name);
        } catch (const std::exception&) {
            // Left to go with the cluster's folder.
        }
    }
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    std::string Uri;

private:
    static inline std::atomic<int> _next = 0;
    std::string _name;
};

}  // namespace Engine
