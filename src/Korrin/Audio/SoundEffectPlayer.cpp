/*
 * Plays sound effects on a pool of voices, each with an audio source of its own. A play picks a
 * variation, takes a voice, sets up its source and starts it. Looping sounds and plays with a
 * transition get a handle, through which the later calls find the voice; the rest get none and are
 * held to the effect's interval and voice limit. A voice is free again once its source has
 * stopped, and PlaySoundEffect then overwrites its data.
 */
#include "Korrin/Audio/SoundEffectPlayer.h"

#include "Engine/Format/Strings.h"
#include "Engine/Time/Time.h"
#include "Korrin/Audio/EnhancedAudioSource.h"
#include "Korrin/Audio/SoundEffectDefinitionsTranslator.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(SoundEffectPlayer, Component) {}

namespace {

using Fade = EnhancedAudioSource::Fade;

constexpr float ONE_SHOT_FADE_OUT = 0.1f;
/// What a call without options does: no fade, and the game's time.
const PlaybackOptions NO_OPTIONS;

// Returns nullopt so that a play can log and give up in one statement.
std::nullopt_t Refuse(std::string_view reason) {
    Debug::LogWarningFormat("[SoundEffectPlayer] - {}", reason);
    return std::nullopt;
}

// Needs a transition in the options; both callers test for one first.
Fade FadeUp(float volume, const PlaybackOptions& options) {
    return {volume, options.TransitionParams->Duration(), options.TransitionParams->InEase(), options.IgnoreTimescale};
}

/// Takes the source to silence, over the options' transition if there is one, and then calls `then`.
void Silence(EnhancedAudioSource& source, const PlaybackOptions& options, Action<> then) {
    const Ref<ITransitionParameters>& transition = options.TransitionParams;
    if (!transition) {
        // Dropped and not cut off, so that what was to follow the old fade, such as an earlier
        // pause, does not run as well as `then`.
        source.DropFade();
        return then();
    }
    source.StartFade({0, transition->Duration(), transition->OutEase(), options.IgnoreTimescale}, std::move(then));
    // A source that has stopped must keep that state: marked as Pausing, it would count as busy
    // and its voice would not be free.
    if (source.GetPlaybackState() != Korrin::PlaybackState::Stopped) source.SetPausingState();
}

}  // namespace

// Empty while there is no translator. The definitions are copied into a list of the interface
// type.
std::vector<Ref<ISoundEffect>> SoundEffectPlayer::SoundEffects() const {
    const auto translator = SoundEffectDefinitionsTranslator::Instance();
    if (!translator) return {};
    const std::vector<Ref<SoundEffectDefinition>> definitions = translator->Definitions();
    return {definitions.begin(), definitions.end()};
}

std::optional<Guid> SoundEffectPlayer::PlaySound(std::string_view soundName, float volumeModifier,
                                                 const Options& options) {
    // Invalid definitions are passed over during the search, so one of them cannot hide a valid
    // effect of the same name.
    const auto isNamed = [&](SoundEffectDefinition& effect) {
        return effect.IsValid() && Strings::EqualsIgnoreCase(effect.Name(), soundName);
    };
    const auto translator = SoundEffectDefinitionsTranslator::Instance();
    const Ref<SoundEffectDefinition> effect = translator ? translator->TryGetDefinition(isNamed) : nullptr;
    if (!effect) return Refuse(fmt::format("Valid sound effect with name '{}' not found!", soundName));
    return PlaySound(effect.Get(), volumeModifier, options);
}

std::optional<Guid> SoundEffectPlayer::PlaySound(ISoundEffect* soundEffect, float volumeModifier,
                                                 const Options& options) {
    if (!soundEffect || !soundEffect->IsValid()) return Refuse("Invalid sound effect!");
    return PlaySoundEffect(*soundEffect, volumeModifier, options.value_or(NO_OPTIONS));
}

