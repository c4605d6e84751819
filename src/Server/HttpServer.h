#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace Server {

/// What the transport allows a client before it is refused or let go.
struct HttpLimits {
    size_t MaxBodyBytes = 1 << 20;   ///< Of one request, counted as it arrives (also when chunked).
    size_t MaxHeadBytes = 16 << 10;  ///< The request line and headers together.
    int Workers = 8;                 ///< Requests served at once.
    int QuietSeconds = 10;           ///< A connection that sends nothing for this long is closed.
    int RequestSeconds = 30;         ///< A request must have arrived whole this long after its first byte.
    /// What all requests still arriving may hold together; one that would pass it after a read is refused (503),
    /// so that many slow bodies cannot fill the memory. A request that arrives whole in one read is never refused.
    size_t MaxBufferedBytes = 64 << 20;
    /// What all answers that their clients have not yet taken may hold together. An answer larger than
    /// `MaxBodyBytes` that would pass it is refused (503) in its place, so that clients that never read cannot fill
    /// the memory; a smaller one always goes out, and no call that writes answers more than that.
    size_t MaxWaitingAnswerBytes = 256 << 20;
};

/// An HTTP/1.1 server in two halves. One thread waits on every connection at once and reads each request whole,
/// so a slow, idle or lying client costs a buffer and nothing else; only complete requests go to a small fixed
/// pool of workers, which run the handlers. Each answer leaves in one write with Nagle's delay off.
class HttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    /// Fills in the body of a refusal that no handler answered (a malformed request, no such call...).
    using ErrorHandler = std::function<void(httplib::Response&)>;
    /// Told of every answer, after it was made.
    using Logger = std::function<void(const httplib::Request&, const httplib::Response&)>;

    explicit HttpServer(HttpLimits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// The pattern must match the whole path; its groups land in the request's `matches`.
    void Get(const std::string& pattern, Handler handler) { Add("GET", pattern, std::move(handler)); }
    void Post(const std::string& pattern, Handler handler) { Add("POST", pattern, std::move(handler)); }
    void Put(const std::string& pattern, Handler handler) { Add("PUT", pattern, std::move(handler)); }
    void Delete(const std::string& pattern, Handler handler) { Add("DELETE", pattern, std::move(handler)); }
    void SetErrorHandler(ErrorHandler handler) { _errorHandler = std::move(handler); }
    void SetLogger(Logger logger) { _logger = std::move(logger); }

    /// Binds and listens; the port taken (a free one for 0), or -1 when that fails.
    int Bind(const std::string& host, int port);
    /// Serves until `Stop()`, on the calling thread and the workers.
    void Listen();
    /// May be called from any thread, also before `Listen()`.
    void Stop();

private:
    struct Route {
        std::string Method;
        std::regex Pattern;
        Handler Run;
    };
    class Loop;

    void Add(const char* method, const std::string& pattern, Handler handler);
    /// Turns a complete request into the bytes of its answer, on a worker. The answer's bytes are counted among
    /// those waiting until `LetGoOfAnswer()`.
    std::string Serve(httplib::Request& request, bool keepAlive);
    /// Counts an answer's bytes among those waiting; false, and nothing counted, when a large one would pass the cap.
    bool HoldAnswer(size_t bytes);
    void LetGoOfAnswer(size_t bytes) { _waitingAnswerBytes -= bytes; }

    HttpLimits _limits;
    std::vector<Route> _routes;
    ErrorHandler _errorHandler;
    Logger _logger;
    int _listener = -1;
    int _wake = -1;  ///< An eventfd that interrupts the loop's wait.
    std::atomic<bool> _stopping = false;
    std::atomic<size_t> _waitingAnswerBytes = 0;  ///< Of answers made and not yet taken by their clients.
};

/// The answer as it goes on the wire: status line, headers and body in one buffer. The body is moved into it, so
/// that a large answer is not held twice; the status line and headers go in front of it in place when the body's
/// buffer has room for them.
std::string WriteResponse(httplib::Response& response, bool keepAlive);

}  // namespace Server
