/*
 * Runs each layer of a controller as a state machine and hands the clip of its current state to
 * the base class to move and mix. It starts lazily: the first step or call that needs a running
 * layer enters the first state of each layer, and Stop undoes that. A step first lets a layer
 * change state by its rules, then moves its playhead. Calls that read or change the current state
 * first catch up on the frames put off, so that those run under the old state. Weight fades sit in
 * the mixer, and a tick shared by all animators looks after them through two lists of weak
 * references.
 */
#include "Engine/Animation/Animator.h"

#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(Animator, AAnimationPlayer) {
    FIELD(_Controller);
}

namespace {

// States are numbered by their place in the layer, and a running layer stores that number. The
// index must be valid; NO_STATE must be ruled out first.
const std::pair<std::string, AnimatorState>& StateAt(const AnimatorLayer& layer, int index) {
    return *(layer.States.begin() + index);
}

/// Those with weight fades, which a tick works out now and then, lest the ticks they go by be forgotten.
EngineLocal<std::vector<Weak<Animator>>> fadingAnimators;
/// Those stopped with a fade on its way, which the next tick starts again.
EngineLocal<std::vector<Weak<Animator>>> stoppedInFade;

}  // namespace

// Where the tweens run; before them, as a tween made before every other would.
const FrameStep weightFadeStep{Phase::Animation, 5, &Animator::TickWeightFades};

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (Name.empty()) return false;
    // Both "Run" and "Base.Run" name the state Run of the layer Base. The lengths must add up,
    // here 4 + 1 + 3 = 8, so a longer name that merely ends in "Run" does not match.
    const bool full = name.size() == LayerName.size() + 1 + Name.size() && name.starts_with(LayerName) &&
                      name[LayerName.size()] == '.';
    return full ? name.ends_with(Name) : name == Name;
}

void Animator::SetController(Ref<AnimatorController> controller) {
    CatchUp();
    // Stop needs the old controller, whose behaviours it tells and whose parameter types it reads,
    // so the new one is stored last. The new one is entered when something next needs it.
    Stop();
    _parameters.clear();
    _Controller = std::move(controller);
}

float Animator::GetLayerWeight(int layer) {
    return IsRunning(layer) ? _mixer.Weight(layer) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (IsRunning(layer)) _mixer.SetWeight(layer, Math::Clamp01(weight));
}

void Animator::FadeLayerWeight(int layer, float weight, float seconds, Ease ease) {
    // Reading the weight also starts the animator, so the fade sets out from the weight that the
    // layer has once it runs.
    const float from = GetLayerWeight(layer);
    // A layer that does not run now has no state to run later, and no weight that a fade could set.
    if (!IsRunning(layer)) return;
    _mixer.FadeWeight(layer, from, weight, seconds, ease);
    // The flag keeps an animator on the list once, however many fades it is given; the tick clears
    // it on removal.
    if (!std::exchange(_fadesListed, true)) fadingAnimators->push_back(this);
}

void Animator::TickWeightFades() {
    // The list is emptied before the walk, so an animator that stops again during it waits on the
    // new list for the next tick.
    for (const Weak<Animator>& stopped : std::exchange(*stoppedInFade, {})) {
        if (Animator* animator = stopped.Get()) animator->ResumeFadesAfterStop();
    }
    PoseMixer::NoteWeightTick(Time::DeltaTime());
    // The list is walked twice in every WEIGHT_TICKS ticks, which spares the other ticks the work.
    if (PoseMixer::WeightTicks() % (PoseMixer::WEIGHT_TICKS / 2) != 0) return;
    std::erase_if(*fadingAnimators, [](const Weak<Animator>& listed) {
        Animator* animator = listed.Get();
        if (!animator) return true;
        if (animator->_mixer.HasWeightFade()) return false;
        animator->_fadesListed = false;
        return true;
    });
}

