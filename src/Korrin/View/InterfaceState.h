#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// For whatever would like to interrupt the player.
namespace InterfaceState {

/// The game has loaded, and the screen is not changing.
bool IsSettled();
bool IsAnyWindowOpen();

}  // namespace InterfaceState

}  // namespace Korrin
