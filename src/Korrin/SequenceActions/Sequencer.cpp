/*
 * Drives a main sequence and a list of independent immediate actions from OnUpdate, and provides
 * tasks that wait for a sequence to end. The main sequence holds the paused state and the time
 * scale for both, so OnUpdate updates it first and then asks it whether the immediate actions may
 * run. The load step supplies the global sequencer that WaitForGlobalSequenceEnd looks up.
 */
#include "Korrin/SequenceActions/Sequencer.h"

#include <ranges>
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(SequencerInitializer, Object) {}

void Sequencer::AddSingleImmediate(const Ref<ISequenceAction>& action) {
    if (std::ranges::find(_immediateActions, action) == _immediateActions.end()) _immediateActions.push_back(action);
}

void Sequencer::RemoveSingleImmediate(const ISequenceAction& action) {
    const auto found = std::ranges::find_if(_immediateActions, [&](const auto& own) { return own.Get() == &action; });
    if (found != _immediateActions.end()) _immediateActions.erase(found);
}

void Sequencer::Pause(bool pause) {
    if (pause == IsPaused()) return;
    pause ? Pause() : Play();
}

void Sequencer::Pause() {
    _mainSequence->Pause();
    // Walks a reversed copy, newest first, so an action that changes the list while it is being
    // paused cannot invalidate the loop.
    for (const Ref<ISequenceAction>& action : std::vector(_immediateActions.rbegin(), _immediateActions.rend())) {
        if (action->IsActive() && !action->IsCompleted()) action->Pause();
    }
}

void Sequencer::Play() {
    _mainSequence->Play();
    for (const Ref<ISequenceAction>& action : std::vector(_immediateActions.rbegin(), _immediateActions.rend())) {
        if (action->IsActive() && !action->IsCompleted()) action->Play();
    }
}

void Sequencer::OnUpdate() {
    // Immediate actions have no parent sequence to scale their time, so it is done here: a frame
    // of 0.02 at scale 0.5 gives them 0.01. The scale is read before the main sequence runs, so a
    // change made there reaches them in the next frame.
    const float scaledDeltaTime = Time::DeltaTime() * TimeScale();
    _mainSequence->TryUpdate(Time::DeltaTime());
    // Asked after the main sequence's update, so a callback in it that pauses the sequencer also
    // holds the immediate actions in this same frame.
    if (IsPaused()) return;

    // Updates may add or remove actions. The copy keeps the loop valid and its actions alive; one
    // added meanwhile waits for the next frame, and the search below skips one removed meanwhile.
    _pass = _immediateActions;
    for (const Ref<ISequenceAction>& action : _pass | std::views::reverse) {
        if (std::ranges::find(_immediateActions, action) == _immediateActions.end()) continue;
        if (!action->IsActive()) {
            RemoveSingleImmediate(*action);
            break;
        }
        UpdateImmediate(*action, scaledDeltaTime);
        if (!action->IsCompleted()) continue;
        RemoveSingleImmediate(*action);
        action->Dispose();
    }
    // Lets go of the references, so finished actions do not live on until the next update.
    _pass.clear();
}

void Sequencer::UpdateImmediate(ISequenceAction& action, float deltaTime) {
    // One action's failure must not stop the others, nor the root's loop that calls every update handler.
    if (auto* based = Cast<ASequenceAction>(&action)) return void(based->TryUpdate(deltaTime));
    try {
        action.Update(deltaTime);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

Task<> SequencerInitializer::Load(ProgressCallback) {
    // A sequencer that is already registered stays, along with the actions it holds.
    if (!AGame::IsServiceRegistered<IGlobalSequencer>())
        AGame::RegisterService<IGlobalSequencer>(New<GlobalSequencer>().Get());
    return {};
}

TypeSet SequencerInitializer::GetRepresentedTypes() const {
    TypeSet types;
    types.Add<IGlobalSequencer>();
    return types;
}

namespace {

Task<> WaitForEnd(Weak<ISequencer> sequencer, std::string track, CancellationToken token) {
    while (sequencer) {
        // Looked up again after each wait, because the track or the whole sequencer may go away
        // between frames and a kept pointer would dangle. If the sequencer goes away, the wait
        // simply ends.
        const Sequence* sequence = track.empty() ? &sequencer->MainSequence() : sequencer->GetTrackSequence(track);
        if (!sequence || sequence->IsCompleted()) break;
        co_await NextFrame(token);
    }
}

}  // namespace

// Not a coroutine itself, so that a missing sequencer throws at the call rather than at the first await.
Task<> WaitForSequenceEnd(Weak<ISequencer> sequencer, std::string track, CancellationToken token) {
    if (!sequencer) throw Exception("ISequencer is null");
    return WaitForEnd(std::move(sequencer), std::move(track), std::move(token));
}

Task<> WaitForGlobalSequenceEnd(std::string track, CancellationToken token) {
    return WaitForSequenceEnd(AGame::TryGetService<IGlobalSequencer>(), std::move(track), std::move(token));
}

}  // namespace Korrin
