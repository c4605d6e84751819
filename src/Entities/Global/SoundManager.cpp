/*
 * Keeps one volume for music and one for effects and drives the mixer with them. Each channel
 * pairs a stored value with a mixer parameter. Loading pushes both stored volumes to the mixer;
 * after that, SetVolume stores a change, updates the mixer and signals, in that order.
 */
#include "Entities/Global/SoundManager.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Audio/PlaylistController.h"
#include "Korrin/Audio/SoundEffectPlayer.h"
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"

namespace Entities {

REFLECT_STRUCT(SoundManager::Channel) {
    FIELD(Volume).Required();
    FIELD(MixerParameter).Required();
}

REFLECT(SoundManager, ALoadableServiceManager<>) {
    FIELD(_PlaylistController).Required();
    FIELD(_SoundEffectPlayer).Required();
    FIELD(_Mixer).Required();
    FIELD(_Music);
    FIELD(_Effects);
}

Task<> SoundManager::LoadRoutine(ProgressCallback) {
    UpdateMixer(VolumeType::Music);
    UpdateMixer(VolumeType::Effects);
    return {};
}

void SoundManager::RegisterService() {
    ALoadableServiceManager::RegisterService();
    RegisterService<ISoundManager>();
}

void SoundManager::UnregisterService() {
    // Undoes RegisterService in reverse order.
    UnregisterService<ISoundManager>();
    ALoadableServiceManager::UnregisterService();
}

PlaylistController& SoundManager::GetPlaylistController() {
    return *_PlaylistController;
}

SoundEffectPlayer& SoundManager::GetSoundEffectPlayer() {
    return *_SoundEffectPlayer;
}

const SoundManager::Channel& SoundManager::ChannelOf(VolumeType type) const {
    // Without this check, any other type would be treated as effects by the line below.
    if (type != VolumeType::Music && type != VolumeType::Effects) throw std::out_of_range("type");
    return type == VolumeType::Music ? _Music : _Effects;
}

float SoundManager::GetVolume(VolumeType type) const {
    // Clamped on reading too, as the stored value may lie outside 0..1.
    return Math::Clamp01(ChannelOf(type).Volume->GetValue());
}

void SoundManager::SetVolume(VolumeType type, float volume) {
    volume = Math::Clamp01(volume);
    // Compared after clamping: 1.5 on a volume already at 1 becomes 1 and ends here, with nothing
    // stored or signalled.
    if (Math::Approximately(volume, GetVolume(type))) return;
    ChannelOf(type).Volume->SetValue(volume);
    // Must follow the store above, because UpdateMixer reads the volume back through GetVolume.
    UpdateMixer(type);
    (type == VolumeType::Music ? MusicVolumeChangedSignal : EffectsVolumeChangedSignal).Dispatch(volume);
    VolumeChangedSignal.Dispatch(type, volume);
}

void SoundManager::UpdateMixer(VolumeType type) {
    _Mixer->SetFloat(ChannelOf(type).MixerParameter, AudioMixer::ToDecibels(GetVolume(type)));
}

}  // namespace Entities
