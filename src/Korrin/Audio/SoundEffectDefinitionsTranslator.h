/*
 * Binds the generic definitions translator to sound effects; SoundEffectPlayer goes through its
 * instance to find effects by name.
 */
#pragma once

#include "Korrin/Audio/SoundEffectDefinition.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Korrin {

/// Lists every sound effect.
class SoundEffectDefinitionsTranslator final
    : public ADefinitionsTranslator<SoundEffectDefinition, SoundEffectDefinitionsTranslator> {
    REFLECTED(SoundEffectDefinitionsTranslator);
};

}  // namespace Korrin