std::optional<Guid> SoundEffectPlayer::PlaySoundEffect(ISoundEffect& soundEffect, float volumeModifier,
                                                       const PlaybackOptions& options) {
    const std::optional<SoundItemParameters> sound = soundEffect.TryGetSoundItemParameters();
    if (!sound) return Refuse(fmt::format("Sound effect '{}' has no valid variations!", soundEffect.Name()));

    // A loop has no end of its own and needs a handle to be stopped by. A fade needs one so that
    // its follow-up can find the voice again.
    const bool hasHandle = sound->Loop || options.TransitionParams;
    // Tested before a voice is taken, so a play that is left out changes nothing, and it logs
    // nothing either.
    if (!hasHandle && ComesTooSoon(soundEffect)) return std::nullopt;
    SoundEffectPlaybackData* replaced = hasHandle ? nullptr : FindVoiceToReplace(soundEffect);
    SoundEffectPlaybackData& voice = replaced ? *replaced : TakeFreeVoice();
    voice.SoundEffect = &soundEffect;
    // A new handle, or none, cuts the voice loose from its last play: an old handle no longer
    // finds it.
    voice.Handle = hasHandle ? std::optional(Guid::New()) : std::nullopt;
    voice.BaseVolume = sound->Volume;
    voice.VolumeModifier = volumeModifier;
    voice.StartTime = Time::UnscaledTime();

    // Plays that ignore the game's time also go on while the listener is paused.
    const bool independent = options.IgnoreTimescale;
    // A fade left over from the last play would go on changing the volume, and its follow-up could
    // stop or pause the new sound.
    voice.Source->DropFade();
    AudioSource& source = voice.Source->Source();
    source.SetClip(sound->Clip);
    source.SetPitch(sound->Pitch);
    source.SetMixerGroup(soundEffect.MixerGroup());
    source.SetLoop(sound->Loop);
    source.SetIgnoreListenerPause(independent);
    // A sound that fades in starts silent, so that it is not heard at full level before the fade
    // begins.
    source.SetVolume(options.TransitionParams ? 0 : voice.Volume());
    voice.Source->Play();
    // Comes after SetLoop, because FadeIn asks the source whether it loops.
    if (options.TransitionParams) FadeIn(voice, options);
    return voice.Handle;
}

void SoundEffectPlayer::StopSound(Guid handle, const Options& options) {
    const SoundEffectPlaybackData* voice = Find(handle);
    if (voice) Silence(*voice->Source, options.value_or(NO_OPTIONS), {voice->Source, &EnhancedAudioSource::Stop});
}

// Only a playing sound is paused, so one that is already fading towards a stop still stops.
void SoundEffectPlayer::PauseSound(Guid handle, const Options& options) {
    const SoundEffectPlaybackData* voice = Find(handle);
    if (!voice || voice->Source->GetPlaybackState() != Korrin::PlaybackState::Playing) return;
    Silence(*voice->Source, options.value_or(NO_OPTIONS), {voice->Source, &EnhancedAudioSource::Pause});
}

void SoundEffectPlayer::ResumeSound(Guid handle, const Options& options) {
    const SoundEffectPlaybackData* voice = Find(handle);
    if (!voice || voice->Source->GetPlaybackState() == Korrin::PlaybackState::Playing) return;
    EnhancedAudioSource& source = *voice->Source;
    // Completes the pause or stop that a fade was leading to, so the test below sees the state it
    // ends in.
    source.CutOffFade();
    if (!voice->IsBusy()) return;  // It was fading towards a stop.

    if (options && options->TransitionParams) {
        source.StartFade(FadeUp(voice->Volume(), *options));
    } else {
        // A pause with a transition leaves the source at 0, so the level has to be put back even
        // when the resume has no fade.
        source.Source().SetVolume(voice->Volume());
    }
    source.Resume();
}

// The new sound starts while the old one still holds its voice, so the two never share a source.
// The old one is stopped even when the new name is not found, and the result is then empty.
// Without a transition the old sound stops at once, and the new one has a handle only if it loops.
std::optional<Guid> SoundEffectPlayer::CrossFade(Guid fromHandle, std::string_view toSoundName, float volumeModifier,
                                                 Ref<ITransitionParameters> transitionParams) {
    const PlaybackOptions options{std::move(transitionParams)};
    const std::optional<Guid> handle = PlaySound(toSoundName, volumeModifier, options);
    StopSound(fromHandle, options);
    return handle;
}

// The level of the source at this moment, which during a fade is not the one it is heading for. 0
// may also mean that the handle finds no busy voice.
float SoundEffectPlayer::GetSoundVolume(Guid handle) {
    const SoundEffectPlaybackData* voice = Find(handle);
    return voice ? voice->Source->Source().Volume() : 0;
}

void SoundEffectPlayer::ChangeSoundVolume(Guid handle, float volume, float transitionDuration, Ease ease) {
    SoundEffectPlaybackData* voice = Find(handle);
    if (!voice) return;
    // Kept as a share of the effect's own volume, so that a later resume comes back to this level.
    if (voice->BaseVolume > 0) voice->VolumeModifier = volume / voice->BaseVolume;
    if (transitionDuration > 0) return voice->Source->StartFade({volume, transitionDuration, ease});
    voice->Source->Source().SetVolume(volume);
}