void Animator::ResumeFadesAfterStop() {
    // Cleared first, so that a later Stop can list the animator again. If something else has
    // started it meanwhile, nothing is left to do.
    _stoppedInFade = false;
    if (_entered) return;
    // The fades that would still set their layer's weight in this tick start the animator first, as setting it does.
    std::vector<int> fading;
    // The layers are noted before the first IsRunning, because that call starts the whole animator
    // and sets the weight of every layer.
    for (int layer = 0; layer < LayerCount(); ++layer) {
        if (_mixer.HasWeightFade(layer)) fading.push_back(layer);
    }
    for (const int layer : fading) {
        if (!IsRunning(layer)) _mixer.DropWeightFade(layer);
    }
}

bool Animator::HasState(std::string_view state, int layer) const {
    return FindState(state, layer) != NO_STATE;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CatchUp();
    const int index = FindStateOrWarn(state, layer);
    if (index == NO_STATE || !IsRunning(layer)) return;
    // Playing the current state again restarts it, whereas CrossFade ignores that case. The time
    // is set after Enter, which starts the playhead anew: 0.5 in a clip of 2 seconds gives 1
    // second, and a negative time counts as 0.
    Enter(layer, index, 0);
    Playhead& head = _layers[layer].Head;
    head.Time = std::max(normalizedTime, 0.0f) * head.Length;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer) {
    CatchUp();
    const int index = FindStateOrWarn(state, layer);
    if (index == NO_STATE || !IsRunning(layer) || index == _layers[layer].State) return;
    const Ref<AnimationClip>& clip = StateAt(_Controller->Layers[layer], index).second.Clip;
    // The duration is a share of the new clip's length: 0.25 with a clip of 2 seconds fades for
    // half a second. A state without a clip is entered at once.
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
    // The frames put off must follow their transitions with the old value, so they are stepped
    // before the new one is stored.
    CatchUp();
    _parameters[name] = value;
}

void Animator::OnDisable() {
    AAnimationPlayer::OnDisable();
    // Disabling just the component keeps its states, so it can go on from there; an object that is
    // inactive or doomed loses them.
    if (!Owner().ActiveInHierarchy() || Owner().IsDoomed()) Stop();
}

void Animator::Step(float seconds) {
    EnsureStarted();
    // A listener of a clip's events may stop it, or give it another controller, on the way.
    for (int layer = 0; _entered && layer < LayerCount(); ++layer) {
        RunningLayer& running = _layers[layer];
        if (running.State == NO_STATE) continue;
        // Transitions come before the move, so a state entered here already gets this frame's
        // seconds.
        if (running.Ruled) FollowTransitions(layer);
        Move(running.Head, layer, seconds, running.Speed);
    }
}

size_t Animator::StepQuietly(std::span<const float> seconds) {
    if (seconds.empty() || !_Controller || !_entered) return 0;
    const int layers = LayerCount();
    // All layers are checked before any is moved, because the caller expects all of the frames to
    // be stepped or none. A layer with rules might change state between two frames, and a clip
    // with events might call a listener, so either one refuses the lot.
    for (int layer = 0; layer < layers; ++layer) {
        const RunningLayer& running = _layers[layer];
        const AnimationClip* clip = running.Head.Clip.Get();
        if (running.State != NO_STATE && (running.Ruled || (clip && !clip->Events().empty()))) return 0;
    }
    for (int layer = 0; layer < layers; ++layer) {
        RunningLayer& running = _layers[layer];
        if (running.State == NO_STATE) continue;
        // Only the last frame's pose lasts. With four frames owed, three go through MovePast and
        // the fourth through Move, which gives the layer its pose.
        for (const float step : seconds.first(seconds.size() - 1)) MovePast(running.Head, layer, step, running.Speed);
        Move(running.Head, layer, seconds.back(), running.Speed);
    }
    return seconds.size();
}

// Not a mere query: it starts the animator if it has a controller and is not yet running. The
// range check must come before the index into the layers.
bool Animator::IsRunning(int layer) {
    EnsureStarted();
    return layer >= 0 && layer < LayerCount() && _layers[layer].State != NO_STATE;
}

