#include "Server/HttpServer.h"

#include <sys/resource.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <unordered_set>

namespace Server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

/// What a connection that was refused still reads and drops before it closes, so that closing with unread input
/// does not reset the connection before the client has read the refusal.
constexpr auto DRAIN_TIME = std::chrono::seconds(2);
/// The most that one read takes from a connection.
constexpr size_t READ_BYTES = 64 << 10;

std::string_view View(beast::string_view text) {
    return {text.data(), text.size()};
}

bool EqualsIgnoringCase(beast::string_view a, beast::string_view b) {
    return beast::iequals(a, b);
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
            // A control character stays escaped in a path: no handler meets one in an id or a name.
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

/// The path and the query's parameters of a request's target.
void ReadTarget(std::string_view target, HttpRequest& request) {
    size_t query = target.find('?');
    request.RawPath = target.substr(0, query);
    request.Path = Decode(request.RawPath, false);
    if (query == std::string_view::npos) return;
    std::string_view rest = target.substr(query + 1);
    while (!rest.empty()) {
        size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        size_t equals = pair.find('=');
        if (!pair.empty()) {
            request.Params.emplace(Decode(pair.substr(0, equals), true),
                                   equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1), true));
        }
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    }
}

/// Whether bytes of a request's head hold only what a proxy in front reads the same way: lines end in CRLF alone,
/// no line is folded onto the one before, and a tab is the only control character. The parser takes a bare LF as
/// a line's end and joins folded lines, both of which another reader could take otherwise.
bool IsPlainHead(std::string_view head) {
    for (size_t i = 0; i < head.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(head[i]);
        if (c == '\r') {
            if (i + 1 >= head.size() || head[i + 1] != '\n') return false;
            if (i + 2 < head.size() && (head[i + 2] == ' ' || head[i + 2] == '\t')) return false;
            ++i;
        } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
            return false;
        }
    }
    return true;
}

/// The status that refuses what the parser could not take.
int StatusOf(const beast::error_code& error) {
    if (error == http::error::header_limit) return 431;
    if (error == http::error::body_limit) return 413;
    if (error == http::error::bad_version) return 505;
    return 400;
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return beast::iless()(beast::string_view(a.data(), a.size()), beast::string_view(b.data(), b.size()));
}

std::string HttpRequest::Header(std::string_view name) const {
    auto found = Headers.find(std::string(name));
    return found == Headers.end() ? std::string() : found->second;
}

std::string HttpRequest::Param(const std::string& name) const {
    auto found = Params.find(name);
    return found == Params.end() ? std::string() : found->second;
}

/// The waiting half: the listener, the connections and the workers. Everything but the workers runs on the one
/// thread that runs `Io`.
struct HttpServer::Transport {
    std::unordered_set<Connection*> Open;
    size_t Buffered = 0;  ///< What all connections hold of requests still arriving.
    size_t MaxConnections = 64;
    asio::thread_pool* Workers = nullptr;
    // Destroyed after the acceptor and its timer and before the members above, which the connections that its
    // pending work still holds use as they go.
    asio::io_context Io{1};
    tcp::acceptor Acceptor{Io};
    asio::steady_timer AcceptAgain{Io};
};

