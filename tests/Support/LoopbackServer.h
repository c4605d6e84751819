/*
 * Serves one HTTP answer from the test's own thread: Serve alternates between an engine frame and
 * a short poll of its socket, so a client that advances by frames and the server make progress
 * together. The constructor already binds and listens, so `url` is ready and a client may connect
 * before Serve is called. The request's raw bytes stay in `received` until the next Serve.
 */
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>

#include "Support/EngineTest.h"

namespace Engine {

/// A real web server on the loopback address, which runs between a test's frames.
class LoopbackServer {
public:
    LoopbackServer() {
        setenv("no_proxy", "127.0.0.1", 1);
        // The port is left at zero, so the system picks a free one, which getsockname reads back
        // for `url`.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(_listener, 4);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        url = fmt::format("http://127.0.0.1:{}/path", ntohs(address.sin_port));
    }
    ~LoopbackServer() { close(_listener); }

    /// Runs frames until `done`. Answers once the request contains `ending`, or never when there is no answer.
    void Serve(EngineTest& test, const std::function<bool()>& done, std::string answer,
               const std::string& ending = "\r\n\r\n") {
        received.clear();
        int connection = -1;
        while (!done()) {
            test.RunFrames();
            pollfd waiting{connection < 0 ? _listener : connection, POLLIN};
            if (poll(&waiting, 1, 2) <= 0) continue;
            if (connection < 0) {
                connection = accept(_listener, nullptr, nullptr);
                continue;
            }
            char bytes[4096];
            // A failed read gives -1, which append would take as a huge length; max makes it 0.
            received.append(bytes, std::max<ssize_t>(0, read(connection, bytes, sizeof bytes)));
            if (received.find(ending) == received.npos) continue;
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            // Emptied so that later turns, which still find the ending in `received`, do not send
            // it again.
            answer.clear();
        }
        close(connection);
    }

    static std::string Answer(int status, std::string_view body, std::string_view header = "Server: test") {
        return fmt::format("HTTP/1.1 {} X\r\n{}\r\nContent-Length: {}\r\n\r\n{}", status, header, body.size(), body);
    }

    std::string url;
    std::string received;

private:
    int _listener = socket(AF_INET, SOCK_STREAM, 0);
};

}  // namespace Engine
