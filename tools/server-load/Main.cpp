// The backend's load benchmark: starts the release server on a free loopback port over a scratch database, drives
// it with clients of its own and prints, side by side, what each load and each attack costs. Figures, not a test.

#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Json/Json.h"
#include "Engine/Math/Math.h"

namespace {

using Clock = std::chrono::steady_clock;
using Engine::Json;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The latencies of one run, in milliseconds, and how many calls failed.
struct Sample {
    // Only successful calls are kept here, so failures affect neither the percentiles nor the
    // rate.
    std::vector<double> Latencies;
    int Failures = 0;
    // Wall time of the whole run. Zero means that no rate applies, and PrintRow then shows a dash.
    double Seconds = 0;

    // Sorts the latencies in place, so it cannot be const and the order of the calls is lost.
    double Percentile(double fraction) {
        if (Latencies.empty()) return 0;
        std::sort(Latencies.begin(), Latencies.end());
        // The index is the fraction of the count, cut to a whole number and held to the last
        // element. With 200 latencies, 0.5 reads index 100 and 0.99 reads 198, while 1.0 would
        // give 200, one past the end, and is held to 199, the maximum.
        size_t at = std::min(Latencies.size() - 1, Engine::Math::TruncateTo<size_t>(fraction * Latencies.size()));
        return Latencies[at];
    }
    double PerSecond() const { return Seconds > 0 ? Latencies.size() / Seconds : 0; }
    // Merges the latencies and failures but leaves Seconds alone: threads that ran side by side
    // share one span of time, which the caller sets.
    void Add(Sample& other) {
        Latencies.insert(Latencies.end(), other.Latencies.begin(), other.Latencies.end());
        Failures += other.Failures;
    }
};

/// A blocking client connection that speaks just enough HTTP/1.1 for the benchmark.
class Connection {
public:
    explicit Connection(int port, int timeoutMs = 5000) : _port(port), _timeoutMs(timeoutMs) {}
    ~Connection() { Close(); }

