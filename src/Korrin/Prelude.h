#pragma once

#include "Engine/Prelude.h"

/// The framework. It speaks the engine's language without a prefix, and knows nothing of the game.
namespace Korrin {
using namespace Engine;
}  // namespace Korrin
