#pragma once

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Weakly held handlers, walked live: one that is added during a walk is called in it, and one that is removed is not.
template <class Handler>
class HandlerList {
public:
    void Add(Handler* handler) { _handlers.emplace_back(handler); }
    bool Contains(Handler* handler) const { return std::ranges::count(_handlers, handler, &Weak<Handler>::Get) > 0; }

    /// Takes out the first occurrence. Its place stays until a walk ends, so that no walk skips its successor.
    void Remove(Handler* handler) {
        const auto found = std::ranges::find(_handlers, handler, &Weak<Handler>::Get);
        if (found == _handlers.end()) return;
        *found = nullptr;
        Sweep();
    }

    /// A handler's failure is logged, and the next is called.
    template <class Method, class... Args>
    void CallEach(Method method, Args&&... args) {
        ++_walks;
        for (size_t i = 0; i < _handlers.size(); ++i) {
            if (Handler* handler = _handlers[i].Get()) Guarded([&] { (handler->*method)(args...); }, handler);
        }
        --_walks;
        Sweep();
    }

private:
    void Sweep() {
        if (_walks == 0) std::erase_if(_handlers, [](const Weak<Handler>& handler) { return !handler; });
    }

    std::vector<Weak<Handler>> _handlers;
    int _walks = 0;
};

}  // namespace Korrin
