/*
 * Plays a list of songs through two audio sources that swap roles. A song starts in
 * PlayPlaylistItem, which makes its index current and has CrossFadeTo bring the back source to the
 * front while the old one fades out. With autoplay on, a coroutine then waits for the clip's end
 * and calls PlayPlaylistItem again. The state reported is that of the front source alone. OnWake
 * has to run first, since it finds or adds both sources.
 */
#include "Korrin/Audio/PlaylistController.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Format/Strings.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Audio/EnhancedAudioSource.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT_STRUCT(AudioTimeValue) {
    type.Shorthand("Time");
    FIELD(_Time);
}

REFLECT_STRUCT(PlaylistItem) {
    FIELD(_Name);
    FIELD(_AudioClip).Required();
    FIELD(_Volume).Min(0).Max(1);
    FIELD(_MixerGroup);
    FIELD(_LoopUntilSkipped);
    FIELD(_HideFromAutoplay);
    FIELD(_RandomizeStartPoints);
    FIELD(_RandomStartPoints);
}

REFLECT(PlaylistController, Component) {
    FIELD(_Playlist);
    FIELD(_StartOnAwake);
    FIELD(_StartTransitionParams);
    FIELD(_Autoplay);
    FIELD(_WrapAround);
    FIELD(_UnscaledFades);
}

namespace {

// Seconds before the end of a clip at which autoplay moves on.
constexpr float AUTOPLAY_END_OFFSET = 0.02f;

// Returns false so that the checks can log and fail in one expression, after an ||.
bool Refuse(std::string_view reason) {
    DebugLite::LogErrorFormat("[PlaylistController] {}", reason);
    return false;
}

// The result is not null: missing options and a null transition both give one of zero length, so
// callers may dereference it.
Ref<ITransitionParameters> TransitionOf(const ISimplePlaybackControls::Options& options) {
    return options && options->TransitionParams ? options->TransitionParams
                                                : PlaybackOptions::DefaultTransitionParams();
}

std::string_view NameOf(const PlaylistItem& item) {
    return item.Name().empty() && item.AudioClip() ? item.AudioClip()->AssetName() : item.Name();
}

}  // namespace

// Sources already on the object are used first, and new ones are added only to make up two.
// Playing comes last because PlayPlaylistItem refuses while _frontSource is unset.
void PlaylistController::OnWake() {
    std::vector<EnhancedAudioSource*> sources = Owner().GetComponents<EnhancedAudioSource>();
    while (sources.size() < 2) sources.push_back(&Owner().AddComponent<EnhancedAudioSource>());
    _frontSource = sources[0];
    _backSource = sources[1];
    _frontSource->Source().SetVolume(0);
    _backSource->Source().SetVolume(0);
    if (_StartOnAwake) Play();
}

PlaybackState PlaylistController::GetPlaybackState() const {
    return _frontSource ? _frontSource->GetPlaybackState() : Korrin::PlaybackState::Stopped;
}

const PlaylistItem* PlaylistController::CurrentPlaylistItem() const {
    return IsPlaying() ? &_Playlist.at(_currentClipIndex) : nullptr;
}

void PlaylistController::Play(const Options& options) {
    if (!_Playlist.empty()) PlayPlaylistItem(0, options);
}

// The first match wins when two songs share a name.
void PlaylistController::PlaySong(std::string_view songName, const Options& options) {
    for (int index = 0; index < SongCount(); ++index) {
        if (Strings::EqualsIgnoreCase(NameOf(_Playlist[index]), songName)) return PlayPlaylistItem(index, options);
    }
    Refuse(fmt::format("Song with name {} not found in the playlist", songName));
}

void PlaylistController::PlayNext(const Options& options) {
    Step(1, options);
}

void PlaylistController::PlayPrevious(const Options& options) {
    Step(-1, options);
}

void PlaylistController::Stop(const Options& options) {
    if (!CheckInitialized("Attempted to stop a song on an uninitialized PlaylistController") ||
        GetPlaybackState() == Korrin::PlaybackState::Stopped)
        return;
    // The wait also ends when its source stops, so autoplay has to be cancelled before the fade or
    // it would answer the stop with the next song.
    _autoplayCancellationSource.Cancel();
    FadeOutFront(options, &EnhancedAudioSource::Stop);
}

void PlaylistController::Pause(const Options& options) {
    if (CheckInitialized("Attempted to pause a song on an uninitialized PlaylistController") && IsPlaying())
        FadeOutFront(options, &EnhancedAudioSource::Pause);
}

void PlaylistController::Resume(const Options& options) {
    if (!CheckInitialized("Attempted to resume a song on an uninitialized PlaylistController") ||
        !CheckIndex(_currentClipIndex) || IsPlaying())
        return;
    // Cutting off a fade towards a pause or a stop carries out that pause or stop at once. After a
    // stop there is nothing left to resume, hence the second look at the state.
    _frontSource->CutOffFade();
    if (GetPlaybackState() == Korrin::PlaybackState::Stopped) return;
    const Ref<ITransitionParameters> transition = TransitionOf(options);
    _frontSource->StartFade(
        {_Playlist[_currentClipIndex].Volume(), transition->Duration(), transition->OutEase(), _UnscaledFades});
    _frontSource->Resume();
}

