/*
 * Works out how loud and how bright a mixer group sounds. A group's level combines its own volume,
 * the mixer's current snapshot setting for it and an exposed parameter, then does the same for
 * each parent up the chain. Snapshots change the settings through BeginTransition, which stores
 * two end points and a start time; nothing is updated per frame, since CurrentSetting blends the
 * two whenever it is asked.
 */
#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(AudioMixerGroup, Asset) {
    type.Check(&AudioMixerGroup::Validate);
    FIELD(_Mixer).Required();
    FIELD(_Parent);
    FIELD(_Volume);
    FIELD(_VolumeParameter);
}

REFLECT_STRUCT(AudioMixerSnapshot::Setting) {
    FIELD(Group).Required();
    FIELD(Volume);
    FIELD(Treble);
}

REFLECT(AudioMixerSnapshot, Asset) {
    FIELD(_Mixer).Required();
    FIELD(_Groups);
}

REFLECT(AudioMixer, Asset) {
    FIELD(_Parameters);
}

namespace {

/// Deeper than any real mix; it ends the walk when groups are each other's parents by mistake.
constexpr int MAX_GROUP_DEPTH = 16;

// A group that the snapshot does not list gets a default Setting, whose null Group shows that it
// was not found.
AudioMixerSnapshot::Setting Find(const std::vector<AudioMixerSnapshot::Setting>& settings,
                                 const AudioMixerGroup* group) {
    const auto found = std::ranges::find_if(settings, [&](const auto& setting) { return setting.Group == group; });
    return found != settings.end() ? *found : AudioMixerSnapshot::Setting{};
}

}  // namespace

// Gains multiply along the chain: 0.5 in a group under a parent at 0.5 makes 0.25. A parameter
// that the mixer lacks counts as 0 decibels, which changes nothing.
AudioLevel AudioMixerGroup::Level() const {
    AudioLevel level;
    const AudioMixerGroup* group = this;
    for (int depth = 0; group && group->_Mixer && depth < MAX_GROUP_DEPTH; ++depth, group = group->_Parent.Get()) {
        const AudioMixer& mixer = *group->_Mixer;
        const auto setting = mixer.CurrentSetting(group);
        level.Gain *= AudioMixer::ToGain(group->_Volume + setting.Volume) *
                      AudioMixer::ToGain(mixer.GetFloat(group->_VolumeParameter).value_or(0));
        level.Treble *= AudioMixer::ToGain(setting.Treble);
    }
    return level;
}

void AudioMixerGroup::Validate(ContentCheck& check) const {
    if (_Mixer && !_VolumeParameter.empty() && !_Mixer->GetFloat(_VolumeParameter)) {
        check.Report("the mixer exposes no parameter '" + _VolumeParameter + "'");
    }
    const AudioMixerGroup* ancestor = this;
    for (int depth = 0; ancestor && depth < MAX_GROUP_DEPTH; ++depth) ancestor = ancestor->_Parent.Get();
    // A group still left after 16 steps is taken as proof of a cycle, so a chain may hold at most
    // 16 groups.
    if (ancestor) check.Report("the group's parents form a cycle");
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    _Mixer->BeginTransition(_Groups, seconds);
}

float AudioMixer::ToDecibels(float gain) {
    // Zero and negative gains have no logarithm and count as silence. A gain of 10 gives 20
    // decibels.
    return gain > 0 ? std::max(SILENT_DECIBELS, 20 * std::log10(gain)) : SILENT_DECIBELS;
}

float AudioMixer::ToGain(float decibels) {
    return decibels > SILENT_DECIBELS ? std::pow(10.0f, decibels / 20) : 0;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    // Checked first because operator[] would add an unknown name as a new parameter.
    if (!_Parameters.contains(name)) return false;
    _Parameters[name] = value;
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& name) const {
    return _Parameters.contains(name) ? std::optional(_Parameters.at(name)) : std::nullopt;
}

void AudioMixer::BeginTransition(const std::vector<Setting>& target, float seconds) {
    // Gathered before the members below change, since CurrentSetting reads them. A transition cut
    // off halfway from 0 to -20 therefore goes on from -10, without a jump. A group in both lists
    // is taken once.
    std::vector<Setting> current;
    for (const auto* settings : {&_from, &_to}) {
        for (const Setting& setting : *settings) {
            const auto isSameGroup = [&](const Setting& other) { return other.Group == setting.Group; };
            if (std::ranges::none_of(current, isSameGroup)) current.push_back(CurrentSetting(setting.Group.Get()));
        }
    }
    _from = std::move(current);
    _to = target;
    _transitionStart = Time::UnscaledTime();
    _transitionSeconds = seconds;
}

AudioMixer::Setting AudioMixer::CurrentSetting(const AudioMixerGroup* group) const {
    const auto elapsed = static_cast<float>(Time::UnscaledTime() - _transitionStart);
    // With no duration the target applies at once, and nothing is divided by zero.
    const float progress = _transitionSeconds > 0 ? elapsed / _transitionSeconds : 1;
    const Setting from = Find(_from, group);
    const Setting to = Find(_to, group);
    // A group that just one side lists keeps its identity, so BeginTransition can store the result
    // and Find can match it later.
    return {to.Group ? to.Group : from.Group, Math::Lerp(from.Volume, to.Volume, progress),
            Math::Lerp(from.Treble, to.Treble, progress)};
}

}  // namespace Engine
