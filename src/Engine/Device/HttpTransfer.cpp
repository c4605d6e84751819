/*
 * Carries one request over the network with libcurl, on a thread of its own, and turns the outcome
 * into an HttpResponse. The constructor hands the request to the thread, which checks it, runs it
 * through an Exchange, stores the response and only then raises the done flag; the response may be
 * read once that flag is seen. An Exchange sets its curl options up front, then drives the
 * transfer in short polls so that a request to stop is noticed. Curl hands the body to Receive on
 * that same thread, so the body needs no lock.
 */
#include "Engine/Device/HttpTransfer.h"
#include "Engine/Math/Math.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace Engine {
namespace {

constexpr const char* PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 8;
constexpr double MAX_TIMEOUT_SECONDS = 3600;
constexpr int POLL_MILLISECONDS = 20;

// The free function is part of the type, so the pointer carries no deleter state;
// integral_constant turns into the function when it is called.
template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

HttpResponse ConnectionError(std::string why) {
    return {.Result = HttpResult::ConnectionError, .Error = std::move(why)};
}

/// A line break would let a value smuggle in headers, or a whole request, of its own.
bool IsWellFormed(const HttpRequest& request) {
    // The explicit length puts the NUL itself in the searched set. It is refused as well because
    // the texts go to curl through c_str(), which would end at it.
    const auto isOneLine = [](const std::string& text) { return text.find_first_of("\r\n\0", 0, 3) == text.npos; };
    return !request.Method.empty() &&
           std::ranges::all_of(request.Method, [](char c) { return c >= 'A' && c <= 'Z'; }) && isOneLine(request.Url) &&
           std::ranges::all_of(request.Headers,
                               [&](const auto& header) { return isOneLine(header.first + header.second); }) &&
           std::ranges::all_of(request.Form, [&](const auto& part) { return isOneLine(part.ContentType); });
}

class Exchange {
public:
    explicit Exchange(const HttpRequest& request) : _request(request) {
        // Zero and negative values fall back to the default of the struct.
        const double timeout = request.TimeoutSeconds > 0 ? request.TimeoutSeconds : HttpRequest().TimeoutSeconds;
        Set(CURLOPT_URL, request.Url.c_str());
        Set(CURLOPT_DEFAULT_PROTOCOL, "https");
        Set(CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        // A request that starts on https cannot be redirected down to plain http.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, request.Url.starts_with("http:") ? PROTOCOLS : "https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        // The lower bound keeps a tiny timeout from truncating to 0 ms, which curl takes as no
        // limit: 0.0004 s becomes 1 ms.
        Set(CURLOPT_TIMEOUT_MS, Math::TruncateTo<long>(std::clamp(timeout, 0.001, MAX_TIMEOUT_SECONDS) * 1000));
        if (request.ConnectTimeoutSeconds > 0) {
            Set(CURLOPT_CONNECTTIMEOUT_MS,
                Math::TruncateTo<long>(std::clamp(request.ConnectTimeoutSeconds, 0.001, MAX_TIMEOUT_SECONDS) * 1000));
        }
        // Without this curl may use signals for its timeouts, which does not work in a program
        // with several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        // Curl keeps this pointer, so the object must stay where it is until the transfer ends.
        Set(CURLOPT_WRITEDATA, this);
        SetHeaders();
        SetBodyAndMethod();
    }

    HttpResponse Run(std::stop_token stop) {
        const CURLcode code = Perform(stop);
        // Receive refuses bytes by returning 0, and curl reports that as a write error.
        if (code == CURLE_WRITE_ERROR) {
            return {.Result = HttpResult::DataProcessingError, .Error = "The response is too large"};
        }
        if (code != CURLE_OK) return ConnectionError(curl_easy_strerror(code));
        long status = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return HttpResponse::FromStatus(static_cast<int>(status), std::move(_body));
    }

private:
    // The curl call is variadic and converts nothing, so the value must already have the type that
    // the option expects: 1L, not 1.
    void Set(CURLoption option, auto value) { curl_easy_setopt(_easy.get(), option, value); }

    void SetHeaders() {
        for (const auto& [name, value] : _request.Headers) {
            // Appending returns the head of the list, which is new for the first header. Release
            // and reset pass it through without freeing it in between.
            _headers.reset(curl_slist_append(_headers.release(), (name + ": " + value).c_str()));
        }
        Set(CURLOPT_HTTPHEADER, _headers.get());
    }

    void SetBodyAndMethod() {
        const std::string& method = _request.Method;
        // POST and PUT count as having a body even when it is empty, so that a length of 0 is
        // sent.
        const bool hasBody = !_request.Form.empty() || !_request.Body.empty() || method == "POST" || method == "PUT";
        if (!_request.Form.empty()) {
            SetForm();
        } else if (hasBody) {
            // The size is given because the body may hold NUL bytes. Curl does not copy the body,
            // which therefore has to outlive the transfer.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.Body.size()));
            Set(CURLOPT_POSTFIELDS, _request.Body.data());
        }
        // Otherwise curl would wait for a body that an answer to HEAD never brings.
        if (method == "HEAD") Set(CURLOPT_NOBODY, 1L);
        // Names the method only where curl would choose another: a PUT goes out as a POST under
        // another name, a DELETE without a body as a renamed GET.
        if (method != (hasBody ? "POST" : "GET")) Set(CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    void SetForm() {
        _form.reset(curl_mime_init(_easy.get()));
        for (const HttpFormPart& field : _request.Form) {
            curl_mimepart* part = curl_mime_addpart(_form.get());
            curl_mime_name(part, field.Name.c_str());
            curl_mime_data(part, field.Data.data(), field.Data.size());
            if (!field.ContentType.empty()) curl_mime_type(part, field.ContentType.c_str());
            if (!field.FileName.empty()) curl_mime_filename(part, field.FileName.c_str());
        }
        Set(CURLOPT_MIMEPOST, _form.get());
    }

    // Uses a multi handle because curl_easy_perform would block until the end. Each wait lasts at
    // most POLL_MILLISECONDS, after which the stop token is looked at again.
    CURLcode Perform(std::stop_token stop) {
        const Owned<CURLM, curl_multi_cleanup> multi(curl_multi_init());
        if (curl_multi_add_handle(multi.get(), _easy.get()) != CURLM_OK) return CURLE_FAILED_INIT;
        int count = 0;
        while (!stop.stop_requested() && curl_multi_perform(multi.get(), &count) == CURLM_OK && count > 0) {
            curl_multi_poll(multi.get(), nullptr, 0, POLL_MILLISECONDS, nullptr);
        }
        // There is no message when the loop was stopped early, and that counts as aborted. The
        // message does not survive the removal of the handle, so its code is copied first.
        const CURLMsg* outcome = curl_multi_info_read(multi.get(), &count);
        const CURLcode code = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(multi.get(), _easy.get());
        return code;
    }

    // The ignored parameter is a size that curl always gives as 1. With a limit of 100 and 90
    // bytes held, a chunk of 10 is taken and one of 11 ends the transfer.
    static size_t Receive(char* bytes, size_t, size_t count, void* context) {
        Exchange& self = *static_cast<Exchange*>(context);
        if (self._body.size() + count > self._request.MaxResponseBytes) return 0;
        self._body.append(bytes, count);
        return count;
    }

    // Not a copy: the request must outlive the exchange.
    const HttpRequest& _request;
    std::string _body;
    Owned<curl_slist, curl_slist_free_all> _headers;
    Owned<curl_mime, curl_mime_free> _form;
    // Declared last, so it is cleaned up first, while the headers and the form that it points to
    // still exist.
    Owned<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
};

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request) {
    // A static local is initialised once even if several threads arrive together, and here before
    // any transfer thread starts.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (request.HoldFramesSeconds >= 0) {
        _heldUntil = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(request.HoldFramesSeconds));
    }
    // Started after everything else is set, since the thread writes to members of this object. The
    // hold time is read above, before the request is moved away.
    _thread = std::jthread([this, request = std::move(request)](std::stop_token stop) {
        _response = IsWellFormed(request) ? Exchange(request).Run(stop) : ConnectionError("The request is malformed");
        _done = true;
    });
}

}  // namespace Engine
