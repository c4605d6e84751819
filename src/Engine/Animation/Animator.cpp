#include "Engine/Animation/Animator.h"

#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Animator, AAnimationPlayer) {
    FIELD(_Controller);
}

namespace {

const std::pair<std::string, AnimatorState>& StateAt(const AnimatorLayer& layer, int index) {
    return *(layer.States.begin() + index);
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (Name.empty()) return false;
    const bool full = name.size() == LayerName.size() + 1 + Name.size() && name.starts_with(LayerName) &&
                      name[LayerName.size()] == '.';
    return full ? name.ends_with(Name) : name == Name;
}

void Animator::SetController(Ref<AnimatorController> controller) {
    CatchUp();
    Stop();
    _parameters.clear();
    _Controller = std::move(controller);
}

float Animator::GetLayerWeight(int layer) {
    return IsRunning(layer) ? _layers[layer].Weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (IsRunning(layer)) _mixer.SetWeight(layer, _layers[layer].Weight = Math::Clamp01(weight));
}

bool Animator::HasState(std::string_view state, int layer) const {
    return FindState(state, layer) != NO_STATE;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CatchUp();
    const int index = FindStateOrWarn(state, layer);
    if (index == NO_STATE || !IsRunning(layer)) return;
    Enter(layer, index, 0);
    Playhead& head = _layers[layer].Head;
    head.Time = std::max(normalizedTime, 0.0f) * head.Length;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer) {
    CatchUp();
    const int index = FindStateOrWarn(state, layer);
    if (index == NO_STATE || !IsRunning(layer) || index == _layers[layer].State) return;
    const Ref<AnimationClip>& clip = StateAt(_Controller->Layers[layer], index).second.Clip;
    Enter(layer, index, clip ? normalizedDuration * clip->Length() : 0);
}

AnimatorStateInfo Animator::GetCurrentState(int layer) {
    CatchUp();
    if (!IsRunning(layer)) return {};
    const AnimatorLayer& machine = _Controller->Layers[layer];
    const RunningLayer& running = _layers[layer];
    return {machine.Name, StateAt(machine, running.State).first, running.Head.NormalizedTime(), running.Head.Length};
}

void Animator::SetInteger(const std::string& name, int value) {
    if (!HasParameter(name)) return Log::Warning("[Animator] {} has no parameter '{}'", Owner().Path(), name);
    CatchUp();
    _parameters[name] = value;
}

void Animator::OnDisable() {
    AAnimationPlayer::OnDisable();
    if (!Owner().ActiveInHierarchy() || Owner().IsDoomed()) Stop();
}

void Animator::Step(float seconds) {
    EnsureStarted();
    // A listener of a clip's events may stop it, or give it another controller, on the way.
    for (int layer = 0; _entered && layer < LayerCount(); ++layer) {
        RunningLayer& running = _layers[layer];
        if (running.State == NO_STATE) continue;
        if (running.Ruled) FollowTransitions(layer);
        Move(running.Head, layer, seconds, running.Speed);
    }
}

size_t Animator::StepQuietly(std::span<const float> seconds) {
    if (seconds.empty() || !_Controller || !_entered) return 0;
    const int layers = LayerCount();
    for (int layer = 0; layer < layers; ++layer) {
        const RunningLayer& running = _layers[layer];
        const AnimationClip* clip = running.Head.Clip.Get();
        if (running.State != NO_STATE && (running.Ruled || (clip && !clip->Events().empty()))) return 0;
    }
    for (int layer = 0; layer < layers; ++layer) {
        RunningLayer& running = _layers[layer];
        if (running.State == NO_STATE) continue;
        for (const float step : seconds.first(seconds.size() - 1)) MovePast(running.Head, layer, step, running.Speed);
        Move(running.Head, layer, seconds.back(), running.Speed);
    }
    return seconds.size();
}

bool Animator::IsRunning(int layer) {
    EnsureStarted();
    return layer >= 0 && layer < LayerCount() && _layers[layer].State != NO_STATE;
}

void Animator::EnsureStarted() {
    if (!_Controller || std::exchange(_entered, true)) return;
    if (std::ssize(_layers) < LayerCount()) _layers.resize(LayerCount());
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const AnimatorLayer& machine = _Controller->Layers[layer];
        _mixer.SetWeight(layer, _layers[layer].Weight = machine.Weight);
        if (!machine.States.empty()) Enter(layer, 0, 0);
    }
    TellBehaviours(&StateMachineBehaviour::OnStateMachineEnter);
}

