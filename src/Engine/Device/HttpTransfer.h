#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "Engine/Device/Http.h"

namespace Engine {

/// One request on its own thread. Game code uses `Http::Send`.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);

    bool IsDone() const { return _done; }
    /// Only once it is done.
    HttpResponse TakeResponse() { return std::move(_response); }
    /// Asks the thread to end soon, without waiting for it.
    void Abandon() { _thread.request_stop(); }
    bool IsAbandoned() const { return _thread.get_stop_token().stop_requested(); }
    /// Until when a driver on a virtual clock holds its frames for the answer.
    std::chrono::steady_clock::time_point HeldUntil() const { return _heldUntil; }

private:
    std::chrono::steady_clock::time_point _heldUntil = std::chrono::steady_clock::time_point::max();
    HttpResponse _response;
    std::atomic<bool> _done = false;
    std::jthread _thread;  ///< Last, so that it is joined before the rest goes.
};

}  // namespace Engine