/// One client's connection: reads one request at a time, hands it to a worker once whole, writes its answer and
/// reads on. Nothing more of it is read while a worker has its request or its answer is still going out, so a
/// client that never reads holds one answer and no more.
class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpServer& server, tcp::socket socket)
        : _server(server), _transport(*server._transport), _socket(std::move(socket)), _timer(_transport.Io) {
        beast::error_code ignored;
        _peer = _socket.remote_endpoint(ignored).address().to_string(ignored);
        _transport.Open.insert(this);
    }
    ~Connection() {
        Hold(0);
        _transport.Open.erase(this);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Start() {
        beast::error_code ignored;
        _socket.non_blocking(true, ignored);
        NewRequest();
        Read();
        Arm();
    }

    void Close() {
        if (_state == State::Closed) return;
        MoveTo(State::Closed);
        Hold(0);
        beast::error_code ignored;
        _socket.shutdown(tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
        _timer.cancel();
    }

private:
    using Parser = http::request_parser<http::string_body>;

    /// Where a connection is in its life; it moves on only as `MoveTo` allows.
    enum class State {
        Reading,    ///< A request arrives, or the next one is awaited.
        Serving,    ///< A worker has its request.
        Answering,  ///< Its answer goes out, and the connection reads on after it.
        Finishing,  ///< Its last answer goes out: a refusal, or the client asked to close.
        Draining,   ///< The last answer is out: what still comes is read and dropped for a moment.
        Closed,
    };

    /// The one place where the state changes. Every state may close; the rest go round a request's life.
    void MoveTo(State next) {
        const bool allowed = next == State::Closed || (_state == State::Reading && next == State::Serving) ||
                             (_state == State::Reading && next == State::Finishing) ||
                             (_state == State::Serving && (next == State::Answering || next == State::Finishing)) ||
                             (_state == State::Answering && next == State::Reading) ||
                             (_state == State::Finishing && next == State::Draining);
        if (!allowed) throw std::logic_error("a connection cannot go that way");
        _state = next;
    }
    bool IsAnswering() const { return _state == State::Answering || _state == State::Finishing; }

    void NewRequest() {
        _parser.emplace();
        _parser->header_limit(static_cast<uint32_t>(std::min<size_t>(_server._limits.MaxHeadBytes, UINT32_MAX)));
        // The stated length is weighed once the head is whole (`CheckHead`); the cap then bounds the body.
        _parser->body_limit(UINT64_MAX);
        _headBytes = 0;
        _continued = false;
    }

    /// Whether part of a request has arrived.
    bool Started() const { return _parser->got_some() || _input.size() > 0; }

    /// Waits for input and only then takes a buffer for it, as large as what came: a thousand idle connections hold
    /// no buffers.
    void Read() {
        if (_reading || _state == State::Closed) return;
        _reading = true;
        _socket.async_wait(tcp::socket::wait_read,
                           [self = shared_from_this()](const beast::error_code& error) { self->OnReadable(error); });
    }

    void OnReadable(beast::error_code error) {
        _reading = false;
        if (_state == State::Closed) return;
        size_t bytes = 0;
        if (!error) {
            size_t waiting = _socket.available(error);
            bytes = _socket.read_some(_input.prepare(std::clamp<size_t>(waiting, 1, READ_BYTES)), error);
        }
        if (error == asio::error::would_block || error == asio::error::try_again) return Read();
        // The end of input (or a broken line): a whole request that came before it has been answered already.
        if (error) return Close();
        if (_state == State::Draining) {
            _input.consume(_input.size());
            return Read();
        }
        if (!Started()) _requestStart = Clock::now();
        _lastByte = Clock::now();
        _input.commit(bytes);
        Parse();
    }

    /// Takes what arrived into the request; hands it on once whole, or reads on.
    void Parse() {
        if (_state != State::Reading) return;
        beast::error_code error;
        const size_t headLimit = _server._limits.MaxHeadBytes;
        while (_input.size() > 0 && !_parser->is_done()) {
            bool inHead = !_parser->is_header_done();
            // The parser bounds the head alone: a chunk's line and the trailer it would seek through all that came,
            // and a trailer field past 64 KB makes it throw. Given the head's bound at a time, either fits in it or
            // waits for more, and the check below the loop refuses it.
            auto given = _input.data();
            if (!inHead && _parser->chunked()) given = asio::buffer(given, headLimit);
            size_t used = 0;
            try {
                used = _parser->put(given, error);
            } catch (const std::exception&) {
                return Refuse(400);
            }
            if (inHead) {
                _headBytes += used;
                std::string_view head(static_cast<const char*>(_input.data().data()), used);
                if (!IsPlainHead(head)) return Refuse(400);
                if (_parser->is_header_done()) {
                    if (_headBytes > _server._limits.MaxHeadBytes) return Refuse(431);
                    if (int status = CheckHead()) return Refuse(status);
                    _parser->body_limit(_server._limits.MaxBodyBytes);
                }
            }
            _input.consume(used);
            if (error == http::error::need_more) {
                error = {};
                break;
            }
            if (error) {
                // The parser calls a request line that ends in a bare LF a wrong version.
                std::string_view rest(static_cast<const char*>(_input.data().data()), _input.size());
                return Refuse(inHead && !IsPlainHead(rest.substr(0, rest.find("\r\n\r\n"))) ? 400 : StatusOf(error));
            }
            if (used == 0) break;
        }
        if (_parser->is_done()) return Dispatch();
        if (_parser->is_header_done() ? _input.size() >= headLimit : _headBytes + _input.size() > headLimit) {
            return Refuse(431);
        }
        Hold(_input.size() + _parser->get().body().size());
        if (Started() && _transport.Buffered > _server._limits.MaxBufferedBytes) return Refuse(503);
        if (_parser->is_header_done() && !_continued && _parser->get().body().empty() &&
            EqualsIgnoringCase(_parser->get()[http::field::expect], "100-continue")) {
            _continued = true;
            Continue();
        }
        Read();
    }

    /// What the parser lets by and this server does not take; 0 when the head is fine.
    int CheckHead() const {
        const auto& request = _parser->get();
        if (request.version() != 10 && request.version() != 11) return 505;
        if (!request.target().starts_with('/')) return 400;
        // Only a chunked body is read; another coding is not understood, and two are how requests are smuggled.
        if (request.count(http::field::transfer_encoding) > 1) return 501;
        if (auto coding = request[http::field::transfer_encoding];
            !coding.empty() && !EqualsIgnoringCase(coding, "chunked")) {
            return 501;
        }
        // A length of more than 18 digits is no length at all; a believable one over the cap is refused before the
        // body is read.
        if (auto length = _parser->content_length()) {
            if (*length > 999'999'999'999'999'999) return 400;
            if (*length > _server._limits.MaxBodyBytes) return 413;
        }
        if (request.count(http::field::expect) > 0 &&
            !EqualsIgnoringCase(request[http::field::expect], "100-continue")) {
            return 400;
        }
        return 0;
    }

    void Dispatch() {
        auto& message = _parser->get();
        auto request = std::make_shared<HttpRequest>();
        request->Method = std::string(message.method_string());
        ReadTarget(View(message.target()), *request);
        for (const auto& field : message) {
            request->Headers.emplace(std::string(field.name_string()), std::string(field.value()));
        }
        request->Body = std::move(message.body());
        request->RemoteAddress = _peer;
        bool keepAlive = message.keep_alive();
        NewRequest();
        // A request with a worker still holds its body until it is answered.
        Hold(_input.size() + request->Body.size());
        MoveTo(State::Serving);
        asio::post(*_transport.Workers, [self = shared_from_this(), request = std::move(request), keepAlive]() mutable {
            HttpResponse response = self->_server.Serve(*request);
            request.reset();
            // The connection goes back to its own thread, and is let go there.
            Connection& connection = *self;
            asio::post(connection._transport.Io,
                       [self = std::move(self), response = std::move(response), keepAlive]() mutable {
                           self->Answered(std::move(response), keepAlive);
                       });
        });
    }

    void Answered(HttpResponse response, bool keepAlive) {
        if (_state == State::Closed) {
            _server.LetGoOfAnswer(response.Body.size());
            return;
        }
        Hold(_input.size());
        _lastByte = Clock::now();
        _requestStart = _lastByte;
        size_t counted = response.Body.size();
        Send(std::move(response), keepAlive, counted);
    }

    /// Answers a request that cannot be read on, and lets the connection go.
    void Refuse(int status) {
        _input.consume(_input.size());
        Hold(0);
        Send(_server.Refusal(status), false, 0);
    }

    /// Writes an answer; `counted` of its bytes are among those waiting until it is out.
    void Send(HttpResponse response, bool keepAlive, size_t counted) {
        MoveTo(keepAlive ? State::Answering : State::Finishing);
        _answerBytes = counted;
        _answer.emplace(static_cast<http::status>(response.Status), 11);
        _answer->set(http::field::content_type, response.ContentType);
        _answer->set(http::field::connection, keepAlive ? "keep-alive" : "close");
        if (!response.Allow.empty()) _answer->set(http::field::allow, response.Allow);
        // Moved, not copied: the text of a player's every item may be tens of megabytes.
        _answer->body() = std::move(response.Body);
        _answer->prepare_payload();
        // The go-ahead for a body may still be going out; the answer follows it.
        if (!_continuing) Write();
    }

    void Write() {
        http::async_write(_socket, *_answer, [self = shared_from_this()](const beast::error_code& error, size_t) {
            self->Written(error);
        });
    }

    void Written(const beast::error_code& error) {
        _answer.reset();
        _server.LetGoOfAnswer(std::exchange(_answerBytes, 0));
        if (error || _state == State::Closed) return Close();
        if (_state == State::Finishing) return Drain();
        MoveTo(State::Reading);
        // A kept-alive connection that waits for its next request holds no more than that request's bytes.
        if (_input.size() == 0) _input.shrink_to_fit();
        // A request that came right behind the answered one may already wait in the input.
        Parse();
    }

    void Continue() {
        static constexpr std::string_view GO_AHEAD = "HTTP/1.1 100 Continue\r\n\r\n";
        _continuing = true;
        asio::async_write(_socket, asio::buffer(GO_AHEAD.data(), GO_AHEAD.size()),
                          [self = shared_from_this()](const beast::error_code& error, size_t) {
                              self->_continuing = false;
                              if (error || self->_state == State::Closed) return self->Close();
                              if (self->IsAnswering()) self->Write();
                          });
    }

    /// After the last answer: what the client still sends is read and dropped for a moment before the connection
    /// closes.
    void Drain() {
        beast::error_code ignored;
        _socket.shutdown(tcp::socket::shutdown_send, ignored);
        MoveTo(State::Draining);
        _drainStart = Clock::now();
        _input.consume(_input.size());
        Read();
        Arm();
    }

    /// Wakes when the connection may have gone quiet, taken too long over a request, or drained; it checks which,
    /// and sleeps again until the next of them.
    void Arm() {
        if (_state == State::Closed) return;
        const HttpLimits& limits = _server._limits;
        Clock::time_point next = _lastByte + std::chrono::seconds(limits.QuietSeconds);
        if (_state == State::Draining) {
            next = std::min(next, _drainStart + DRAIN_TIME);
        } else if ((_state == State::Reading || _state == State::Answering) && Started()) {
            next = std::min(next, _requestStart + std::chrono::seconds(limits.RequestSeconds));
        }
        if (_state == State::Serving) next = Clock::now() + std::chrono::seconds(limits.QuietSeconds);
        _timer.expires_at(next);
        _timer.async_wait([self = shared_from_this()](const beast::error_code& error) {
            if (!error) self->Check();
        });
    }

    void Check() {
        if (_state == State::Closed) return;
        auto now = Clock::now();
        const HttpLimits& limits = _server._limits;
        if (_state != State::Serving) {
            if ((_state == State::Draining && now - _drainStart >= DRAIN_TIME) ||
                now - _lastByte >= std::chrono::seconds(limits.QuietSeconds)) {
                return Close();
            }
            if (_state == State::Reading && Started() &&
                now - _requestStart >= std::chrono::seconds(limits.RequestSeconds)) {
                Refuse(408);
            }
        }
        Arm();
    }

    /// Counts what the connection now holds of requests still arriving.
    void Hold(size_t bytes) {
        _transport.Buffered = _transport.Buffered - _held + bytes;
        _held = bytes;
    }

    HttpServer& _server;
    Transport& _transport;
    tcp::socket _socket;
    asio::steady_timer _timer;
    std::string _peer;  ///< The client's address, as its requests' `RemoteAddress`.
    beast::flat_buffer _input;
    std::optional<Parser> _parser;
    size_t _headBytes = 0;  ///< Of the head that the parser took so far.
    std::optional<http::response<http::string_body>> _answer;
    size_t _answerBytes = 0;  ///< Of the answer going out, as counted among those waiting.
    size_t _held = 0;         ///< The bytes of requests still arriving, as counted in the total.
    State _state = State::Reading;
    bool _reading = false;     ///< A wait for input is pending.
    bool _continuing = false;  ///< The go-ahead for a body is going out.
    bool _continued = false;   ///< This request has had its go-ahead.
    Clock::time_point _lastByte = Clock::now();
    Clock::time_point _requestStart = Clock::now();
    Clock::time_point _drainStart{};
};

HttpServer::HttpServer(HttpLimits limits) : _limits(limits), _transport(std::make_unique<Transport>()) {}

HttpServer::~HttpServer() = default;

void HttpServer::Add(const char* method, const std::string& pattern, Handler handler) {
    _routes.push_back({method, std::regex(pattern), std::move(handler)});
}

int HttpServer::Bind(const std::string& host, int port) {
    beast::error_code error;
    tcp::resolver resolver(_transport->Io);
    auto found =
        resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error) return -1;
    tcp::acceptor& acceptor = _transport->Acceptor;
    for (const auto& entry : found) {
        acceptor.close(error);
        acceptor.open(entry.endpoint().protocol(), error);
        if (error) continue;
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        acceptor.bind(entry.endpoint(), error);
        // A burst of new players after a release or a push waits in the backlog rather than being dropped.
        if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (!error) return acceptor.local_endpoint().port();
    }
    acceptor.close(error);
    return -1;
}

void HttpServer::Listen() {
    Transport& transport = *_transport;
    if (!transport.Acceptor.is_open() || _stopping) return;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Many systems start a process with 1,024 descriptors, short of a thousand slow clients and the rest: the soft
    // limit rises as far as the hard one allows.
    if (files.rlim_cur < std::min<rlim_t>(files.rlim_max, 65536)) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 65536);
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    // The rest of the descriptors stay for the database and the log.
    transport.MaxConnections = files.rlim_cur > 128 ? files.rlim_cur - 64 : 64;

    asio::thread_pool workers(static_cast<size_t>(std::max(1, _limits.Workers)));
    transport.Workers = &workers;
    std::function<void()> accept = [&] {
        transport.Acceptor.async_accept([&](const beast::error_code& error, tcp::socket socket) {
            if (error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
                error == boost::system::errc::too_many_files_open_in_system) {
                // Out of descriptors: the backlog holds the rest until some are let go.
                transport.AcceptAgain.expires_after(std::chrono::milliseconds(250));
                transport.AcceptAgain.async_wait([&](const beast::error_code& waited) {
                    if (!waited) accept();
                });
                return;
            }
            if (error == asio::error::operation_aborted || !transport.Acceptor.is_open()) return;
            if (!error && transport.Open.size() < transport.MaxConnections) {
                beast::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                std::make_shared<Connection>(*this, std::move(socket))->Start();
            }
            accept();
        });
    };
    accept();
    // What one connection's handler throws ends that connection alone: the loop runs on for every other.
    while (true) {
        try {
            transport.Io.run();
            break;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "a connection failed: %s\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "a connection failed\n");
        }
    }

    beast::error_code ignored;
    transport.Acceptor.close(ignored);
    for (Connection* connection : std::vector<Connection*>(transport.Open.begin(), transport.Open.end())) {
        connection->Close();
    }
    workers.stop();
    workers.join();
    transport.Workers = nullptr;
}

