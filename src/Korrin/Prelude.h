#pragma once

#include "Engine/Prelude.h"

/// The framework. It speaks the engine's language without a prefix, and knows nothing of the game.
namespace Korrin {
using namespace Engine;
}  // namespace Korrin

// Where two namespaces share a word at different depths, the deeper one is declared first. Declared after the
// shallower one, it would make the compiler take every later opening of the shallower one, and every type that is
// declared ahead in it, for a new one of the same name.
namespace Korrin::inline Core::inline Utils {}
namespace Korrin::inline Core::inline ExtensionMethods {}
namespace Korrin::inline Utils::inline Animations {}
namespace Korrin::inline Core::inline Debugging {}
namespace Korrin::inline Core::inline External {}
namespace Korrin::inline Utils::inline DynamicSprites {}
namespace Korrin::inline View::inline Window::inline Behaviour {}