void Animator::EnsureStarted() {
    // Without a controller the flag stays false, so a later one can still start. It is set before
    // any state is entered, so that a behaviour calling back from its enter hook does not start
    // the animator twice.
    if (!_Controller || std::exchange(_entered, true)) return;
    if (std::ssize(_layers) < LayerCount()) _layers.resize(LayerCount());
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const AnimatorLayer& machine = _Controller->Layers[layer];
        _mixer.SetWeight(layer, machine.Weight);
        if (!machine.States.empty()) Enter(layer, 0, 0);
    }
    TellBehaviours(&StateMachineBehaviour::OnStateMachineEnter);
}

void Animator::Stop() {
    if (!_entered) return;
    // Behaviours are told while the animator still counts as entered, so their hooks can ask about
    // its states without starting it afresh.
    TellBehaviours(&StateMachineBehaviour::OnStateMachineExit);
    _entered = false;
    for (int layer = 0; layer < std::ssize(_layers); ++layer) {
        _layers[layer].State = NO_STATE;
        Start(_layers[layer].Head, layer, nullptr, 0);
        _mixer.Sample(layer, 0, 0, 0);
    }
    if (_mixer.HasWeightFade() && !std::exchange(_stoppedInFade, true)) stoppedInFade->push_back(this);
    // Triggers not yet used are dropped, but other parameters keep their values for the next
    // start.
    _parameters.EraseIf([this](const auto& parameter) { return IsTrigger(parameter.first); });
}

void Animator::TellBehaviours(void (StateMachineBehaviour::*hook)(Animator&)) {
    // This reference keeps the controller and its layers alive through the loop, even if a hook
    // gives the animator another one.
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
    // A transition whose target is not found ends here and leaves the layer in its state.
    if (state == NO_STATE) return;
    const AnimatorLayer& machine = _Controller->Layers[layer];
    const AnimatorState& entered = StateAt(machine, state).second;
    RunningLayer& running = _layers[layer];
    running.State = state;
    running.Speed = entered.Speed;
    // Any transition in the layer counts, even one from another state. Step and StepQuietly read
    // this copy instead of looking into the controller.
    running.Ruled = !machine.Transitions.empty() || !entered.Next.empty();
    Start(running.Head, layer, entered.Clip, fadeSeconds);
}

void Animator::FollowTransitions(int layer) {
    const AnimatorLayer& machine = _Controller->Layers[layer];
    const auto& [name, state] = StateAt(machine, _layers[layer].State);
    const bool ended = _layers[layer].Head.NormalizedTime() >= 1;
    // The first transition that can be taken wins, so their order is their priority, and the
    // state's own Next applies only when none was. Their fades are in seconds, unlike the share
    // that CrossFade takes.
    for (const AnimatorTransition& transition : machine.Transitions) {
        if ((!transition.From.empty() && transition.From != name) || (transition.AtEnd && !ended)) continue;
        // A rule for any state would otherwise restart its own target every frame, for as long as a flag stays set.
        const bool needsTrigger = transition.From.empty() && transition.To == name;
        if (TryTake(transition, needsTrigger)) return Enter(layer, FindState(transition.To, layer), transition.Fade);
    }
    if (ended && !state.Next.empty()) Enter(layer, FindState(state.Next, layer), state.Fade);
}

bool Animator::TryTake(const AnimatorTransition& transition, bool needsTrigger) {
    // All conditions must hold, and an empty list does. Triggers are erased only after that, so a
    // rule that fails leaves them for the rules after it.
    for (const std::string& text : transition.When) {
        const AnimatorCondition condition = AnimatorCondition::Parse(text);
        if (GetInteger(std::string(condition.Parameter)) != condition.Value) return false;
    }
    const size_t used = _parameters.EraseIf([&](const auto& parameter) {
        return IsTrigger(parameter.first) && std::ranges::count(transition.When, parameter.first) > 0;
    });
    // A rule that leads back to the current state from any state passes only if it used up a
    // trigger, which can happen once for each time the trigger is set.
    return used > 0 || !needsTrigger;
}

// Needs a controller, which its callers have: they run only after the animator has been entered.
bool Animator::IsTrigger(const std::string& name) const {
    return _Controller->Parameters.GetOr(name) == AnimatorParameterType::Trigger;
}

}  // namespace Engine
