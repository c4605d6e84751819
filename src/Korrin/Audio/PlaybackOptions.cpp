/*
 * Describes the transition and playback option types to reflection, field by field, and gives the
 * shared preset its place in the asset menu.
 */
#include "Korrin/Audio/PlaybackOptions.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(TransitionParameters, Object) {
    FIELD(_Duration);
    FIELD(_InEase);
    FIELD(_OutEase);
}

REFLECT(TransitionParametersPreset, Asset) {
    type.With(AssetMenu("Audio/Transition Parameters Preset", "New Transition Parameters Preset"));
    FIELD(_Parameters);
}

REFLECT_STRUCT(PlaybackOptions) {
    FIELD(TransitionParams);
    FIELD(ForcePlayFromBeginning);
    FIELD(IgnoreTimescale);
}

}  // namespace Korrin