bool PlaylistController::CheckInitialized(std::string_view refusal) const {
    return IsInitialized() || Refuse(refusal);
}

bool PlaylistController::CheckIndex(int index) const {
    return (index >= 0 && index < SongCount()) ||
           Refuse(fmt::format("Attempted to play song at index {} which is out of range", index));
}

// Without wrapping, the index is held at the ends of the list, and a step that leads back to the
// current song does nothing. With wrapping, count is added before the remainder so that it cannot
// be negative: in a list of 4, a step back from 0 gives (-1 + 4) % 4 = 3.
void PlaylistController::Step(int direction, const Options& options) {
    const int count = SongCount();
    const int wanted = _currentClipIndex + direction;
    // An empty list wraps nowhere: the next song is then out of range, and says so.
    int index = direction > 0 ? std::min(wanted, count - 1) : std::max(wanted, 0);
    if (_WrapAround && count > 0) index = (wanted + count) % count;
    if (index != _currentClipIndex) PlayPlaylistItem(index, options);
}

void PlaylistController::PlayPlaylistItem(int index, const Options& options) {
    if (!CheckInitialized("Attempted to play a song on an uninitialized PlaylistController") || !CheckIndex(index))
        return;
    // A play without options sets ForcePlayFromBeginning, so it starts at the beginning even if
    // the song has random start points.
    const PlaybackOptions used = options.value_or(PlaybackOptions{_StartTransitionParams, true});
    const PlaylistItem& item = _Playlist[index];
    _currentClipIndex = index;
    CrossFadeTo(item, *TransitionOf(used));
    // Started after the cross-fade, because the wait is on _frontSource, which only now holds the
    // new song. The options are kept so that the song autoplay picks starts in the same way.
    if (_Autoplay) {
        _autoPlayPlaybackOptionsCache = used;
        AutoplayRoutine(_autoplayCancellationSource.Restart(DestroyToken()));
    }

    const std::vector<AudioTimeValue>& starts = item.RandomStartPoints();
    if (used.ForcePlayFromBeginning || !item.RandomizeStartPoints() || starts.empty()) return;
    // Also has to follow the cross-fade: before it, the seek would move the old song.
    _frontSource->SeekTime(starts[Engine::Random::Cosmetic().Index(starts.size())].Time());
}

void PlaylistController::CrossFadeTo(const PlaylistItem& item, const ITransitionParameters& transition) {
    // From here on the front source is the one to play the new song, and the back source is the
    // one still sounding.
    std::swap(_frontSource, _backSource);
    // The new front source may still be fading out an earlier song. Cutting that off runs its
    // `retire` now; were it left until StartFade below, it would stop the source and clear the
    // clip just set.
    _frontSource->CutOffFade();
    _backSource->CutOffFade();
    // Must come before the old source is retired, since its stop would end the autoplay wait and
    // start yet another song.
    _autoplayCancellationSource.Cancel();
    // Captures the source itself, as _backSource may name the other one by the time the fade ends.
    const auto retire = [old = _backSource] {
        old->Stop();
        old->Source().SetClip(nullptr);
    };
    _backSource->StartFade({0, transition.Duration(), transition.OutEase(), _UnscaledFades}, {_backSource, retire});

    AudioSource& source = _frontSource->Source();
    source.SetClip(item.AudioClip());
    source.SetMixerGroup(item.MixerGroup());
    source.SetLoop(item.LoopUntilSkipped());
    source.SetVolume(0);
    _frontSource->StartFade({item.Volume(), transition.Duration(), transition.InEase(), _UnscaledFades});
    _frontSource->Play();
    _frontSource->Resume();
}

// `then` is called on the source that is in front now, even if the two have swapped before the
// fade ends.
void PlaylistController::FadeOutFront(const Options& options, void (EnhancedAudioSource::*then)()) {
    const Ref<ITransitionParameters> transition = TransitionOf(options);
    _frontSource->StartFade({0, transition->Duration(), transition->OutEase(), _UnscaledFades}, {_frontSource, then});
    _frontSource->SetPausingState();
}

Task<> PlaylistController::AutoplayRoutine(CancellationToken token) {
    co_await _frontSource->WaitForEndOfClip(AUTOPLAY_END_OFFSET, token);
    // The number of songs to look through, counting the current one, which the loop skips by
    // starting at 1. With 5 songs and the current one at 3, wrapping tries 4, 0, 1, 2; without it,
    // count is 2 and only 4 is tried. If all of those are hidden, the music ends here.
    const int count = _WrapAround ? SongCount() : SongCount() - _currentClipIndex;
    for (int i = 1; i < count; ++i) {
        const int index = (_currentClipIndex + i) % SongCount();
        if (!_Playlist[index].HideFromAutoplay()) co_return PlayPlaylistItem(index, _autoPlayPlaybackOptionsCache);
    }
}

}  // namespace Korrin
