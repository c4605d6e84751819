#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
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

/// Header names compare without regard to case.
struct CaseInsensitiveLess {
    bool operator()(std::string_view a, std::string_view b) const;
};

/// A complete request as a handler sees it.
struct HttpRequest {
    std::string Method;
    std::string Path;     ///< Decoded, though an escaped control character stays escaped.
    std::string RawPath;  ///< As it came, still escaped: what the log shows, so that no path can forge a line.
    std::multimap<std::string, std::string, CaseInsensitiveLess> Headers;
    std::multimap<std::string, std::string> Params;  ///< The query's, decoded.
    std::string Body;
    std::string RemoteAddress;  ///< The connection's own, without its port.
    std::smatch Matches;        ///< The route's groups over `Path`.

    /// The first value of a header; empty when there is none.
    std::string Header(std::string_view name) const;
    bool HasParam(const std::string& name) const { return Params.contains(name); }
    /// The first value of a query parameter; empty when there is none.
    std::string Param(const std::string& name) const;
};

/// What a handler answers. A status left at 0 answers 200.
struct HttpResponse {
    int Status = 0;
    std::string Body;
    std::string ContentType = "application/json";
    std::string Allow;  ///< Of a 405: the methods that the path takes.

    void SetContent(std::string body, std::string contentType) {
        Body = std::move(body);
        ContentType = std::move(contentType);
    }
};

/// An HTTP/1.1 server in two halves. One thread waits on every connection at once and reads each request whole,
/// so a slow, idle or lying client costs a buffer and nothing else; only complete requests go to a small fixed
/// pool of workers, which run the handlers. Each answer leaves in one write with Nagle's delay off.
class HttpServer {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    /// Fills in the body of a refusal that no handler answered (a malformed request, no such call...).
    using ErrorHandler = std::function<void(HttpResponse&)>;
    /// Told of every answer, after it was made.
    using Logger = std::function<void(const HttpRequest&, const HttpResponse&)>;

    explicit HttpServer(HttpLimits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// The pattern must match the whole path; its groups land in the request's `Matches`.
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
    struct Transport;
    class Connection;

    void Add(const char* method, const std::string& pattern, Handler handler);
    /// A refusal that no handler made, in the API's form, logged as a request that could not be read.
    HttpResponse Refusal(int status) const;
    /// Runs the handler of a complete request, on a worker. The answer's body is counted among the bytes waiting
    /// until `LetGoOfAnswer()`; one that would pass their cap is refused in its place.
    HttpResponse Serve(HttpRequest& request);
    void LetGoOfAnswer(size_t bytes) { _waitingAnswerBytes -= bytes; }
    /// Counts an answer's bytes among those waiting; false, and nothing counted, when a large one would pass the cap.
    bool HoldAnswer(size_t bytes);

    HttpLimits _limits;
    std::vector<Route> _routes;
    ErrorHandler _errorHandler;
    Logger _logger;
    std::unique_ptr<Transport> _transport;
    std::atomic<bool> _stopping = false;
    std::atomic<size_t> _waitingAnswerBytes = 0;  ///< Of answers made and not yet taken by their clients.
};

}  // namespace Server
