#pragma once

#include "Engine/Prelude.h"

/// The framework. It speaks the engine's language without a prefix, and knows nothing of the game.
namespace Korrin {
using namespace Engine;
}  // namespace Korrin

// Where a word stands as a level and once deeper below it, the deeper namespace is declared first: every later opening
// of the shallower one then extends it, and the two paths name one namespace. Declared after the shallower one, it
// would make the compiler take every later opening of the shallower one, and every type that is declared ahead in it,
// for a new namespace of the same name.
namespace Korrin::inline Core::inline Utils {}
namespace Korrin::inline Core::inline ExtensionMethods {}
namespace Korrin::inline Utils::inline Animations {}
namespace Korrin::inline Core::inline Debugging {}
namespace Korrin::inline Core::inline External {}
namespace Korrin::inline Utils::inline DynamicSprites {}
namespace Korrin::inline View::inline Window::inline Behaviour {}
