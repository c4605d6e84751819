#include "Server/HttpServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

namespace Server {

namespace {

using Clock = std::chrono::steady_clock;

/// A refusal of the transport: the request cannot be read on, so the connection closes after the answer.
struct Refusal {
    int Status;
};

const char* Reason(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 413: return "Payload Too Large";
        case 422: return "Unprocessable Entity";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        default: return "Unknown";
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// %XX escapes decoded; in a query, '+' also stands for a space. A broken escape stays as it is.
std::string Decode(std::string_view text, bool query) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexDigit(text[i + 1]);
            int low = HexDigit(text[i + 2]);
            // A control character stays escaped in a path, which the log shows as it stands.
            if (high >= 0 && low >= 0 && (query || (high * 16 + low >= 0x20 && high * 16 + low != 0x7f))) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += query && text[i] == '+' ? ' ' : text[i];
    }
    return out;
}

bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-.^_`|~", c);
    });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// A whole decimal number of at most 18 digits; anything else (a sign, spaces, 20 digits) is no length at all.
std::optional<size_t> ParseLength(std::string_view text) {
    size_t value = 0;
    if (text.empty() || text.size() > 18) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Reads one request at a time from the bytes of a connection, as they come. The body is bounded as it
/// arrives, so a chunked body over the cap is refused at the chunk that crosses it, never held whole.
class RequestReader {
public:
    explicit RequestReader(const HttpLimits& limits) : _limits(limits) {}

    /// Takes what arrived; a complete request when there is one. Throws a `Refusal`.
    std::unique_ptr<httplib::Request> Take(std::string& input) {
        if (!_request) {
            size_t end = input.find("\r\n\r\n", _scanned > 3 ? _scanned - 3 : 0);
            if (end == std::string::npos) {
                _scanned = input.size();
                if (input.size() > _limits.MaxHeadBytes) throw Refusal{431};
                return nullptr;
            }
            if (end + 4 > _limits.MaxHeadBytes) throw Refusal{431};
            ReadHead(std::string_view(input).substr(0, end + 2));
            input.erase(0, end + 4);
            _scanned = 0;
        }
        if (_chunked ? !ReadChunks(input) : !ReadLength(input)) return nullptr;
        return std::move(_request);
    }

    /// Whether part of a request has arrived.
    bool Started(const std::string& input) const { return _request || !input.empty(); }
    /// The bytes of a chunked body read so far.
    size_t BodyBytes() const { return _request ? _request->body.size() : 0; }
    /// Whether the client waits for a go-ahead before it sends the body.
    bool WantsContinue() const { return _request && _expectsContinue && _request->body.empty(); }
    void Continued() { _expectsContinue = false; }

private:
    void ReadHead(std::string_view head) {
        // Lines end in CRLF alone, and only a tab among the control characters may stand in them: a bare CR or LF
        // could end a line for a proxy in front, or a line of the log.
        for (size_t i = 0; i < head.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(head[i]);
            bool lineEnd = (c == '\r' && i + 1 < head.size() && head[i + 1] == '\n') ||
                           (c == '\n' && i > 0 && head[i - 1] == '\r');
            if ((c < 0x20 && c != '\t' && !lineEnd) || c == 0x7f) throw Refusal{400};
        }
        _request = std::make_unique<httplib::Request>();
        _chunked = false;
        _length = 0;
        _expectsContinue = false;
        size_t lineEnd = head.find("\r\n");
        ReadRequestLine(head.substr(0, lineEnd));
        std::optional<size_t> length;
        for (size_t at = lineEnd + 2; at < head.size();) {
            size_t next = head.find("\r\n", at);
            std::string_view line = head.substr(at, next - at);
            at = next + 2;
            size_t colon = line.find(':');
            // A folded line or a name with spaces could be read another way by a proxy in front: refused.
            if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) throw Refusal{400};
            std::string_view name = line.substr(0, colon);
            std::string_view value = Trim(line.substr(colon + 1));
            if (EqualsIgnoringCase(name, "Content-Length")) {
                auto parsed = ParseLength(value);
                if (!parsed || (length && *length != *parsed)) throw Refusal{400};
                length = parsed;
            } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
                if (!EqualsIgnoringCase(value, "chunked") || _chunked) throw Refusal{501};
                _chunked = true;
            } else if (EqualsIgnoringCase(name, "Expect")) {
                if (!EqualsIgnoringCase(value, "100-continue")) throw Refusal{400};
                _expectsContinue = true;
            }
            _request->headers.emplace(std::string(name), std::string(value));
        }
        // Both at once is how requests are smuggled past a proxy.
        if (_chunked && length) throw Refusal{400};
        _length = length.value_or(0);
        if (_length > _limits.MaxBodyBytes) throw Refusal{413};
    }

    void ReadRequestLine(std::string_view line) {
        size_t first = line.find(' ');
        size_t second = line.rfind(' ');
        if (first == std::string_view::npos || second == first) throw Refusal{400};
        std::string_view method = line.substr(0, first);
        std::string_view target = line.substr(first + 1, second - first - 1);
        std::string_view version = line.substr(second + 1);
        if (!IsToken(method) || target.empty() || target.front() != '/' ||
            target.find_first_of(" \t") != std::string_view::npos) {
            throw Refusal{400};
        }
        if (version != "HTTP/1.1" && version != "HTTP/1.0") throw Refusal{505};
        _request->method = method;
        _request->target = target;
        _request->version = version;
        size_t query = target.find('?');
        _request->path = Decode(target.substr(0, query), false);
        if (query == std::string_view::npos) return;
        std::string_view rest = target.substr(query + 1);
        while (!rest.empty()) {
            size_t amp = rest.find('&');
            std::string_view pair = rest.substr(0, amp);
            size_t equals = pair.find('=');
            if (!pair.empty()) {
                _request->params.emplace(Decode(pair.substr(0, equals), true),
                                         equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1), true));
            }
            rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        }
    }

    bool ReadLength(std::string& input) {
        if (input.size() < _length) return false;
        _request->body.assign(input, 0, _length);
        input.erase(0, _length);
        return true;
    }

    /// Chunks of "SIZE[;extensions]\r\nDATA\r\n", ended by a chunk of size 0 and optional trailers.
    bool ReadChunks(std::string& input) {
        size_t at = 0;
        bool done = false;
        while (!done) {
            size_t lineEnd = input.find("\r\n", at);
            if (lineEnd == std::string::npos) {
                if (input.size() - at > 1024) throw Refusal{400};
                break;
            }
            std::string_view line = std::string_view(input).substr(at, lineEnd - at);
            if (_inTrailers) {
                at = lineEnd + 2;
                done = line.empty();
                continue;
            }
            std::string_view digits = line.substr(0, line.find(';'));
            size_t size = 0;
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
            if (digits.empty() || digits.size() > 15 || error != std::errc() || end != digits.data() + digits.size()) {
                throw Refusal{400};
            }
            if (size > _limits.MaxBodyBytes - _request->body.size()) throw Refusal{413};
            if (size == 0) {
                at = lineEnd + 2;
                _inTrailers = true;
                continue;
            }
            if (input.size() < lineEnd + 2 + size + 2) break;
            if (input.compare(lineEnd + 2 + size, 2, "\r\n") != 0) throw Refusal{400};
            _request->body.append(input, lineEnd + 2, size);
            at = lineEnd + 2 + size + 2;
        }
        input.erase(0, at);
        if (done) _inTrailers = false;
        return done;
    }

    const HttpLimits& _limits;
    std::unique_ptr<httplib::Request> _request;  ///< Its head has been read.
    size_t _scanned = 0;                         ///< How far the search for the head's end got.
    size_t _length = 0;
    bool _chunked = false;
    bool _inTrailers = false;
    bool _expectsContinue = false;
};

/// The address of a peer as text, without its port.
std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    }
    return text;
}

bool WantsKeepAlive(const httplib::Request& request) {
    std::string connection = request.get_header_value("Connection");
    if (request.version == "HTTP/1.0") return EqualsIgnoringCase(connection, "keep-alive");
    return !EqualsIgnoringCase(connection, "close");
}

}  // namespace

std::string WriteResponse(httplib::Response& response, bool keepAlive) {
    std::string contentType = response.get_header_value("Content-Type");
    std::string head = "HTTP/1.1 ";
    head += std::to_string(response.status);
    head += ' ';
    head += Reason(response.status);
    head += "\r\nContent-Type: ";
    head += contentType.empty() ? "application/json" : contentType;
    head += "\r\nContent-Length: ";
    head += std::to_string(response.body.size());
    head += keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
    std::string out = std::move(response.body);
    response.body.clear();
    out.insert(0, head);
    return out;
}

/// The waiting half: the connections, their reading and writing, and the hand-over to the workers.
class HttpServer::Loop {
public:
    explicit Loop(HttpServer& server) : _server(server), _epoll(epoll_create1(EPOLL_CLOEXEC)) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        // Many systems start a process with 1,024 descriptors, short of a thousand slow clients and the rest: the
        // soft limit rises as far as the hard one allows.
        if (files.rlim_cur < std::min<rlim_t>(files.rlim_max, 65536)) {
            files.rlim_cur = std::min<rlim_t>(files.rlim_max, 65536);
            setrlimit(RLIMIT_NOFILE, &files);
            getrlimit(RLIMIT_NOFILE, &files);
        }
        // The rest of the descriptors stay for the database and the log.
        _maxConnections = files.rlim_cur > 128 ? files.rlim_cur - 64 : 64;
        Watch(_server._listener, EPOLLIN);
        Watch(_server._wake, EPOLLIN);
        for (int i = 0; i < std::max(1, _server._limits.Workers); ++i) {
            _workers.emplace_back([this] { Work(); });
        }
    }

    ~Loop() {
        {
            std::lock_guard lock(_jobsMutex);
            _closing = true;
        }
        _jobsReady.notify_all();
        for (std::thread& worker : _workers) {
            worker.join();
        }
        for (auto& [fd, connection] : _connections) {
            close(fd);
        }
        close(_epoll);
    }

    void Run() {
        epoll_event events[256];
        auto lastSweep = Clock::now();
        while (!_server._stopping) {
            int count = epoll_wait(_epoll, events, 256, 250);
            for (int i = 0; i < count; ++i) {
                int fd = events[i].data.fd;
                if (fd == _server._listener) {
                    Accept();
                } else if (fd == _server._wake) {
                    uint64_t ignored = 0;
                    [[maybe_unused]] auto read = ::read(_server._wake, &ignored, sizeof ignored);
                    FinishAnswers();
                } else if (auto found = _connections.find(fd); found != _connections.end()) {
                    OnReady(found->second, events[i].events);
                }
            }
            if (Clock::now() - lastSweep > std::chrono::milliseconds(250)) {
                lastSweep = Clock::now();
                Sweep();
            }
        }
    }

private:
    struct Connection {
        Connection(int fd, std::string peer, const HttpLimits& limits)
            : Fd(fd), Peer(std::move(peer)), Reader(limits) {}
        int Fd;
        std::string Peer;  ///< The client's address, as its requests' `remote_addr`.
        std::string Input;
        RequestReader Reader;
        std::string Output;
        size_t Written = 0;
        bool Busy = false;        ///< A worker has its request; it is out of the wait set meanwhile.
        bool Closing = false;     ///< Closes once the output is out.
        bool Draining = false;    ///< Output sent and shut: what still comes is read and dropped.
        bool PeerClosed = false;  ///< The client sends no more.
        size_t Held = 0;          ///< The bytes of requests still arriving, as counted in the total.
        size_t Answer = 0;        ///< The bytes of its answer still going out, as counted among those waiting.
        Clock::time_point LastByte = Clock::now();
        Clock::time_point RequestStart{};
        uint32_t Events = 0;
    };
    struct Job {
        int Fd;
        std::unique_ptr<httplib::Request> Request;
        bool KeepAlive;
    };
    struct Done {
        int Fd;
        std::string Bytes;
        bool KeepAlive;
    };

    void Watch(int fd, uint32_t events) {
        epoll_event event{};
        event.events = events;
        event.data.fd = fd;
        epoll_ctl(_epoll, EPOLL_CTL_ADD, fd, &event);
    }

    void SetEvents(Connection& connection, uint32_t events) {
        if (events == connection.Events) return;
        epoll_event event{};
        event.events = events;
        event.data.fd = connection.Fd;
        if (connection.Events == 0) {
            epoll_ctl(_epoll, EPOLL_CTL_ADD, connection.Fd, &event);
        } else if (events == 0) {
            epoll_ctl(_epoll, EPOLL_CTL_DEL, connection.Fd, nullptr);
        } else {
            epoll_ctl(_epoll, EPOLL_CTL_MOD, connection.Fd, &event);
        }
        connection.Events = events;
    }

    void Accept() {
        while (true) {
            sockaddr_storage peer{};
            socklen_t peerSize = sizeof peer;
            int fd =
                accept4(_server._listener, reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EMFILE || errno == ENFILE) {
                    // Out of descriptors: the backlog holds the rest until the sweep lets them in again.
                    epoll_ctl(_epoll, EPOLL_CTL_DEL, _server._listener, nullptr);
                    _acceptPaused = true;
                }
                return;
            }
            if (_connections.size() >= _maxConnections) {
                close(fd);
                continue;
            }
            int on = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            auto [at, added] = _connections.try_emplace(fd, fd, AddressText(peer), _server._limits);
            SetEvents(at->second, EPOLLIN);
        }
    }

    void OnReady(Connection& connection, uint32_t events) {
        if (events & EPOLLOUT) {
            if (!Flush(connection)) return;
        }
        if (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
            Receive(connection);
        }
    }

    /// Reads what there is and hands on a request once it is whole. Closes on end of input.
    void Receive(Connection& connection) {
        char buffer[64 << 10];
        while (true) {
            ssize_t got = recv(connection.Fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                if (connection.Draining) continue;
                connection.LastByte = Clock::now();
                if (!connection.Reader.Started(connection.Input)) connection.RequestStart = connection.LastByte;
                connection.Input.append(buffer, static_cast<size_t>(got));
                if (connection.Input.size() > (256 << 10)) break;
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (got < 0 && errno == EINTR) continue;
            // The client is done sending: a whole request that came before the end is still answered.
            if (got == 0 && !connection.Draining) {
                connection.PeerClosed = true;
                int fd = connection.Fd;
                Parse(connection);
                if (!_connections.contains(fd) || connection.Busy) return;
            }
            CloseConnection(connection);
            return;
        }
        if (!connection.Draining) Parse(connection);
    }

    void Parse(Connection& connection) {
        if (connection.Busy || connection.Closing || !connection.Output.empty()) return;
        std::unique_ptr<httplib::Request> request;
        try {
            request = connection.Reader.Take(connection.Input);
        } catch (const Refusal& refusal) {
            Refuse(connection, refusal.Status);
            return;
        }
        // A request with a worker still holds its body until it is answered.
        Hold(connection, connection.Input.size() + (request ? request->body.size() : connection.Reader.BodyBytes()));
        if (!request && connection.Reader.Started(connection.Input) && _buffered > _server._limits.MaxBufferedBytes) {
            Refuse(connection, 503);
            return;
        }
        if (!request) {
            if (connection.Reader.WantsContinue()) {
                connection.Reader.Continued();
                Send(connection, "HTTP/1.1 100 Continue\r\n\r\n");
            }
            return;
        }
        request->remote_addr = connection.Peer;
        connection.Busy = true;
        SetEvents(connection, 0);
        bool keepAlive = WantsKeepAlive(*request);
        {
            std::lock_guard lock(_jobsMutex);
            _jobs.push_back({connection.Fd, std::move(request), keepAlive});
        }
        _jobsReady.notify_one();
    }

    /// Answers a request that cannot be read on, and lets the connection go.
    void Refuse(Connection& connection, int status) {
        httplib::Response response;
        response.status = status;
        if (_server._errorHandler) _server._errorHandler(response);
        if (_server._logger) {
            httplib::Request unread;
            unread.method = "-";
            unread.path = "-";
            _server._logger(unread, response);
        }
        connection.Closing = true;
        connection.Input.clear();
        Hold(connection, 0);
        Send(connection, WriteResponse(response, false));
    }

    /// False when the connection went.
    bool Send(Connection& connection, std::string bytes) {
        if (connection.Output.empty()) {
            connection.Output = std::move(bytes);
            connection.Written = 0;
        } else {
            connection.Output += bytes;
        }
        return Flush(connection);
    }

    /// Writes what it can; false when the connection went.
    bool Flush(Connection& connection) {
        while (connection.Written < connection.Output.size()) {
            ssize_t sent = send(connection.Fd, connection.Output.data() + connection.Written,
                                connection.Output.size() - connection.Written, MSG_NOSIGNAL);
            if (sent > 0) {
                connection.Written += static_cast<size_t>(sent);
                continue;
            }
            if (sent < 0 && errno == EINTR) continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // Nothing more is read until the client takes its answer: one that never reads cannot make the
                // server pile up answers or input for it.
                SetEvents(connection, EPOLLOUT);
                return true;
            }
            CloseConnection(connection);
            return false;
        }
        connection.Output.clear();
        connection.Written = 0;
        _server.LetGoOfAnswer(std::exchange(connection.Answer, 0));
        if (connection.Closing && !connection.Draining) {
            // What the client still sends is read and dropped for a moment, so that closing with unread
            // input does not reset the connection before the client has read the refusal.
            shutdown(connection.Fd, SHUT_WR);
            connection.Draining = true;
            connection.LastByte = Clock::now();
        }
        SetEvents(connection, EPOLLIN);
        // A request that came right behind the answered one may already wait in the input.
        int fd = connection.Fd;
        Parse(connection);
        return _connections.contains(fd);
    }

    /// Counts what the connection now holds of requests still arriving.
    void Hold(Connection& connection, size_t bytes) {
        _buffered = _buffered - connection.Held + bytes;
        connection.Held = bytes;
    }

    void CloseConnection(Connection& connection) {
        Hold(connection, 0);
        _server.LetGoOfAnswer(std::exchange(connection.Answer, 0));
        int fd = connection.Fd;
        if (connection.Events != 0) epoll_ctl(_epoll, EPOLL_CTL_DEL, fd, nullptr);
        close(fd);
        _connections.erase(fd);
    }

    void FinishAnswers() {
        std::deque<Done> done;
        {
            std::lock_guard lock(_doneMutex);
            done.swap(_done);
        }
        for (Done& answer : done) {
            auto found = _connections.find(answer.Fd);
            if (found == _connections.end()) {
                _server.LetGoOfAnswer(answer.Bytes.size());
                continue;
            }
            Connection& connection = found->second;
            connection.Busy = false;
            connection.Answer += answer.Bytes.size();
            Hold(connection, connection.Input.size());
            connection.Closing = !answer.KeepAlive || connection.PeerClosed;
            connection.LastByte = Clock::now();
            connection.RequestStart = connection.LastByte;
            Send(connection, std::move(answer.Bytes));
        }
    }

    /// Lets go of connections that went quiet or take too long to send a request.
    void Sweep() {
        auto now = Clock::now();
        const HttpLimits& limits = _server._limits;
        std::vector<int> quiet;
        std::vector<int> slow;
        for (auto& [fd, connection] : _connections) {
            if (connection.Busy) continue;
            if (connection.Draining && now - connection.LastByte > std::chrono::seconds(2)) {
                quiet.push_back(fd);
            } else if (now - connection.LastByte > std::chrono::seconds(limits.QuietSeconds)) {
                quiet.push_back(fd);
            } else if (!connection.Closing && connection.Reader.Started(connection.Input) &&
                       now - connection.RequestStart > std::chrono::seconds(limits.RequestSeconds)) {
                slow.push_back(fd);
            }
        }
        for (int fd : quiet) {
            CloseConnection(_connections.at(fd));
        }
        for (int fd : slow) {
            Refuse(_connections.at(fd), 408);
        }
        if (_acceptPaused) {
            _acceptPaused = false;
            Watch(_server._listener, EPOLLIN);
        }
    }

    void Work() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(_jobsMutex);
                _jobsReady.wait(lock, [this] { return _closing || !_jobs.empty(); });
                if (_jobs.empty()) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            std::string bytes = _server.Serve(*job.Request, job.KeepAlive);
            {
                std::lock_guard lock(_doneMutex);
                _done.push_back({job.Fd, std::move(bytes), job.KeepAlive});
            }
            uint64_t one = 1;
            [[maybe_unused]] auto written = write(_server._wake, &one, sizeof one);
        }
    }

    HttpServer& _server;
    int _epoll;
    size_t _maxConnections;
    bool _acceptPaused = false;
    size_t _buffered = 0;  ///< What all connections hold of requests still arriving.
    std::unordered_map<int, Connection> _connections;
    std::vector<std::thread> _workers;
    std::mutex _jobsMutex;
    std::condition_variable _jobsReady;
    std::deque<Job> _jobs;
    bool _closing = false;
    std::mutex _doneMutex;
    std::deque<Done> _done;
};

HttpServer::HttpServer(HttpLimits limits) : _limits(limits), _wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

HttpServer::~HttpServer() {
    if (_listener >= 0) close(_listener);
    close(_wake);
}

void HttpServer::Add(const char* method, const std::string& pattern, Handler handler) {
    _routes.push_back({method, std::regex(pattern), std::move(handler)});
}

int HttpServer::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* address = found; address && fd < 0; address = address->ai_next) {
        fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0) continue;
        int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // A burst of new players after a release or a push waits in the backlog rather than being dropped.
        if (bind(fd, address->ai_addr, address->ai_addrlen) != 0 || listen(fd, SOMAXCONN) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) return -1;
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size);
    _listener = fd;
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

void HttpServer::Listen() {
    if (_listener < 0 || _stopping) return;
    Loop loop(*this);
    loop.Run();
}

void HttpServer::Stop() {
    _stopping = true;
    uint64_t one = 1;
    [[maybe_unused]] auto written = write(_wake, &one, sizeof one);
}

std::string HttpServer::Serve(httplib::Request& request, bool keepAlive) {
    httplib::Response response;
    const Route* route = nullptr;
    for (const Route& candidate : _routes) {
        if (candidate.Method == request.method && std::regex_match(request.path, request.matches, candidate.Pattern)) {
            route = &candidate;
            break;
        }
    }
    if (route) {
        try {
            route->Run(request, response);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s %s failed: %s\n", request.method.c_str(), request.path.c_str(), error.what());
            response = {};
            response.status = 500;
        }
    } else {
        response.status = 404;
    }
    if (response.status < 0) response.status = 200;
    if (response.body.empty() && response.status >= 400 && _errorHandler) _errorHandler(response);
    std::string bytes = WriteResponse(response, keepAlive);
    if (!HoldAnswer(bytes.size())) {
        // Only a read answers this much, so nothing is lost by refusing it: the client asks again later.
        bytes = {};
        response = {};
        response.status = 503;
        if (_errorHandler) _errorHandler(response);
        bytes = WriteResponse(response, keepAlive);
        HoldAnswer(bytes.size());
    }
    if (_logger) _logger(request, response);
    return bytes;
}

bool HttpServer::HoldAnswer(size_t bytes) {
    size_t held = _waitingAnswerBytes.fetch_add(bytes) + bytes;
    if (bytes <= _limits.MaxBodyBytes || held <= _limits.MaxWaitingAnswerBytes) return true;
    _waitingAnswerBytes -= bytes;
    return false;
}

}  // namespace Server