void HttpServer::Stop() {
    _stopping = true;
    _transport->Io.stop();
}

HttpResponse HttpServer::Refusal(int status) const {
    HttpResponse response;
    response.Status = status;
    if (_errorHandler) _errorHandler(response);
    if (_logger) {
        HttpRequest unread;
        unread.Method = "-";
        unread.Path = "-";
        unread.RawPath = "-";
        _logger(unread, response);
    }
    return response;
}

HttpResponse HttpServer::Serve(HttpRequest& request) {
    HttpResponse response;
    const Route* route = nullptr;
    for (const Route& candidate : _routes) {
        if (candidate.Method == request.Method && std::regex_match(request.Path, request.Matches, candidate.Pattern)) {
            route = &candidate;
            break;
        }
    }
    if (route) {
        try {
            route->Run(request, response);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s %s failed: %s\n", request.Method.c_str(), request.RawPath.c_str(), error.what());
            response = {};
            response.Status = 500;
        } catch (...) {
            std::fprintf(stderr, "%s %s failed\n", request.Method.c_str(), request.RawPath.c_str());
            response = {};
            response.Status = 500;
        }
    } else {
        // A path that is served, asked with another method, is told which methods it takes.
        for (const Route& other : _routes) {
            std::smatch ignored;
            if (!std::regex_match(request.Path, ignored, other.Pattern) ||
                response.Allow.find(other.Method) != std::string::npos) {
                continue;
            }
            response.Allow += (response.Allow.empty() ? "" : ", ") + other.Method;
        }
        response.Status = response.Allow.empty() ? 404 : 405;
    }
    if (response.Status <= 0) response.Status = 200;
    if (response.Body.empty() && response.Status >= 400 && _errorHandler) _errorHandler(response);
    if (!HoldAnswer(response.Body.size())) {
        // Only a read answers this much, so nothing is lost by refusing it: the client asks again later.
        response = {};
        response.Status = 503;
        if (_errorHandler) _errorHandler(response);
        HoldAnswer(response.Body.size());
    }
    if (_logger) _logger(request, response);
    return response;
}

bool HttpServer::HoldAnswer(size_t bytes) {
    size_t held = _waitingAnswerBytes.fetch_add(bytes) + bytes;
    if (bytes <= _limits.MaxBodyBytes || held <= _limits.MaxWaitingAnswerBytes) return true;
    _waitingAnswerBytes -= bytes;
    return false;
}

}  // namespace Server