    bool Open() {
        // Drops any earlier socket and its unread bytes, so opening twice leaks no descriptor.
        Close();
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<uint16_t>(_port)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
        int on = 1;
        // Sends small requests at once; otherwise Nagle's algorithm could hold them back and the
        // delay would show up as server latency.
        setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Closed with a reset, so that a run of new connections leaves no port waiting.
        linger reset{1, 0};
        setsockopt(_fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us. The
        // limit holds for each single send or receive, not for a call as a whole.
        timeval timeout{_timeoutMs / 1000, (_timeoutMs % 1000) * 1000};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            Close();
            return false;
        }
        return true;
    }
    void Close() {
        if (_fd >= 0) close(_fd);
        _fd = -1;
        // Half an answer from the old connection must not be read as the start of the next one's.
        _input.clear();
    }
    bool IsOpen() const { return _fd >= 0; }
    bool Send(std::string_view bytes) {
        // The kernel may take only part of the bytes, so the rest is offered again until nothing
        // is left.
        while (!bytes.empty()) {
            // Without MSG_NOSIGNAL, writing to a connection that the server has closed would raise
            // SIGPIPE and end the whole benchmark; here it is just a failed send.
            ssize_t sent = send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }

    /// One call; the status, or 0 when it failed. The connection stays open when the server keeps it.
    int Call(const std::string& request, std::string* body = nullptr) {
        // Opens the connection when needed, so a call after a failure or a close starts afresh by
        // itself, and the time of connecting then counts in that call's latency.
        if (!IsOpen() && !Open()) return 0;
        if (!Send(request)) return Close(), 0;
        while (true) {
            // Looks at the buffer before receiving, and loops until a whole answer is there,
            // because one answer may arrive in several pieces.
            size_t headEnd = _input.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                size_t lengthAt = _input.find("Content-Length: ");
                // The header's name and the space after it are 16 characters. A match beyond the
                // head belongs to the body and is ignored; with no such header, the length is
                // taken as 0. The spelling has to match exactly.
                size_t length = lengthAt < headEnd ? std::stoul(_input.substr(lengthAt + 16)) : 0;
                // Four bytes are for the blank line that ends the head. With the head ending at
                // 100 and a length of 20, the answer is whole once 124 bytes are there.
                if (_input.size() >= headEnd + 4 + length) {
                    // "HTTP/1.1 " takes nine characters, so the three digits of the status start
                    // at index 9.
                    int status = std::stoi(_input.substr(9, 3));
                    if (body) *body = _input.substr(headEnd + 4, length);
                    // Has to be read before the erase below, which removes the head. Closing here
                    // makes the next call open a new connection instead of failing on a dead one.
                    bool closing = _input.substr(0, headEnd).find("Connection: close") != std::string::npos;
                    _input.erase(0, headEnd + 4 + length);
                    if (closing) Close();
                    return status;
                }
            }
            char bytes[65536];
            ssize_t got = recv(_fd, bytes, sizeof bytes, 0);
            // Zero means that the server closed the connection, and a negative result an error or
            // the timeout; either way the call counts as failed, with status 0.
            if (got <= 0) return Close(), 0;
            _input.append(bytes, static_cast<size_t>(got));
        }
    }

private:
    int _port;
    int _timeoutMs;
    int _fd = -1;
    std::string _input;
};

// Builds the whole request as one string, so that a call sends it in one go. A POST with an empty
// body still states a length of 0, while a GET without a body states none.
std::string Request(const std::string& method, const std::string& path, const std::string& body = "",
                    const std::string& token = "") {
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
    if (!body.empty() || method == "POST") {
        request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    }
    return request + "\r\n" + body;
}

/// The server under test, on a CPU of its own when one is given.
class ServerProcess {
public:
    /// `options` go to the server as they stand.
    ServerProcess(const std::string& program, const std::filesystem::path& folder, int cpu,
                  const std::vector<std::string>& options) {
        // Port 0 lets the system choose a free port, which the server then reports on its first
        // line of output.
        std::vector<std::string> words = {program, "--port", "0", "--database", (folder / "server.db").string()};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        // The pointers are taken only after all words are in place, since a vector that grows
        // would move the strings and leave them dangling. They are also collected before the fork,
        // so the child has nothing to allocate.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
        _child = fork();
        if (_child == 0) {
            // Has the kernel stop the server if the benchmark dies without running destructors.
            // Linux ties this to the thread that forked, so a server must be created on a thread
            // that outlives its use.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (cpu >= 0) {
                cpu_set_t set;
                CPU_ZERO(&set);
                CPU_SET(cpu, &set);
                // The affinity survives execv, so setting it in the child pins the server and
                // leaves the benchmark's own threads free.
                sched_setaffinity(0, sizeof set, &set);
            }
            dup2(pipeEnds[1], STDOUT_FILENO);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            close(pipeEnds[0]);
            execv(program.c_str(), argv.data());
            // Reached only if execv failed. _exit leaves without flushing the output buffers
            // copied from the parent, which would otherwise be printed twice.
            _exit(127);
        }
        // As long as the parent held this end, the pipe would never report its end, and the read
        // below would hang if the server died before it printed its port.
        close(pipeEnds[1]);
        FILE* out = fdopen(pipeEnds[0], "r");
        // Blocks until the server has announced itself, so once the constructor returns the port
        // is known. The text has to match the server's line word for word.
        if (fscanf(out, "lanternkeep-server listening on 127.0.0.1:%d", &_port) != 1) {
            throw std::runtime_error("the server did not start");
        }
        fclose(out);
    }
    ~ServerProcess() {
        kill(_child, SIGTERM);
        // Waits for the exit and not just the signal: SeedBoard copies the database files right
        // after this, when nothing writes to them any more.
        waitpid(_child, nullptr, 0);
    }
    int Port() const { return _port; }
    /// Resident memory in megabytes.
    double ResidentMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(_child) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            // The kernel gives the figure in kB, as in "VmRSS:   20480 kB", which becomes 20. The
            // parse skips the leading blanks and stops at the unit. If the line is missing, the
            // result is 0.
            if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
        }
        return 0;
    }

