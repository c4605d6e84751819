#pragma once

#include <functional>

#include "Engine/Tasks/Cancellation.h"
#include "Engine/Tasks/Task.h"

namespace App {

/// What the local ad networks show in place of a full-screen ad: a short countdown in the game's look, with a button
/// that closes it early. `shown` is called once it is on the screen; the answer is whether it was watched to the end.
Engine::Task<bool> ShowPlaceholderAdvert(Engine::CancellationToken token, std::function<void()> shown);

}  // namespace App
