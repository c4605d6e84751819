#pragma once

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Server {
namespace Client {

namespace beast = boost::beast;
namespace http = boost::beast::http;

/// What a server answered: its status and its body.
struct ClientAnswer {
    int Status = 0;
    std::string Body;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// A client as the game's would be: one kept-alive connection to a server, opened again when the server let it go,
/// with JSON bodies. A call that gets no answer in time, or whose connection breaks, has no answer.
class HttpClient {
public:
    HttpClient(std::string host, int port) : _host(std::move(host)), _port(port) {}

    /// Calls go out from this address of the machine (another address of the loopback, say).
    void FromAddress(std::string address) {
        _from = std::move(address);
        Close();
    }

    std::optional<ClientAnswer> Get(const std::string& path, const HttpHeaders& headers = {}) {
        return Call(http::verb::get, path, headers, "");
    }
    std::optional<ClientAnswer> Post(const std::string& path, const std::string& body) {
        return Call(http::verb::post, path, {}, body);
    }
    std::optional<ClientAnswer> Post(const std::string& path, const HttpHeaders& headers, const std::string& body) {
        return Call(http::verb::post, path, headers, body);
    }
    std::optional<ClientAnswer> Put(const std::string& path, const HttpHeaders& headers, const std::string& body) {
        return Call(http::verb::put, path, headers, body);
    }
    std::optional<ClientAnswer> Delete(const std::string& path, const HttpHeaders& headers, const std::string& body) {
        return Call(http::verb::delete_, path, headers, body);
    }

    /// By method name: GET, PUT, DELETE, and POST for any other.
    std::optional<ClientAnswer> Send(const std::string& method, const std::string& path, const HttpHeaders& headers,
                                     const std::string& body) {
        http::verb verb = method == "GET"      ? http::verb::get
                          : method == "PUT"    ? http::verb::put
                          : method == "DELETE" ? http::verb::delete_
                                               : http::verb::post;
        return Call(verb, path, headers, verb == http::verb::get ? "" : body);
    }

private:
    static constexpr auto WAIT = std::chrono::seconds(30);

    std::optional<ClientAnswer> Call(http::verb verb, const std::string& path, const HttpHeaders& headers,
                                     const std::string& body) {
        http::request<http::string_body> request(verb, path, 11);
        request.set(http::field::host, _host);
        for (const auto& [name, value] : headers) request.insert(name, value);
        if (verb != http::verb::get) {
            request.set(http::field::content_type, "application/json");
            request.body() = body;
        }
        request.prepare_payload();
        // A kept-alive connection that the server has let go meanwhile is opened again, once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            bool reused = _stream.has_value();
            if (!reused && !Connect()) return std::nullopt;
            beast::error_code error = Run([&](auto done) { http::async_write(*_stream, request, done); });
            bool nothingCame = true;
            if (!error) {
                http::response_parser<http::string_body> parser;
                parser.body_limit(boost::none);
                error = Run([&](auto done) { http::async_read(*_stream, _buffer, parser, done); });
                nothingCame = !parser.got_some();
                if (!error) {
                    auto& answer = parser.get();
                    ClientAnswer result{static_cast<int>(answer.result_int()), std::move(answer.body())};
                    if (!answer.keep_alive()) Close();
                    return result;
                }
            }
            Close();
            if (!reused || !nothingCame) return std::nullopt;
        }
        return std::nullopt;
    }

    bool Connect() {
        _stream.emplace(_io);
        beast::error_code error;
        auto& socket = _stream->socket();
        auto address = boost::asio::ip::make_address(_host, error);
        if (error) return false;
        boost::asio::ip::tcp::endpoint server(address, static_cast<unsigned short>(_port));
        socket.open(server.protocol(), error);
        if (!error && !_from.empty()) socket.bind({boost::asio::ip::make_address(_from, error), 0}, error);
        if (!error) error = Run([&](auto done) { _stream->async_connect(server, done); });
        if (!error) socket.set_option(boost::asio::ip::tcp::no_delay(true), error);
        if (error) Close();
        return !error;
    }

    void Close() {
        _stream.reset();
        _buffer.clear();
    }

    /// Runs one operation to its end or the wait's.
    template <typename Start>
    beast::error_code Run(Start start) {
        beast::error_code result;
        _stream->expires_after(WAIT);
        start([&result](const beast::error_code& error, auto&&...) { result = error; });
        _io.restart();
        _io.run();
        return result;
    }

    std::string _host;
    int _port;
    std::string _from;
    boost::asio::io_context _io;
    std::optional<beast::tcp_stream> _stream;
    beast::flat_buffer _buffer;
};

}  // namespace Client

using Client::ClientAnswer;
using Client::HttpClient;
using Client::HttpHeaders;

}  // namespace Server