private:
    pid_t _child = 0;
    int _port = 0;
};

struct Player {
    std::string Id;
    std::string Token;
};

// Creates a new anonymous player on a connection of its own. It throws instead of counting a
// failure, since the loads that follow cannot run without an id and a token.
Player SignIn(int port) {
    Connection connection(port);
    std::string body;
    if (connection.Call(Request("POST", "/v1/auth/anonymous", "{}"), &body) != 200) {
        throw std::runtime_error("sign-in failed");
    }
    Json answer = Json::Parse(body);
    return {answer["playerId"].AsString(), answer["sessionToken"].AsString()};
}

/// The four items that every game save rewrites, about 5.3 KB together.
std::string SaveBody(int round) {
    // The round goes into every item, so consecutive saves carry different contents: round 0 fills
    // the log with 'a', round 1 with 'b', and round 26 starts again at 'a' but with other numbers
    // elsewhere.
    std::string wallet = R"({"$type": "Wallet", "Gold": )" + std::to_string(round) + R"(, "Gems": 12})";
    std::string progress = "[";
    for (int i = 0; i < 120; ++i) progress += (i ? "," : "") + std::to_string(round + i * 7);
    progress += "]";
    std::string stats = R"({"log": ")" + std::string(4200, 'a' + round % 26) + R"("})";
    return R"({"items": {"Wallet": )" + wallet + R"(, "Progress": )" + progress + R"(, "Stats": )" + stats +
           R"(, "Stage": ")" + std::to_string(round % 100) + R"("}})";
}

