#pragma once

#include <utility>

#include "Engine/Core/Log.h"

namespace Engine {

/// Runs an action when its scope is left, however that happens: `ScopeExit done([this] { _busy = false; });`
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : _action(std::move(action)) {}
    ~ScopeExit() { Guarded(_action); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action _action;
};

}  // namespace Engine
