#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <barrier>
#include <csignal>
#include <fstream>

#include "Server/HttpServer.h"
#include "Server/ServerFixture.h"

namespace Server {
namespace {

using Engine::Json;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

/// A connection that sends exactly the bytes it is given, as no well-behaved client would.
class RawConnection {
public:
    /// A `receiveBuffer` of a few kilobytes keeps the system from taking in much of an answer the test never reads.
    explicit RawConnection(int port, int receiveBuffer = 0) {
        if (receiveBuffer > 0) setsockopt(_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<uint16_t>(port)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { close(_fd); }
    RawConnection(const RawConnection&) = delete;

    bool Connected() const { return _connected; }
    bool Send(std::string_view bytes) {
        return send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }

    /// The next whole answer (status line to the end of its body), or empty when none comes within the wait.
    std::string Read(milliseconds wait = milliseconds(3000)) {
        auto deadline = steady_clock::now() + wait;
        while (true) {
            size_t headEnd = _input.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                size_t lengthAt = _input.find("Content-Length: ");
                size_t length = lengthAt < headEnd ? std::stoul(_input.substr(lengthAt + 16)) : 0;
                if (_input.size() >= headEnd + 4 + length) {
                    std::string answer = _input.substr(0, headEnd + 4 + length);
                    _input.erase(0, answer.size());
                    return answer;
                }
            }
            if (!WaitForInput(deadline)) return {};
        }
    }

    /// Whether the server closed the connection within the wait.
    bool Closed(milliseconds wait) {
        auto deadline = steady_clock::now() + wait;
        while (WaitForInput(deadline)) {
        }
        return _closed;
    }

private:
    bool WaitForInput(steady_clock::time_point deadline) {
        auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        pollfd waiting{_fd, POLLIN, 0};
        if (_closed || left <= 0 || poll(&waiting, 1, static_cast<int>(left)) <= 0) return false;
        char bytes[65536];
        ssize_t got = recv(_fd, bytes, sizeof bytes, 0);
        if (got <= 0) {
            _closed = true;
            return false;
        }
        _input.append(bytes, static_cast<size_t>(got));
        return true;
    }

    int _fd = socket(AF_INET, SOCK_STREAM, 0);
    bool _connected = false;
    bool _closed = false;
    std::string _input;
};

int StatusOf(const std::string& answer) {
    return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
}

std::string BodyOf(const std::string& answer) {
    size_t at = answer.find("\r\n\r\n");
    return at == std::string::npos ? "" : answer.substr(at + 4);
}

std::string Chunked(std::string_view body) {
    return fmt::format("{:x}\r\n{}\r\n", body.size(), body);
}

TEST_F(ServerTest, KeptAliveConnectionsServeRequestAfterRequestAndInARow) {
    RawConnection connection(Port());
    const std::string health = "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(connection.Send(health));
        std::string answer = connection.Read();
        EXPECT_EQ(StatusOf(answer), 200) << i;
        EXPECT_NE(answer.find("Connection: keep-alive"), std::string::npos);
        EXPECT_EQ(Json::Parse(BodyOf(answer))["ok"], Json(true));
    }
    // Three requests in one write, the middle one with a body: answered in order on the same connection.
    std::string body = R"({"createAccount": false})";
    ASSERT_TRUE(connection.Send(health + "POST /v1/auth/anonymous HTTP/1.1\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body + "GET /v1/nothing HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(connection.Read()), 200);
    EXPECT_EQ(StatusOf(connection.Read()), 404) << "no session to resume";
    EXPECT_EQ(StatusOf(connection.Read()), 404) << "no such call";

    // A client that waits for a go-ahead before its body gets one, and then its answer.
    ASSERT_TRUE(connection.Send("POST /v1/auth/anonymous HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n"));
    EXPECT_TRUE(connection.Read().starts_with("HTTP/1.1 100 Continue\r\n\r\n"));
    ASSERT_TRUE(connection.Send(body));
    EXPECT_EQ(StatusOf(connection.Read()), 404);

    ASSERT_TRUE(connection.Send("GET /v1/health HTTP/1.1\r\nConnection: close\r\n\r\n"));
    EXPECT_NE(connection.Read().find("Connection: close"), std::string::npos);
    EXPECT_TRUE(connection.Closed(milliseconds(1000)));

    RawConnection old(Port());
    ASSERT_TRUE(old.Send("GET /v1/health HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(StatusOf(old.Read()), 200);
    EXPECT_TRUE(old.Closed(milliseconds(1000))) << "HTTP/1.0 closes unless asked otherwise";
}

// A path that is served, asked with a method it does not take, is 405 and says which it takes; an unknown path is 404.
TEST_F(ServerTest, AKnownPathAskedWithAnotherMethodIsRefused405) {
    Session player = SignIn();
    struct Case {
        std::string Request;
        int Status;
        const char* Allow;
    } cases[] = {
        {"GET /v1/auth/anonymous HTTP/1.1\r\n\r\n", 405, "Allow: POST\r\n"},
        {"DELETE /v1/health HTTP/1.1\r\n\r\n", 405, "Allow: GET\r\n"},
        {"POST /v1/players/" + player.PlayerId + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405,
         "Allow: GET, DELETE\r\n"},
        {"GET /v1/nothing HTTP/1.1\r\n\r\n", 404, nullptr},
    };
    RawConnection connection(Port());
    for (const Case& test : cases) {
        ASSERT_TRUE(connection.Send(test.Request));
        std::string answer = connection.Read();
        EXPECT_EQ(StatusOf(answer), test.Status) << test.Request;
        if (test.Allow) EXPECT_NE(answer.find(test.Allow), std::string::npos) << answer;
        EXPECT_EQ(Json::Parse(BodyOf(answer))["error"]["kind"], Json(test.Status == 405 ? "HttpError" : "NotFound"));
    }
}

// An answer on a kept-alive connection leaves at once, not after the client's delayed acknowledgement (40 ms a
// call when it went out in two writes with Nagle's delay on).
TEST_F(ServerTest, KeptAliveAnswersAreNotHeldBack) {
    RawConnection connection(Port());
    auto start = steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(connection.Send("GET /v1/health HTTP/1.1\r\n\r\n"));
        ASSERT_EQ(StatusOf(connection.Read()), 200);
    }
    EXPECT_LT(steady_clock::now() - start, milliseconds(300)) << "20 calls";
}

// 64 players arriving at the same moment all get in at once: none waits for a dropped connection to be retried.
TEST_F(ServerTest, ABurstOfNewConnectionsIsTakenAtOnce) {
    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    std::barrier start(64);
    for (int i = 0; i < 64; ++i) {
        clients.emplace_back([&] {
            start.arrive_and_wait();
            auto begin = steady_clock::now();
            RawConnection connection(Port());
            if (connection.Send("GET /v1/health HTTP/1.1\r\n\r\n") &&
                StatusOf(connection.Read(milliseconds(900))) == 200 &&
                steady_clock::now() - begin < milliseconds(900)) {
                ++answered;
            }
        });
    }
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(answered.load(), 64) << "a connection dropped from the backlog is retried after a second";
}

// Many more stalled clients than workers: none of them holds a worker, so another client is served at once.
TEST_F(ServerTest, StalledClientsDoNotHoldTheWorkers) {
    std::vector<std::unique_ptr<RawConnection>> stalled;
    const std::string halves[] = {
        "GET /v1/health HTTP/1.1\r\n",
        "POST /v1/auth/anonymous HTTP/1.1\r\nContent-Length: 10\r\n\r\n{}",
        "POST /v1/auth/anonymous HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n",
        "",
    };
    for (int i = 0; i < 64; ++i) {
        stalled.push_back(std::make_unique<RawConnection>(Port()));
        ASSERT_TRUE(stalled.back()->Connected());
        if (!halves[i % 4].empty()) {
            ASSERT_TRUE(stalled.back()->Send(halves[i % 4]));
        }
    }
    std::this_thread::sleep_for(milliseconds(100));
    for (int i = 0; i < 3; ++i) {
        RawConnection client(Port());
        auto start = steady_clock::now();
        ASSERT_TRUE(client.Send("GET /v1/health HTTP/1.1\r\n\r\n"));
        EXPECT_EQ(StatusOf(client.Read(milliseconds(2000))), 200);
        EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
    }
    EXPECT_EQ(SignIn().Token.size(), 64u);
    EXPECT_FALSE(stalled[0]->Closed(milliseconds(10))) << "a slow client is let be until it goes quiet";
}

// A request whose length cannot be believed is answered at once, without waiting for a body that never comes.
TEST_F(ServerTest, UnbelievableLengthsAreRefusedAtOnce) {
    struct Case {
        const char* What;
        std::string Request;
        int Status;
        const char* Kind;
    } cases[] = {
        {"a negative length", "Content-Length: -1\r\n\r\n{}", 400, "HttpError"},
        {"a 20-digit length", "Content-Length: 12345678901234567890\r\n\r\n{}", 400, "HttpError"},
        {"a length with a sign", "Content-Length: +2\r\n\r\n{}", 400, "HttpError"},
        {"two lengths that differ", "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400, "HttpError"},
        {"a length beside chunks", "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n{}", 400, "HttpError"},
        {"a length over the cap", "Content-Length: 999999999\r\n\r\n{}", 413, "BodyTooLarge"},
        {"an unknown coding", "Transfer-Encoding: gzip\r\n\r\n{}", 501, "HttpError"},
        {"a bad chunk size", "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n", 400, "HttpError"},
        {"a folded header", "Content-Length: 2\r\n  x\r\n\r\n{}", 400, "HttpError"},
        {"a folded header that could be joined", "X: a\r\n b\r\nContent-Length: 2\r\n\r\n{}", 400, "HttpError"},
        {"a coding before the chunks", "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 501, "HttpError"},
        {"a bare line feed in a header", "X: a\nContent-Length: 2\r\n\r\n{}", 400, "HttpError"},
        {"a control character in a header", "X: a\x01\r\n\r\n{}", 400, "HttpError"},
    };
    for (const Case& test : cases) {
        RawConnection connection(Port());
        auto start = steady_clock::now();
        ASSERT_TRUE(connection.Send("POST /v1/auth/anonymous HTTP/1.1\r\n" + test.Request));
        std::string answer = connection.Read(milliseconds(2000));
        EXPECT_LT(steady_clock::now() - start, milliseconds(1000)) << test.What;
        EXPECT_EQ(StatusOf(answer), test.Status) << test.What;
        Json body = Json::Parse(BodyOf(answer).empty() ? "{}" : BodyOf(answer));
        EXPECT_EQ(body["error"]["kind"], Json(test.Kind)) << test.What;
        EXPECT_TRUE(connection.Closed(milliseconds(3000))) << test.What << ": nothing after it can be read";
    }
    RawConnection huge(Port());
    ASSERT_TRUE(huge.Send("GET /v1/health HTTP/1.1\r\nX: " + std::string(20000, 'x') + "\r\n\r\n"));
    EXPECT_EQ(StatusOf(huge.Read()), 431) << "headers over their cap";
    // The cap is on the head as a whole, also when it comes in parts that are each below it.
    const std::string line = "GET /v1/health HTTP/1.1\r\n";
    std::string headers;
    for (int i = 0; headers.size() < 10000; ++i) headers += fmt::format("X-{}: {}\r\n", i, std::string(40, 'x'));
    RawConnection parts(Port());
    ASSERT_TRUE(parts.Send(line + headers));
    std::this_thread::sleep_for(milliseconds(50));
    ASSERT_TRUE(parts.Send(headers + "\r\n"));
    EXPECT_EQ(StatusOf(parts.Read()), 431) << "headers over their cap in two parts";
}

TEST_F(ServerTest, ChunkedBodiesAreReadAndBoundedByTheCap) {
    Session player = SignIn();
    std::string head = "POST " + Items(player) + " HTTP/1.1\r\nAuthorization: Bearer " + player.Token +
                       "\r\nTransfer-Encoding: chunked\r\n\r\n";
    RawConnection saver(Port());
    ASSERT_TRUE(
        saver.Send(head + Chunked(R"({"items": {"Wal)") + Chunked(R"(let": 7}})") + "0\r\nX-Trailer: 1\r\n\r\n"));
    EXPECT_EQ(StatusOf(saver.Read()), 200);
    EXPECT_EQ(AllValues(player)["Wallet"], Json(7));

    // 200 items of 2 KB each fit the item cap, but together they pass the body cap (256 KB here).
    RawConnection big(Port());
    ASSERT_TRUE(big.Send(head + Chunked(R"({"items": {)")));
    std::string answer;
    for (int i = 0; i < 200 && answer.empty(); ++i) {
        big.Send(Chunked(fmt::format(R"({}"k{}": "{}")", i ? "," : "", i, std::string(2000, 'x'))));
        answer = big.Read(milliseconds(1));
    }
    if (answer.empty()) answer = big.Read();
    EXPECT_EQ(StatusOf(answer), 413);
    EXPECT_EQ(Json::Parse(BodyOf(answer))["error"]["kind"], Json("BodyTooLarge"));
    EXPECT_EQ(AllValues(player).Members().size(), 1u) << "nothing of it was stored";
}

// Slow bodies together may hold 64 times the body cap (16 MB here); past that the one that grows is refused, while
// the others, and a request that comes whole, are served.
TEST_F(ServerTest, SlowBodiesTogetherAreBoundedAndOthersAreServed) {
    const std::string head = "POST /v1/auth/signout HTTP/1.1\r\nContent-Length: 250000\r\n\r\n";
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 100; ++i) {
        slow.push_back(std::make_unique<RawConnection>(Port()));
        slow.back()->Send(head + std::string(200000, ' '));
    }
    RawConnection other(Port());
    ASSERT_TRUE(other.Send("GET /v1/health HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(other.Read()), 200);
    EXPECT_EQ(SignIn().Token.size(), 64u);
    // Each body is either refused or, once whole, answered (401: a sign-out needs a session).
    int refused = 0;
    int served = 0;
    for (auto& connection : slow) {
        connection->Send(std::string(50000, ' '));
        int status = StatusOf(connection->Read());
        refused += status == 503;
        served += status == 401;
    }
    EXPECT_GT(refused, 0);
    EXPECT_LE(refused, 30) << "about 80 bodies of 200 KB fit";
    EXPECT_EQ(served + refused, 100);
}

// The transport alone, with short limits: a connection that goes quiet is let go, and a request that trickles in
// for longer than a request may take is refused, though each byte came in time.
TEST(HttpServer, LetsGoOfQuietConnectionsAndRequestsThatTakeTooLong) {
    HttpServer http(HttpLimits{.Workers = 1, .QuietSeconds = 1, .RequestSeconds = 2});
    http.Get("/x", [](const HttpRequest&, HttpResponse& response) { response.SetContent("{}", "x"); });
    int port = http.Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { http.Listen(); });

    RawConnection quiet(port);
    ASSERT_TRUE(quiet.Send("GET /x HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(quiet.Read()), 200);
    EXPECT_FALSE(quiet.Closed(milliseconds(500)));
    EXPECT_TRUE(quiet.Closed(milliseconds(1500))) << "kept alive, but quiet for a second";

    RawConnection trickle(port);
    std::string answer;
    for (const char c : std::string("GET /x HTTP/1.1\r\nX: ") + std::string(40, 'x')) {
        if (!trickle.Send(std::string(1, c)) || !(answer = trickle.Read(milliseconds(100))).empty()) break;
    }
    EXPECT_EQ(StatusOf(answer), 408);
    http.Stop();
    serving.join();
}

/// The transport alone, served on a thread of its own on a free loopback port until the test ends.
struct ServingTransport {
    explicit ServingTransport(HttpServer& http) : Http(http), Port(http.Bind("127.0.0.1", 0)) {}
    ~ServingTransport() {
        Http.Stop();
        Serving.join();
    }
    HttpServer& Http;
    int Port;
    std::thread Serving{[this] { Http.Listen(); }};
};

// A path is decoded for the handlers, except for a control character, which stays escaped; the log takes it as it
// came.
TEST(HttpServer, KeepsControlCharactersEscapedInPaths) {
    HttpServer http(HttpLimits{.Workers = 1});
    std::vector<std::string> paths;
    std::vector<std::string> rawPaths;
    std::mutex logged;
    http.SetLogger([&](const HttpRequest& request, const HttpResponse&) {
        std::lock_guard lock(logged);
        paths.push_back(request.Path);
        rawPaths.push_back(request.RawPath);
    });
    {
        ServingTransport serving(http);
        RawConnection client(serving.Port);
        ASSERT_TRUE(client.Send("GET /a%41%0A200%20b HTTP/1.1\r\n\r\nGET /c%7F HTTP/1.1\r\n\r\n"));
        EXPECT_EQ(StatusOf(client.Read()), 404);
        EXPECT_EQ(StatusOf(client.Read()), 404);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/aA%0A200 b", "/c%7F"}));
    EXPECT_EQ(rawPaths, (std::vector<std::string>{"/a%41%0A200%20b", "/c%7F"})) << "what the log shows";
}

// Whatever a handler throws, its call is answered 500 and the server serves on.
TEST(HttpServer, AnswersWhatAHandlerThrows500AndServesOn) {
    HttpServer http(HttpLimits{.Workers = 1});
    http.Get("/text", [](const HttpRequest&, HttpResponse&) { throw std::runtime_error("no"); });
    http.Get("/number", [](const HttpRequest&, HttpResponse&) { throw 7; });
    http.Get("/x", [](const HttpRequest&, HttpResponse& response) { response.SetContent("{}", "x"); });
    ServingTransport serving(http);
    RawConnection client(serving.Port);
    ASSERT_TRUE(client.Send("GET /text HTTP/1.1\r\n\r\nGET /number HTTP/1.1\r\n\r\nGET /x HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(client.Read()), 500);
    EXPECT_EQ(StatusOf(client.Read()), 500);
    EXPECT_EQ(StatusOf(client.Read()), 200);
}

/// The resident memory of a process in kilobytes.
long ResidentKilobytes(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return -1;
}

/// The real program, with a limit on the size of the files it writes and the user it runs as. Its log goes to
/// "server.log" beside the database.
struct Program {
    pid_t Child = 0;
    int Port = 0;
    std::string Log;

    /// With `logReaderGone`, the log goes into a pipe that nobody reads any more.
    static Program Start(const std::filesystem::path& database, std::vector<std::string> options = {},
                         rlim_t fileSizeLimit = RLIM_INFINITY, uid_t user = 0, bool logReaderGone = false) {
        std::vector<std::string> arguments = {SERVER_PROGRAM, "--port", "0", "--database", database.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::string log = (database.parent_path() / "server.log").string();
        int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        int logPipe[2];
        EXPECT_EQ(pipe(logPipe), 0);
        if (logReaderGone) {
            close(logPipe[0]);
            dup2(logPipe[1], logFile);
        }
        close(logPipe[1]);
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(pipeEnds[1], STDOUT_FILENO);
            dup2(logFile, STDERR_FILENO);
            close(pipeEnds[0]);
            rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            if (user != 0 && (setgid(user) != 0 || setuid(user) != 0)) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        close(logFile);
        Program program{child, 0, log};
        FILE* out = fdopen(pipeEnds[0], "r");
        if (fscanf(out, "lanternkeep-server listening on 127.0.0.1:%d", &program.Port) != 1) program.Port = 0;
        fclose(out);
        return program;
    }

    std::string LogText() const {
        std::ifstream in(Log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    /// How it ended: its exit status, or 128 and the signal that killed it.
    int Stop() {
        kill(Child, SIGTERM);
        int status = 0;
        waitpid(Child, &status, 0);
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }
};

// 40 MB of chunks to a call that needs no sign-in: refused at the cap, and the server's memory stays as it was.
TEST(ServerProgram, AChunkedFloodIsRefusedAtTheCapWithFlatMemory) {
    auto folder = ScratchFolder();
    Program server = Program::Start(folder / "server.db");
    ASSERT_GT(server.Port, 0) << server.LogText();
    long before = ResidentKilobytes(server.Child);
    RawConnection flood(server.Port);
    ASSERT_TRUE(flood.Send("POST /v1/auth/anonymous HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = Chunked(std::string(1 << 20, ' '));
    std::string answer;
    for (int i = 0; i < 40 && answer.empty() && flood.Send(chunk); ++i) {
        answer = flood.Read(milliseconds(1));
    }
    if (answer.empty()) answer = flood.Read();
    EXPECT_EQ(StatusOf(answer), 413);
    long after = ResidentKilobytes(server.Child);
    EXPECT_LT(after - before, 8 << 10) << "kilobytes grown: " << after - before;
    EXPECT_EQ(server.Stop(), 0);
    std::filesystem::remove_all(folder);
}

// Every error that the parser can raise, and a trailer past what it can hold, is refused, and the server serves
// on: none of it may end the program. A trailer field of 64 KB once made the parser throw out of the event loop.
TEST(ServerProgram, NoRequestEndsTheServerOrForgesALogLine) {
    auto folder = ScratchFolder();
    Program server = Program::Start(folder / "server.db");
    ASSERT_GT(server.Port, 0) << server.LogText();
    const std::string chunked = "POST /v1/auth/anonymous HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n";
    std::string manyTrailers;
    for (int i = 0; manyTrailers.size() < 20000; ++i)
        manyTrailers += fmt::format("X-{}: {}\r\n", i, std::string(40, 'x'));
    struct Case {
        const char* What;
        std::string Request;
        int Status;
    } cases[] = {
        {"a bare CR in a header", "GET /v1/health HTTP/1.1\r\nX: a\rb\r\n\r\n", 400},
        {"a method that is no token", "G(T /v1/health HTTP/1.1\r\n\r\n", 400},
        {"no target", "GET  HTTP/1.1\r\n\r\n", 400},
        {"another version", "GET /v1/health HTTP/1.2\r\n\r\n", 505},
        {"a request line ended by a bare LF", "GET /v1/health HTTP/1.1\nHost: x\n\n", 400},
        {"a field name that is no token", "GET /v1/health HTTP/1.1\r\nX Y: a\r\n\r\n", 400},
        {"a Connection that is no list", "GET /v1/health HTTP/1.1\r\nConnection: a b\r\n\r\n", 400},
        {"a length that is no number", "POST /v1/auth/anonymous HTTP/1.1\r\nContent-Length: 1x\r\n\r\n{}", 400},
        {"chunked twice",
         "POST /v1/auth/anonymous HTTP/1.1\r\nTransfer-Encoding: chunked\r\n"
         "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         400},
        {"a chunk size that is no number", chunked + "zz\r\n{}\r\n", 400},
        {"a chunk extension without a name", chunked + "2;\r\n{}\r\n0\r\n\r\n", 400},
        {"headers over their cap", "GET /v1/health HTTP/1.1\r\nX: " + std::string(20000, 'x') + "\r\n\r\n", 431},
        {"a chunk over the body's cap", chunked + "200000\r\n", 413},
        {"a chunk extension of 20 KB", chunked + "2;" + std::string(20000, 'a') + "\r\n{}\r\n0\r\n\r\n", 431},
        {"a trailer field of 64 KB", chunked + "0\r\nX: " + std::string(65534, 'x') + "\r\n\r\n", 431},
        {"a trailer field name of 70 KB", chunked + "0\r\n" + std::string(70000, 'x') + ": 1\r\n\r\n", 431},
        {"a trailer of small fields over 16 KB", chunked + "0\r\n" + manyTrailers + "\r\n", 431},
    };
    for (const Case& test : cases) {
        RawConnection connection(server.Port);
        ASSERT_TRUE(connection.Send(test.Request)) << test.What;
        EXPECT_EQ(StatusOf(connection.Read()), test.Status) << test.What;
        RawConnection next(server.Port);
        ASSERT_TRUE(next.Send("GET /v1/health HTTP/1.1\r\n\r\n")) << test.What;
        ASSERT_EQ(StatusOf(next.Read()), 200) << test.What << ": the server ended\n" << server.LogText();
    }
    // A trailer within the bound is read, and the request served.
    RawConnection small(server.Port);
    ASSERT_TRUE(small.Send(chunked + "0\r\nX: " + std::string(1000, 'x') + "\r\n\r\n"));
    EXPECT_EQ(StatusOf(small.Read()), 200);
    // The log shows a path as it came: decoded, a path could print what reads as a line of its own.
    RawConnection forger(server.Port);
    ASSERT_TRUE(forger.Send("GET /v1/x%20200%20GET%20/v1/y HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(forger.Read()), 404);
    EXPECT_EQ(server.Stop(), 0);
    std::string log = server.LogText();
    EXPECT_NE(log.find("GET /v1/x%20200%20GET%20/v1/y 404\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("GET /v1/x 200"), std::string::npos) << log;
    std::filesystem::remove_all(folder);
}

// Clients that ask for a player's every item and never read the answer: the server holds a bounded share of such
// answers and refuses the rest, and every other client is answered meanwhile. Each answer here is 15 MB; 20 of them
// held whole took 300 MB.
TEST(ServerProgram, AnswersThatNobodyReadsAreBounded) {
    auto folder = ScratchFolder();
    // Every call of the player is served at once, so that only the bound on answers keeps the memory.
    Program server =
        Program::Start(folder / "server.db", {"--max-waiting-answer-bytes", "33554432", "--threads-per-player", "64"});
    ASSERT_GT(server.Port, 0) << server.LogText();
    HttpClient client("127.0.0.1", server.Port);
    auto signIn = client.Post("/v1/auth/anonymous", "{}");
    ASSERT_TRUE(signIn && signIn->Status == 200);
    Json session = Json::Parse(signIn->Body);
    const std::string path = "/v1/players/" + session["playerId"].AsString() + "/items";
    const std::string token = session["sessionToken"].AsString();
    HttpHeaders headers{{"Authorization", "Bearer " + token}};
    for (int save = 0; save < 20; ++save) {
        std::string body = R"({"items": {)";
        for (int i = 0; i < 3; ++i) {
            body += fmt::format(R"({}"k{}-{}": "{}")", i ? "," : "", save, i, std::string(250'000, 'a' + i));
        }
        auto saved = client.Post(path, headers, body + "}}");
        ASSERT_TRUE(saved && saved->Status == 200) << save;
    }
    [[maybe_unused]] const long before = ResidentKilobytes(server.Child);

    const std::string load =
        "POST " + path + "/load HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\nContent-Length: 2\r\n\r\n{}";
    std::vector<std::unique_ptr<RawConnection>> readers;
    for (int i = 0; i < 20; ++i) {
        readers.push_back(std::make_unique<RawConnection>(server.Port, 4096));
        ASSERT_TRUE(readers.back()->Send(load + load));  // the second is not read while the first waits
    }
    for (int i = 0; i < 3; ++i) {
        auto start = steady_clock::now();
        auto health = client.Get("/v1/health");
        EXPECT_TRUE(health && health->Status == 200) << i;
        auto signedIn = client.Post("/v1/auth/anonymous", "{}");
        EXPECT_TRUE(signedIn && signedIn->Status == 200) << i;
        auto saved = client.Post(path, headers, R"({"items": {"Wallet": 7}})");
        EXPECT_TRUE(saved && saved->Status == 200) << i;
        EXPECT_LT(steady_clock::now() - start, milliseconds(3000)) << i;
        std::this_thread::sleep_for(milliseconds(500));
    }
#if !__has_feature(address_sanitizer)
    // What the server holds once the answers have been built: while a worker builds one it takes its room for a
    // moment, whether the answer is then kept or refused, and on a busy machine several build at once. Answers held
    // whole for readers that never read stay held, until the readers' quiet time (10 s) closes them. The address
    // sanitizer's allocator holds freed blocks back in its quarantine, so there the resident size says nothing of what
    // the server keeps; the answers above must still come in time.
    constexpr long BOUND = 120 << 10;
    long held = ResidentKilobytes(server.Child);
    for (const auto until = steady_clock::now() + milliseconds(3000);
         held - before >= BOUND && steady_clock::now() < until;) {
        std::this_thread::sleep_for(milliseconds(200));
        held = ResidentKilobytes(server.Child);
    }
    EXPECT_LT(held - before, BOUND) << "kilobytes grown: " << held - before;
#endif

    // The answers that were refused say so, in the API's form; nothing was lost by it.
    RawConnection reader(server.Port);
    ASSERT_TRUE(reader.Send(load));
    std::string answer = reader.Read(milliseconds(5000));
    EXPECT_TRUE(StatusOf(answer) == 200 || StatusOf(answer) == 503) << answer.substr(0, 200);
    if (StatusOf(answer) == 503) {
        EXPECT_EQ(Json::Parse(BodyOf(answer))["error"]["kind"], Json("ServiceBusy"));
    }
    readers.clear();  // once they go, so do their answers
    auto loaded = client.Post(path + "/load", headers, "{}");
    ASSERT_TRUE(loaded && loaded->Status == 200);
    EXPECT_EQ(Json::Parse(loaded->Body)["items"].Members().size(), 61u);
    EXPECT_EQ(server.Stop(), 0);
    std::filesystem::remove_all(folder);
}

// A log that nobody reads any more (its reader quit) costs the log, never the server.
TEST(ServerProgram, ServesOnWhenNobodyReadsItsLog) {
    auto folder = ScratchFolder();
    Program server = Program::Start(folder / "server.db", {}, RLIM_INFINITY, 0, true);
    ASSERT_GT(server.Port, 0);
    HttpClient client("127.0.0.1", server.Port);
    for (int i = 0; i < 3; ++i) {
        auto health = client.Get("/v1/health");
        EXPECT_TRUE(health && health->Status == 200) << i;
    }
    EXPECT_EQ(server.Stop(), 0);
    std::filesystem::remove_all(folder);
}

// Past a limit on the size of its files the server refuses the write, as on a full disk, and serves on.
TEST(ServerProgram, AFileSizeLimitRefusesTheWriteAndTheServerLives) {
    auto folder = ScratchFolder();
    Program server = Program::Start(folder / "server.db", {}, 400 << 10);
    ASSERT_GT(server.Port, 0) << server.LogText();
    HttpClient client("127.0.0.1", server.Port);
    auto signIn = client.Post("/v1/auth/anonymous", "{}");
    ASSERT_TRUE(signIn && signIn->Status == 200);
    Json session = Json::Parse(signIn->Body);
    std::string path = "/v1/players/" + session["playerId"].AsString() + "/items";
    HttpHeaders headers{{"Authorization", "Bearer " + session["sessionToken"].AsString()}};
    int refusedAt = -1;
    for (int i = 0; i < 20 && refusedAt < 0; ++i) {
        std::string body = fmt::format(R"({{"items": {{"k{}": "{}"}}}})", i, std::string(100 << 10, 'a' + i % 26));
        auto result = client.Post(path, headers, body);
        ASSERT_TRUE(result) << "the server died at write " << i;
        if (result->Status != 200) {
            EXPECT_EQ(result->Status, 500);
            EXPECT_EQ(Json::Parse(result->Body)["error"]["kind"], Json("Internal"));
            refusedAt = i;
        }
    }
    EXPECT_GT(refusedAt, 0) << "the limit was reached";
    auto health = client.Get("/v1/health");
    EXPECT_TRUE(health && health->Status == 200);
    auto loaded = client.Post(path + "/load", headers, R"({"keys": ["k0"]})");
    ASSERT_TRUE(loaded && loaded->Status == 200);
    EXPECT_EQ(Json::Parse(loaded->Body)["items"]["k0"]["value"].AsString().size(), 100u << 10);
    EXPECT_EQ(server.Stop(), 0);
    std::filesystem::remove_all(folder);
}

// A database that cannot be written is no ground to serve from: the server says so and does not start.
TEST(ServerProgram, RefusesToStartOverADatabaseItCannotWrite) {
    auto folder = ScratchFolder();
    {
        SqliteStore store(folder / "server.db");
    }
    // The superuser writes through every mode, so the server then runs as nobody. The folder stays open to it.
    uid_t user = geteuid() == 0 ? 65534 : 0;
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    std::filesystem::permissions(folder / "server.db",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    Program server = Program::Start(folder / "server.db", {}, RLIM_INFINITY, user);
    EXPECT_EQ(server.Port, 0) << "it listened";
    EXPECT_NE(server.LogText().find("cannot be written"), std::string::npos) << server.LogText();
    EXPECT_EQ(server.Stop(), 1);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::permissions(folder / "server.db", std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Server
