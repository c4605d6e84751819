#pragma once

#include "Engine/Audio/Wave.h"
#include "synthesise/Recipe.h"

namespace Synthesise {

/// The finished stereo sound, scaled to the recipe's peak. The same recipe always gives the same samples.
/// Throws `RecipeError` when it is silent.
Engine::Wave Render(const Recipe& recipe);

}  // namespace Synthesise