// Brings fades that lead to a stop or a pause to that end now. A voice may have no source, hence
// the test.
void SoundEffectPlayer::OnDestroy() {
    for (const SoundEffectPlaybackData& voice : _voices) {
        if (voice.Source) voice.Source->CutOffFade();
    }
}

// A voice keeps its handle after its sound has ended, until the next play overwrites it. The busy
// test makes such a handle find nothing.
SoundEffectPlayer::SoundEffectPlaybackData* SoundEffectPlayer::Find(Guid handle) {
    const auto found = std::ranges::find(_voices, handle, &SoundEffectPlaybackData::Handle);
    return found != _voices.end() && found->IsBusy() ? &*found : nullptr;
}

// Paused and pausing voices are busy too, or a new play could take the source of a sound that is
// yet to be resumed.
bool SoundEffectPlayer::SoundEffectPlaybackData::IsBusy() const {
    return Source && Source->GetPlaybackState() != Korrin::PlaybackState::Stopped;
}

// Looks at stopped voices as well, since a short sound may be over before the interval is. With an
// interval of 0.1 and a last start at 5.0, a play at 5.06 is left out and one at 5.2 is not. An
// interval of 0 lets every play through.
bool SoundEffectPlayer::ComesTooSoon(const ISoundEffect& effect) const {
    return std::ranges::any_of(_voices, [&](const SoundEffectPlaybackData& voice) {
        return voice.SoundEffect == &effect && Time::UnscaledTime() - voice.StartTime < effect.MinInterval();
    });
}

// Counts only busy voices of this effect without a handle, so a sound that a caller controls is
// neither counted nor taken away. With a limit of 3 and voices started at 1, 2 and 3 seconds, a
// fourth play gets the one from 1; with two sounding, the result is null and a free voice is used.
SoundEffectPlayer::SoundEffectPlaybackData* SoundEffectPlayer::FindVoiceToReplace(const ISoundEffect& effect) {
    SoundEffectPlaybackData* oldest = nullptr;
    int count = 0;
    for (SoundEffectPlaybackData& voice : _voices) {
        if (voice.SoundEffect != &effect || voice.Handle || !voice.IsBusy()) continue;
        ++count;
        if (!oldest || voice.StartTime < oldest->StartTime) oldest = &voice;
    }
    return effect.MaxVoices() > 0 && count >= effect.MaxVoices() ? oldest : nullptr;
}

// Adds a voice only when none is free. One without a source counts as free and is given a new
// source here.
SoundEffectPlayer::SoundEffectPlaybackData& SoundEffectPlayer::TakeFreeVoice() {
    const auto free = std::ranges::find_if_not(_voices, &SoundEffectPlaybackData::IsBusy);
    SoundEffectPlaybackData& voice = free != _voices.end() ? *free : _voices.emplace_back();
    if (!voice.Source) {
        voice.Source = &SceneObject::Create("SoundEffectSource", &Owner()).AddComponent<EnhancedAudioSource>();
    }
    return voice;
}

void SoundEffectPlayer::FadeIn(SoundEffectPlaybackData& voice, const PlaybackOptions& options) {
    Action<> then;
    if (!voice.Source->Source().Loop()) {
        // The handle is there to dereference, as each play with a transition gets one. The
        // follow-up keeps the handle and not the voice, which may have passed to another play by
        // then.
        then = {this, [this, handle = *voice.Handle, unscaled = options.IgnoreTimescale] {
                    FadeOutOneShot(handle, unscaled);
                }};
    }
    voice.Source->StartFade(FadeUp(voice.Volume(), options), std::move(then));
}

void SoundEffectPlayer::FadeOutOneShot(Guid handle, bool unscaled) {
    const SoundEffectPlaybackData* voice = Find(handle);
    if (!voice) return;
    // The fade names no volume, so it takes the default of 0.
    voice->Source->StartFade({.Duration = ONE_SHOT_FADE_OUT, .Unscaled = unscaled},
                             {this, [this, handle] { Release(handle); }});
}

// The voice itself goes on until its source stops. Without a handle it counts towards the effect's
// voice limit and may be replaced.
void SoundEffectPlayer::Release(Guid handle) {
    if (SoundEffectPlaybackData* voice = Find(handle)) voice->Handle.reset();
}

}  // namespace Korrin
