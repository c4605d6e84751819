#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"

namespace Engine {

/// How a request ended. A protocol error is a status of 400 or more; a data-processing error, a body that is too large.
enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

/// One part of a multipart form.
struct HttpFormPart {
    std::string Name;
    std::string Data;
    std::string ContentType;
    std::string FileName;  ///< Empty for a plain field.
};

/// What to ask of a server.
struct HttpRequest {
    std::string Method = "GET";
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    std::vector<HttpFormPart> Form;  ///< Sent in place of the body.
    double TimeoutSeconds = 60;      ///< For the whole exchange. No request waits for ever: 0 means the default.
    /// For reaching the server, within TimeoutSeconds: a server that is down is known as such soon. 0: no limit of its
    /// own.
    double ConnectTimeoutSeconds = 10;
    size_t MaxResponseBytes = 32 << 20;
    /// How long at most, in real time, a driver on a virtual clock holds the frames for this answer (WaitForTransfers):
    /// for a caller that itself waits only so long on the game's clock, which must then run on, as a device's does
    /// while the answer is still on its way. Negative: for as long as the transfer lasts.
    double HoldFramesSeconds = -1;
};

/// What came of a request.
struct HttpResponse {
    HttpResult Result = HttpResult::InProgress;
    int StatusCode = 0;  ///< 0 when no server answered.
    std::string Body;
    std::string Error;  ///< Empty on success.

    /// A server's answer, with the result and the error text that go with its status.
    static HttpResponse FromStatus(int statusCode, std::string body = {});
    bool Succeeded() const { return Result == HttpResult::Success; }
};

/// Requests over http and https only. Certificates are checked, and redirects followed.
namespace Http {

/// Runs off the main thread and ends on a later frame. A failure is a response; only cancellation throws.
Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {});

/// Holds the calling thread until every request on the network has its answer, or the seconds have passed, or the
/// request's own HoldFramesSeconds since it left. For a driver on a virtual clock, so that a frame never runs ahead of
/// the answers it is waiting for: the network then takes no time on that clock, as on a device whose frames wait for
/// nothing.
void WaitForTransfers(double maxSeconds);

/// Percent-encodes a query key or value.
std::string Escape(std::string_view text);

/// Answers in place of a server, or returns nothing for a request that is not its business.
using StandIn = std::function<std::optional<HttpResponse>(const HttpRequest&)>;
/// Stand-ins are asked on the frame after a request, newest first, before the network is. They last until the engine
/// stops.
void AddStandIn(StandIn standIn);

}  // namespace Http

}  // namespace Engine
