#pragma once

#include "Korrin/Prelude.h"

/// The game. It speaks the language of the framework and the engine without a prefix.
namespace Entities {
using namespace Korrin;
}  // namespace Entities
