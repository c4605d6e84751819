/*
 * Turns an effect's settings into the parameters of one play, and matches effects by name. The
 * draw is made afresh on each call, so two plays of one effect may differ in clip and pitch.
 */
#include "Korrin/Audio/ISoundEffect.h"

#include <ranges>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Format/Strings.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(AudioClipVariation) {
    type.Shorthand("AudioClip");
    FIELD(_AudioClip);
    FIELD(_Volume).Min(0).Max(1);
    FIELD(_Loop);
}

std::optional<SoundItemParameters> ISoundEffect::TryGetSoundItemParameters() const {
    auto valid = _AudioClipVariations | std::views::filter(&AudioClipVariation::IsValid);
    const auto count = std::ranges::distance(valid);
    if (count == 0) return std::nullopt;
    // Stepping on from begin() needs at least one element to land on, hence the return on a count
    // of 0.
    const AudioClipVariation& picked = *std::ranges::next(valid.begin(), Engine::Random::Cosmetic().Index(count));
    // The two volumes multiply: a variation at 0.5 in an effect at 0.8 plays at 0.4.
    return SoundItemParameters{.Clip = picked.AudioClip(),
                               .Volume = picked.Volume() * _Volume,
                               .Pitch = Engine::Random::Cosmetic().Range(_Pitch.x, _Pitch.y),
                               .Loop = picked.Loop()};
}

bool ISoundEffect::IsMatch(std::string_view searchString) const {
    // Without this an empty name would match everything, as any text contains the empty one.
    if (Name().empty()) return false;
    return Strings::ContainsIgnoreCase(Name(), searchString) || Strings::ContainsIgnoreCase(searchString, Name());
}

}  // namespace Korrin