void Animator::Stop() {
    if (!_entered) return;
    TellBehaviours(&StateMachineBehaviour::OnStateMachineExit);
    _entered = false;
    for (int layer = 0; layer < std::ssize(_layers); ++layer) {
        _layers[layer].State = NO_STATE;
        Start(_layers[layer].Head, layer, nullptr, 0);
        _mixer.Sample(layer, 0, 0, 0);
    }
    _parameters.EraseIf([this](const auto& parameter) { return IsTrigger(parameter.first); });
}

void Animator::TellBehaviours(void (StateMachineBehaviour::*hook)(Animator&)) {
    const Ref<AnimatorController> controller = _Controller;
    for (const AnimatorLayer& machine : controller->Layers) {
        for (const Ref<StateMachineBehaviour>& behaviour : machine.Behaviours) {
            Guarded([&] { (*behaviour.*hook)(*this); }, this);
        }
    }
}

int Animator::FindState(std::string_view state, int layer) const {
    if (layer < 0 || layer >= LayerCount()) return NO_STATE;
    const AnimatorLayer& machine = _Controller->Layers[layer];
    for (int index = 0; index < std::ssize(machine.States); ++index) {
        if (AnimatorStateInfo{machine.Name, StateAt(machine, index).first}.IsName(state)) return index;
    }
    return NO_STATE;
}

int Animator::FindStateOrWarn(std::string_view state, int layer) {
    const int index = FindState(state, layer);
    if (index == NO_STATE) Log::Warning("[Animator] {} has no state '{}' on layer {}", Owner().Path(), state, layer);
    return index;
}

void Animator::Enter(int layer, int state, float fadeSeconds) {
    if (state == NO_STATE) return;
    const AnimatorLayer& machine = _Controller->Layers[layer];
    const AnimatorState& entered = StateAt(machine, state).second;
    RunningLayer& running = _layers[layer];
    running.State = state;
    running.Speed = entered.Speed;
    running.Ruled = !machine.Transitions.empty() || !entered.Next.empty();
    Start(running.Head, layer, entered.Clip, fadeSeconds);
}

void Animator::FollowTransitions(int layer) {
    const AnimatorLayer& machine = _Controller->Layers[layer];
    const auto& [name, state] = StateAt(machine, _layers[layer].State);
    const bool ended = _layers[layer].Head.NormalizedTime() >= 1;
    for (const AnimatorTransition& transition : machine.Transitions) {
        if ((!transition.From.empty() && transition.From != name) || (transition.AtEnd && !ended)) continue;
        // A rule for any state would otherwise restart its own target every frame, for as long as a flag stays set.
        const bool needsTrigger = transition.From.empty() && transition.To == name;
        if (TryTake(transition, needsTrigger)) return Enter(layer, FindState(transition.To, layer), transition.Fade);
    }
    if (ended && !state.Next.empty()) Enter(layer, FindState(state.Next, layer), state.Fade);
}

bool Animator::TryTake(const AnimatorTransition& transition, bool needsTrigger) {
    for (const std::string& text : transition.When) {
        const AnimatorCondition condition = AnimatorCondition::Parse(text);
        if (GetInteger(std::string(condition.Parameter)) != condition.Value) return false;
    }
    const size_t used = _parameters.EraseIf([&](const auto& parameter) {
        return IsTrigger(parameter.first) && std::ranges::count(transition.When, parameter.first) > 0;
    });
    return used > 0 || !needsTrigger;
}

bool Animator::IsTrigger(const std::string& name) const {
    return _Controller->Parameters.GetOr(name) == AnimatorParameterType::Trigger;
}

}  // namespace Engine
