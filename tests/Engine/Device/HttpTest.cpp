#include "Engine/Device/Http.h"

#include <chrono>

#include "Engine/Device/Device.h"
#include "Support/LoopbackServer.h"

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class HttpTest : public EngineTest, public LoopbackServer {
protected:
    // The request must be sent before Serve runs, as serving goes on until its task is done. An
    // empty answer leaves the client waiting, and ending is the text that closes the request on
    // the wire, by default the blank line after the headers.
    HttpResponse Exchange(HttpRequest request, std::string answer = {}, std::string ending = "\r\n\r\n") {
        const auto task = Http::Send(std::move(request));
        Serve(*this, [&] { return task.IsDone(); }, std::move(answer), ending);
        return task.Result();
    }
};

TEST_F(HttpTest, SendsEachMethodWithItsHeadersAndBody) {
    for (const std::string method : {"GET", "HEAD", "DELETE", "POST", "PUT"}) {
        const std::string body = method[0] == 'P' ? "sent" : "";
        // A body comes after the blank line, so the ending includes it; otherwise the server could
        // answer before it had read "sent".
        const auto response = Exchange({method, url + "?q=" + Http::Escape("a b&é"), {{"X-Key", "7"}}, body},
                                       Answer(200, "hello"), "\r\n\r\n" + body);
        EXPECT_TRUE(response.Succeeded()) << response.Error;
        EXPECT_EQ(response.Body, method == "HEAD" ? "" : "hello");
        // Escaping works on UTF-8 bytes: é is two of them and becomes %C3%A9, while a blank
        // becomes %20 and not a plus.
        EXPECT_THAT(received, StartsWith(method + " /path?q=a%20b%26%C3%A9 "));
        EXPECT_THAT(received, HasSubstr("X-Key: 7\r\n"));
    }
}

TEST_F(HttpTest, PostsAMultipartForm) {
    // A form holds blank lines between its parts, so the request ends at the "--" of its closing
    // boundary instead.
    Exchange({.Method = "POST",
              .Url = url,
              .Form = {{"json", "{}", "application/json"}, {"log", "text", "text/csv", "a.csv"}}},
             Answer(200, ""), "--\r\n");
    EXPECT_THAT(received, HasSubstr("name=\"json\"\r\nContent-Type: application/json\r\n\r\n{}\r\n"));
    EXPECT_THAT(received, HasSubstr("name=\"log\"; filename=\"a.csv\"\r\nContent-Type: text/csv\r\n\r\ntext\r\n"));
}

TEST_F(HttpTest, TellsTheKindsOfFailureApart) {
    // An error status still carries its body, so callers can read what the server said.
    const auto missing = Exchange({.Url = url}, Answer(404, "gone"));
    EXPECT_EQ(missing.Result, HttpResult::ProtocolError);
    EXPECT_EQ(missing.Body, "gone");
    EXPECT_THAT(missing.Error, HasSubstr("404"));
    // The five bytes of "hello" are one more than the limit allows.
    EXPECT_EQ(Exchange({.Url = url, .MaxResponseBytes = 4}, Answer(200, "hello")).Result,
              HttpResult::DataProcessingError);
    EXPECT_EQ(Exchange({.Url = url, .TimeoutSeconds = 0.05}).Result, HttpResult::ConnectionError);
}

TEST_F(HttpTest, RefusesLocalFilesAndSmuggledHeaders) {
    EXPECT_EQ(Exchange({.Url = "file:///etc/passwd"}).Result, HttpResult::ConnectionError);
    // The first address is refused outright, this one only after a redirect: following it to
    // another scheme must fail just the same.
    EXPECT_EQ(Exchange({.Url = url}, Answer(302, "", "Location: file:///etc/passwd")).Result,
              HttpResult::ConnectionError);
    EXPECT_EQ(Exchange({.Url = url, .Headers = {{"A", "b\r\nC: d"}}}, Answer(200, "")).Result,
              HttpResult::ConnectionError);
    // Speaks of the last exchange, as the redirect before it did reach the server: a line break
    // within a header's value stops the request before anything is sent.
    EXPECT_EQ(received, "");
}

TEST_F(HttpTest, AnUnansweredRequestCanBeCancelledOrLeftBehind) {
    CancellationSource source;
    const auto cancelled = Http::Send({.Url = url}, source.Token());
    // Its task is dropped at once, and the frames that follow must cope with a transfer nobody
    // waits for.
    Http::Send({.Url = url});
    RunFrames(3);
    source.Cancel();
    EXPECT_THROW(Await(cancelled), OperationCanceled);
}

// A driver on a virtual clock holds its frames for an answer on its way, but for one whose caller waits only so long:
// the frames run on past that, while the request still waits.
TEST_F(HttpTest, ADriverHoldsItsFramesForAnAnswerNoLongerThanTheRequestSays) {
    const auto unanswered = Http::Send({.Url = url, .TimeoutSeconds = 30, .HoldFramesSeconds = 0.2});
    RunFrames(2);
    const auto began = std::chrono::steady_clock::now();
    Http::WaitForTransfers(10);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The bound lies far above the hold of 0.2 seconds and far below the 10 given to the wait, so
    // a slow machine passes and an ignored hold does not.
    EXPECT_LT(waited, 5) << "held past the request's own hold";
    EXPECT_FALSE(unanswered.IsDone());
}

TEST_F(HttpTest, AStandInAnswersOnALaterFrameUnlessTheNetworkIsDown) {
    Http::AddStandIn([](const HttpRequest& request) { return HttpResponse::FromStatus(200, request.Url); });
    Http::AddStandIn([](const HttpRequest&) { return std::nullopt; });
    const auto task = Http::Send({.Url = "https://example.invalid"});
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(Await(task).Body, "https://example.invalid");

    Device::SimulateReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Await(Http::Send({.Url = "https://example.invalid"})).Result, HttpResult::ConnectionError);
}

}  // namespace
}  // namespace Engine
