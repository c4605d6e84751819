/*
 * Registers both kinds of sound effect and their translator with reflection. DescribeSound adds
 * the fields that the two effects inherit from ISoundEffect.
 */
#include "Korrin/Audio/SoundEffectDefinition.h"

#include "Engine/Audio/AudioMixer.h"
#include "Korrin/Audio/SoundEffectDefinitionsTranslator.h"

namespace Korrin {

REFLECT(SoundEffectDefinition, SavedDefinition) {
    DescribeSound(type);
}

REFLECT(SoundEffectItem, Object) {
    type.With(Obsolete("Use SoundEffectDefinition instead."));
    FIELD(_Name);
    DescribeSound(type);
}

REFLECT(SoundEffectDefinitionsTranslator, ADefinitionsTranslator) {}

}  // namespace Korrin
