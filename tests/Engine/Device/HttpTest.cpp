#include "Engine/Device/Http.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "Engine/Device/Device.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// A real server on the loopback address, which runs between the test's frames.
class HttpTest : public EngineTest {
protected:
    HttpTest() {
        setenv("no_proxy", "127.0.0.1", 1);
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(_listener, 4);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        url = fmt::format("http://127.0.0.1:{}/path", ntohs(address.sin_port));
    }
    ~HttpTest() override { close(_listener); }

    /// Answers once the request contains `ending`, or never when there is no answer.
    HttpResponse Exchange(HttpRequest request, std::string answer = {}, std::string ending = "\r\n\r\n") {
        const auto task = Http::Send(std::move(request));
        received.clear();
        int connection = -1;
        while (!task.IsDone()) {
            RunFrames();
            pollfd waiting{connection < 0 ? _listener : connection, POLLIN};
            if (poll(&waiting, 1, 2) <= 0) continue;
            if (connection < 0) {
                connection = accept(_listener, nullptr, nullptr);
                continue;
            }
            char bytes[4096];
            received.append(bytes, std::max<ssize_t>(0, read(connection, bytes, sizeof bytes)));
            if (received.find(ending) == received.npos) continue;
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            answer.clear();
        }
        close(connection);
        return task.Result();
    }

    static std::string Answer(int status, std::string_view body, std::string_view header = "Server: test") {
        return fmt::format("HTTP/1.1 {} X\r\n{}\r\nContent-Length: {}\r\n\r\n{}", status, header, body.size(), body);
    }

    std::string url;
    std::string received;

private:
    int _listener = socket(AF_INET, SOCK_STREAM, 0);
};

TEST_F(HttpTest, SendsEachMethodWithItsHeadersAndBody) {
    for (const std::string method : {"GET", "HEAD", "DELETE", "POST", "PUT"}) {
        const std::string body = method[0] == 'P' ? "sent" : "";
        const auto response = Exchange({method, url + "?q=" + Http::Escape("a b&é"), {{"X-Key", "7"}}, body},
                                       Answer(200, "hello"), "\r\n\r\n" + body);
        EXPECT_TRUE(response.Succeeded()) << response.Error;
        EXPECT_EQ(response.Body, method == "HEAD" ? "" : "hello");
        EXPECT_THAT(received, StartsWith(method + " /path?q=a%20b%26%C3%A9 "));
        EXPECT_THAT(received, HasSubstr("X-Key: 7\r\n"));
    }
}

TEST_F(HttpTest, PostsAMultipartForm) {
    Exchange({.Method = "POST",
              .Url = url,
              .Form = {{"json", "{}", "application/json"}, {"log", "text", "text/csv", "a.csv"}}},
             Answer(200, ""), "--\r\n");
    EXPECT_THAT(received, HasSubstr("name=\"json\"\r\nContent-Type: application/json\r\n\r\n{}\r\n"));
    EXPECT_THAT(received, HasSubstr("name=\"log\"; filename=\"a.csv\"\r\nContent-Type: text/csv\r\n\r\ntext\r\n"));
}

TEST_F(HttpTest, TellsTheKindsOfFailureApart) {
    const auto missing = Exchange({.Url = url}, Answer(404, "gone"));
    EXPECT_EQ(missing.Result, HttpResult::ProtocolError);
    EXPECT_EQ(missing.Body, "gone");
    EXPECT_THAT(missing.Error, HasSubstr("404"));
    EXPECT_EQ(Exchange({.Url = url, .MaxResponseBytes = 4}, Answer(200, "hello")).Result,
              HttpResult::DataProcessingError);
    EXPECT_EQ(Exchange({.Url = url, .TimeoutSeconds = 0.05}).Result, HttpResult::ConnectionError);
}

TEST_F(HttpTest, RefusesLocalFilesAndSmuggledHeaders) {
    EXPECT_EQ(Exchange({.Url = "file:///etc/passwd"}).Result, HttpResult::ConnectionError);
    EXPECT_EQ(Exchange({.Url = url}, Answer(302, "", "Location: file:///etc/passwd")).Result,
              HttpResult::ConnectionError);
    EXPECT_EQ(Exchange({.Url = url, .Headers = {{"A", "b\r\nC: d"}}}, Answer(200, "")).Result,
              HttpResult::ConnectionError);
    EXPECT_EQ(received, "");
}

TEST_F(HttpTest, AnUnansweredRequestCanBeCancelledOrLeftBehind) {
    CancellationSource source;
    const auto cancelled = Http::Send({.Url = url}, source.Token());
    Http::Send({.Url = url});
    RunFrames(3);
    source.Cancel();
    EXPECT_THROW(Await(cancelled), OperationCanceled);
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