/// Runs `clients` threads for `seconds`, each repeating `call` (given its client's index and a connection).
template <typename Call>
Sample Drive(int clients, double seconds, Call call) {
    // Sized before the threads start and never resized while they run, so each thread can write to
    // its own element without a lock.
    std::vector<Sample> samples(static_cast<size_t>(clients));
    std::atomic<bool> running = true;
    std::vector<std::thread> threads;
    auto start = Clock::now();
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
            // The flag is read only between calls, so a call under way is always finished and
            // counted. Each client counts its own rounds from 0.
            for (int round = 0; running; ++round) {
                auto begin = Clock::now();
                if (call(client, round)) {
                    samples[static_cast<size_t>(client)].Latencies.push_back(Milliseconds(Clock::now() - begin));
                } else {
                    ++samples[static_cast<size_t>(client)].Failures;
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    running = false;
    for (std::thread& thread : threads) thread.join();
    Sample all;
    for (Sample& sample : samples) all.Add(sample);
    // Measured after the joins, so the time of the last calls, which may end after the requested
    // seconds, is part of the rate.
    all.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return all;
}

/// Commits a second of single-row writes of a save's size, as a store would with nothing else to do.
double SingleCommitFloor(const std::filesystem::path& folder, double seconds) {
    sqlite3* db = nullptr;
    sqlite3_open((folder / "floor.db").c_str(), &db);
    // With synchronous=FULL in WAL mode each commit is synced to the disk, which is the cost being
    // measured. The table has to exist before the statement is prepared; a second measurement in
    // the same folder finds it already there.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                 "CREATE TABLE IF NOT EXISTS items (k INTEGER PRIMARY KEY, v TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO items (k, v) VALUES (?, ?)", -1, &write, nullptr);
    std::string value = SaveBody(0);
    int commits = 0;
    auto start = Clock::now();
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        // Cycles through 64 keys, so after the first 64 commits rows are replaced and the table
        // stops growing, however long the run.
        sqlite3_bind_int(write, 1, commits % 64);
        // SQLITE_STATIC makes SQLite read the string where it stands, so the value must outlive
        // the statement's use.
        sqlite3_bind_text(write, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        // No transaction is open, so each step commits by itself; the reset after it lets the
        // statement be bound and run again.
        sqlite3_step(write);
        sqlite3_reset(write);
        ++commits;
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_finalize(write);
    sqlite3_close(db);
    return commits / elapsed;
}

// Takes the sample by value, since reading percentiles sorts it and the caller's copy should stay
// as it is. The widths here have to match those in PrintHeading.
void PrintRow(const std::string& what, Sample sample, const std::string& after = "") {
    std::string rate = sample.Seconds > 0 ? fmt::format("{:.0f}", sample.PerSecond()) : "-";
    fmt::print("{:<48} {:>8} {:>8.3f} {:>8.3f} {:>8.3f} {:>6}  {}\n", what, rate, sample.Percentile(0.5),
               sample.Percentile(0.99), sample.Percentile(1.0), sample.Failures, after);
}

void PrintHeading(const std::string& what, const std::string& after = "") {
    fmt::print("{:<48} {:>8} {:>8} {:>8} {:>8} {:>6}  {}\n", what, "calls/s", "p50 ms", "p99 ms", "max ms", "failed",
               after);
}

/// The server's memory before and after, in megabytes.
std::string Memory(double before, double after) {
    return fmt::format("{:.1f} > {:.1f}", before, after);
}

/// Connections that each sent half a request line and nothing more.
std::vector<std::unique_ptr<Connection>> OpenStalled(int port, int count) {
    std::vector<std::unique_ptr<Connection>> stalled;
    for (int i = 0; i < count; ++i) {
        auto connection = std::make_unique<Connection>(port);
        // The blank line that would end the head is never sent, so the request stays incomplete.
        // Connections that fail to open are left out, so the result may be shorter than asked for;
        // the caller prints its real size.
        if (connection->Open() && connection->Send("GET /v1/health HTTP/1.1\r\n")) {
            stalled.push_back(std::move(connection));
        }
    }
    return stalled;
}

/// 64 clients connect at the same moment, each with one call on a new connection.
Sample Burst(int port, int clients, int rounds) {
    Sample all;
    for (int round = 0; round < rounds; ++round) {
        std::vector<Sample> samples(static_cast<size_t>(clients));
        // Releases the threads only when all have arrived, so the connections start together and
        // not in the order in which the threads were created. The count must equal the number of
        // threads, or they would wait for ever.
        std::barrier start(clients);
        std::vector<std::thread> threads;
        for (int client = 0; client < clients; ++client) {
            threads.emplace_back([&, client] {
                Connection connection(port, 3000);
                start.arrive_and_wait();
                auto begin = Clock::now();
                // The connection is still closed here, so the call opens it and the latency
                // includes connecting.
                if (connection.Call(Request("GET", "/v1/health")) == 200) {
                    samples[static_cast<size_t>(client)].Latencies.push_back(Milliseconds(Clock::now() - begin));
                } else {
                    ++samples[static_cast<size_t>(client)].Failures;
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (Sample& sample : samples) all.Add(sample);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return all;
}

/// Sends a chunked body of `megabytes` to a call that needs no sign-in; whether it was refused with 413.
int ChunkedFlood(int port, int megabytes) {
    Connection connection(port);
    if (!connection.Open()) return 0;
    connection.Send("POST /v1/auth/anonymous HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n");
    // A chunk is its size in hexadecimal, the data and a line end: 1 << 20 is written as 100000
    // and followed by 1048576 spaces. It is built once and sent over and over, so the flood costs
    // the client little memory.
    std::string chunk = fmt::format("{:x}\r\n{}\r\n", 1 << 20, std::string(1 << 20, ' '));
    for (int i = 0; i < megabytes && connection.Send(chunk); ++i) {
    }
    // Sends the empty chunk that ends the body and reads the answer. The result is the HTTP
    // status, or 0 when sending fails or no answer comes.
    return connection.Call("0\r\n\r\n");
}

/// One save of the player's four items; whether it was taken.
bool Save(Connection& connection, const Player& player, int round) {
    return connection.Call(Request("POST", "/v1/players/" + player.Id + "/items", SaveBody(round), player.Token)) ==
           200;
}

/// 8 savers, kept alive, and beside them one client repeating `read`: the reader's sample, then the savers'.
std::pair<Sample, Sample> BesideSavers(int port, const std::vector<Player>& players, double seconds, int timeoutMs,
                                       const std::function<std::string(int round)>& read) {
    std::vector<std::unique_ptr<Connection>> connections;
    // Connections 0 to 7 belong to the savers and number 8 to the reader, so no two threads share
    // one. The list of players must hold at least eight.
    for (int i = 0; i < 9; ++i) connections.push_back(std::make_unique<Connection>(port, timeoutMs));
    Sample reads;
    std::thread reader(
        [&] { reads = Drive(1, seconds, [&](int, int round) { return connections[8]->Call(read(round)) == 200; }); });
    Sample saves = Drive(8, seconds, [&](int client, int round) {
        return Save(*connections[static_cast<size_t>(client)], players[static_cast<size_t>(client)], round);
    });
    // The reader's sample is written on the other thread, so it may be read only after this join.
    reader.join();
    return {reads, saves};
}

/// Signs in `count` players through the real calls, each with a score, over a database in memory, and leaves that
/// database in `folder`, so that a large board costs no commits on the disk.
void SeedBoard(const std::string& program, const std::filesystem::path& folder, int count,
               const std::vector<std::string>& options) {
    auto memory = std::filesystem::path("/dev/shm") / ("server-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(memory);
    {
        // The inner block sets the order: its end stops the seeding server and waits for it, and
        // only then are the database files copied.
        ServerProcess seeder(program, memory, -1, options);
        std::atomic<int> next = 0;
        std::atomic<int> refused = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 64; ++t) {
            threads.emplace_back([&] {
                Connection connection(seeder.Port());
                // The threads draw numbers from one shared counter, so each index below the count
                // is handled once, whichever thread is free. A refused sign-in is counted and
                // skipped, not tried again, which leaves the board smaller.
                for (int i = next++; i < count; i = next++) {
                    std::string body;
                    if (connection.Call(Request("POST", "/v1/auth/anonymous", "{}"), &body) != 200) {
                        ++refused;
                        continue;
                    }
                    Json answer = Json::Parse(body);
                    // Scatters the scores over 1 to 100000: index 0 gets 1, index 1 gets 7920 and
                    // index 13 gets 2948. As 7919 shares no factor with 100000, the first 100000
                    // scores all differ. The 64-bit product cannot overflow for a large board.
                    std::string score = std::to_string(1 + (static_cast<int64_t>(i) * 7919) % 100000);
                    if (connection.Call(Request("POST", "/v1/leaderboards/highest-stage/scores",
                                                R"({"score": )" + score + "}", answer["sessionToken"].AsString())) !=
                        200) {
                        ++refused;
                    }
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        if (refused > 0) fmt::print("{} of the board's sign-ins or scores were refused\n", refused.load());
    }
    // Takes every file in the folder, so anything the server left beside its database goes along
    // with it.
    for (const auto& file : std::filesystem::directory_iterator(memory)) {
        std::filesystem::copy_file(file.path(), folder / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove_all(memory);
}

double FileMegabytes(const std::filesystem::path& file) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    // A missing file counts as 0 instead of throwing, which suits a write-ahead log that may not
    // exist.
    return error ? 0 : size / 1048576.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = "build/release/lanternkeep-server";
    double seconds = 3;
    int cpu = -1;
    int slow = 1000;
    int board = 10000;
    int walSaves = 20000;
    CLI::App app{"server-load: the backend's throughput, latency and cost of attacks, against the disk's floor"};
    app.add_option("--server", program, "The server program")->capture_default_str();
    app.add_option("--seconds", seconds, "How long each load runs")->capture_default_str();
    app.add_option("--cpu", cpu, "The CPU the server runs on; -1 leaves it free")->capture_default_str();
    app.add_option("--slow", slow, "Slow connections held open during the health calls")->capture_default_str();
    app.add_option("--board", board, "Players on the leaderboard whose pages are read")->capture_default_str();
    app.add_option("--wal-saves", walSaves, "Saves after which the write-ahead log is measured")->capture_default_str();
    // Every client of the benchmark comes from one address, which the limit on new players would soon stop.
    std::vector<std::string> options = {"--auth-per-minute", "0"};
    app.add_option("--server-options", options, "Options for the server; give none for older builds")
        ->expected(0, -1)
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    // Flushes after each line, so rows appear as they are measured even when the output goes to a
    // pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    // The process id keeps runs that go on at the same time out of each other's folders.
    auto folder = std::filesystem::temp_directory_path() / ("server-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto seeding = Clock::now();
    // Must be done before the measured server starts, because that server opens the database
    // copied here.
    SeedBoard(program, folder, board, options);
    fmt::print("a board of {} players made in {:.0f} s\n", board,
               std::chrono::duration<double>(Clock::now() - seeding).count());
    ServerProcess server(program, folder, cpu, options);
    int port = server.Port();
    fmt::print("server {} on CPU {}, scratch database in {}\n\n", program, cpu, folder.string());

    // The disk's speed moves several-fold within one run, so each load of saves is set against a floor measured
    // beside it: half a load's length just before and half just after.
    const auto againstFloor = [&](const std::function<Sample()>& load) {
        const double before = SingleCommitFloor(folder, seconds / 2);
        const Sample sample = load();
        // With seconds at 3, the floor is measured for 1.5 s on each side of the load. Floors of
        // 700 and 900 average to 800, and a load of 2000 saves a second is then shown as 2.50 x
        // 800.
        const double floor = (before + SingleCommitFloor(folder, seconds / 2)) / 2;
        return std::pair{sample, fmt::format("{:>5.2f} x {:>6.0f}", sample.PerSecond() / floor, floor)};
    };
    const std::string FLOOR_HEADING = "x the floor (commits/s) beside it";
    fmt::print("the floor: SQLite single commits (WAL, synchronous=FULL, 5.3 KB rows) on the same disk\n\n");

    std::vector<Player> players;
    // One player for each client of the largest load, so no two clients save to the same player.
    // The later loads use the first eight again.
    for (int i = 0; i < 64; ++i) players.push_back(SignIn(port));
    PrintHeading("load", FLOOR_HEADING);
    for (bool keptAlive : {false, true}) {
        for (int clients : {1, 8, 64}) {
            std::vector<std::unique_ptr<Connection>> connections;
            for (int i = 0; i < clients; ++i) connections.push_back(std::make_unique<Connection>(port));
            const auto [sample, ratio] = againstFloor([&] {
                return Drive(clients, seconds, [&](int client, int round) {
                    Connection& connection = *connections[static_cast<size_t>(client)];
                    const Player& player = players[static_cast<size_t>(client)];
                    bool saved = Save(connection, player, round);
                    // Closing inside the timed call makes the next save connect anew, so the "new
                    // each" rows include the cost of connecting.
                    if (!keptAlive) connection.Close();
                    return saved;
                });
            });
            PrintRow(fmt::format("saves, {} connection{}, {}", clients, clients > 1 ? "s" : "",
                                 keptAlive ? "kept alive" : "new each"),
                     sample, ratio);
        }
    }

    {
        Connection caller(port);
        PrintRow("health, 1 connection, kept alive",
                 Drive(1, seconds, [&](int, int) { return caller.Call(Request("GET", "/v1/health")) == 200; }));
    }
    {
        Connection reader(port);
        PrintRow("config reads alone, kept alive",
                 Drive(1, seconds, [&](int, int) { return reader.Call(Request("GET", "/v1/config")) == 200; }));
        Sample reads;
        const auto [saves, ratio] = againstFloor([&] {
            auto [configReads, savers] =
                BesideSavers(port, players, seconds, 5000, [](int) { return Request("GET", "/v1/config"); });
            // againstFloor hands back only the sample it sets against the floor, here the savers',
            // so the reader's leaves through this captured variable.
            reads = configReads;
            return savers;
        });
        PrintRow("config reads beside 8 savers, kept alive", reads);
        PrintRow("  the 8 savers beside them, kept alive", saves, ratio);
    }

    fmt::print("\n");
    PrintHeading("attack", "server RSS MB before > after");
    {
        double before = server.ResidentMegabytes();
        Sample burst = Burst(port, 64, 20);
        // The pauses between the rounds would distort a rate, so the row shows a dash in its
        // place.
        burst.Seconds = 0;
        PrintRow("64 new connections at once (x20), health", burst, Memory(before, server.ResidentMegabytes()));
    }
    {
        double before = server.ResidentMegabytes();
        // These have to stay alive to the end of the block: both the health calls and the second
        // memory reading are taken while they are open.
        auto stalled = OpenStalled(port, slow);
        Connection client(port);
        Sample health = Drive(1, seconds, [&](int, int) {
            bool ok = client.Call(Request("GET", "/v1/health")) == 200;
            client.Close();
            return ok;
        });
        PrintRow(fmt::format("health, new each, {} slow connections open", stalled.size()), health,
                 Memory(before, server.ResidentMegabytes()));
    }
    {
        double before = server.ResidentMegabytes();
        auto begin = Clock::now();
        int status = ChunkedFlood(port, 400);
        fmt::print("{:<48} answered {} after {:.0f} ms; {}\n", "chunked body of 400 MB, no sign-in", status,
                   Milliseconds(Clock::now() - begin), Memory(before, server.ResidentMegabytes()));
    }
    {
        // The first length is negative; the second fits an unsigned 64-bit number but not a signed
        // one. The body is two bytes in both cases, so neither length matches it. A printed status
        // of 0 means that the server closed the connection or stayed silent for 12 seconds.
        for (const char* length : {"-1", "12345678901234567890"}) {
            Connection liar(port, 12000);
            auto begin = Clock::now();
            int status =
                liar.Call(std::string("POST /v1/auth/anonymous HTTP/1.1\r\nContent-Length: ") + length + "\r\n\r\n{}");
            fmt::print("{:<48} answered {} after {:.1f} ms\n", fmt::format("Content-Length: {}", length), status,
                       Milliseconds(Clock::now() - begin));
        }
    }
    fmt::print("\n");
    PrintHeading("leaderboard", FLOOR_HEADING);
    {
        auto page = [&](int round) {
            // Jumps about the board instead of reading it in order: with 10000 players, rounds 0,
            // 1 and 2 read from 0, 5729 and 1558. The modulus of 9900 keeps a page of 100 within
            // the board, and the lower bound of 1 avoids dividing by zero on boards of 100 or
            // fewer. The 64-bit product matters after some twenty thousand rounds.
            int offset = static_cast<int>((static_cast<int64_t>(round) * 104729) % std::max(1, board - 100));
            return Request("GET",
                           "/v1/leaderboards/highest-stage/scores?offset=" + std::to_string(offset) + "&limit=100", "",
                           players[0].Token);
        };
        Connection alone(port, 60000);
        PrintRow(fmt::format("leaderboard pages of 100 at any offset of {}", board),
                 Drive(1, seconds, [&](int, int round) { return alone.Call(page(round)) == 200; }));
        Sample pages;
        const auto [saves, ratio] = againstFloor([&] {
            auto [read, savers] = BesideSavers(port, players, seconds, 60000, page);
            pages = read;
            return savers;
        });
        PrintRow("  the same pages beside 8 savers", pages);
        PrintRow("  the 8 savers beside them, kept alive", saves, ratio);
    }

    {
        auto begin = Clock::now();
        std::atomic<int> next = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                Connection connection(port);
                const Player& player = players[static_cast<size_t>(t)];
                // The shared counter splits the saves among the threads, and its value serves as
                // the round, so the contents keep changing.
                for (int i = next++; i < walSaves; i = next++) {
                    Save(connection, player, i);
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        // The sizes are read while the server still runs, because SQLite normally folds the log
        // into the database and deletes it when the last connection closes.
        fmt::print("\nafter {} saves in {:.0f} s: the database {:.1f} MB, its write-ahead log {:.1f} MB\n", walSaves,
                   std::chrono::duration<double>(Clock::now() - begin).count(), FileMegabytes(folder / "server.db"),
                   FileMegabytes(folder / "server.db-wal"));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
