/*
 * Answers questions about stages won and runs lost by reading the WorldManager each time, without
 * keeping a copy. A requirement also listens to one of the manager's signals and passes it on as
 * its own change of state, while a condition is only read when asked. Until there is a manager the
 * values are empty, which keeps "not known yet" apart from zero. Whatever RegisterListeners hooks
 * up, UnregisterListeners has to undo with the same signal and the same callback.
 */
#include "Entities/WorldProgress/WorldRequirements.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT_STRUCT(WorldProgress) {
    FIELD(_StageIndex).Json("StageIndex").Alias("_WorldIndex");
}

REFLECT(StageIndexUnlockedRequirement, AIntRequirement) {
    type.JsonName("WorldUnlckReq").FormerName("WorldIndexUnlockedRequirement");
}

REFLECT(WorldProgressRequirement, AComparingRequirement<WorldProgress>) {
    type.JsonName("WorldProgressRequirement");
    FIELD(_value).Json("Value");
}

REFLECT(MatchesLostRequirement, AIntRequirement) {}

REFLECT(LostRunsCountCondition, AIntCondition) {}

REFLECT(NthLostRunCondition, ABoolCondition) {
    FIELD(_ModuloValue);
    FIELD(_OffsetValue);
}

namespace {

std::optional<int> TryGetLostRuns() {
    const auto world = AGame::TryGetService<WorldManager>();
    return world ? std::optional(world->LostRunsCount()) : std::nullopt;
}

// Takes a pointer to the member and not the signal itself, because the manager may already be
// gone; then there is nothing left to unhook. The listener must match the one that Follow adds.
void StopFollowing(ARequirement* requirement, Signal<> WorldManager::* signal) {
    if (const auto world = AGame::TryGetService<WorldManager>()) {
        ((*world).*signal).RemoveListener(requirement, &ARequirement::DispatchStateChanged);
    }
}

void Follow(ARequirement* requirement, Signal<>& signal) {
    signal.AddListener(requirement, &ARequirement::DispatchStateChanged);
}

}  // namespace

void StageIndexUnlockedRequirement::RegisterListeners() {
    // The manager may come later than the requirement, so the signal is hooked up in the callback.
    AGame::AddOnServiceCallback<WorldManager>({this, &StageIndexUnlockedRequirement::OnWorldReady});
}

void StageIndexUnlockedRequirement::UnregisterListeners() {
    // The callback goes first, so that a manager arriving afterwards cannot hook the requirement
    // up again.
    AGame::RemoveOnServiceCallback<WorldManager>({this, &StageIndexUnlockedRequirement::OnWorldReady});
    StopFollowing(this, &WorldManager::WorldProgressChangedSignal);
}

void StageIndexUnlockedRequirement::OnWorldReady(Weak<WorldManager> world) {
    Follow(this, world->WorldProgressChangedSignal);
    // The value has just gone from empty to a number, and the signal would not tell of that until
    // the next progress.
    DispatchStateChanged();
}

std::optional<int> StageIndexUnlockedRequirement::TryGetValue() const {
    const auto world = AGame::TryGetService<WorldManager>();
    // The highest completed index is -1 before the first victory, which gives 0; with stage 4 won
    // it gives 5.
    return world ? std::optional(world->HighestStageIndexCompleted() + 1) : std::nullopt;
}

void WorldProgressRequirement::RegisterListeners() {
    AGame::AddOnServiceCallback<WorldManager>({this, &WorldProgressRequirement::OnWorldReady});
}

void WorldProgressRequirement::UnregisterListeners() {
    AGame::RemoveOnServiceCallback<WorldManager>({this, &WorldProgressRequirement::OnWorldReady});
    StopFollowing(this, &WorldManager::WorldProgressChangedSignal);
}

void WorldProgressRequirement::OnWorldReady(Weak<WorldManager> world) {
    Follow(this, world->WorldProgressChangedSignal);
}

std::optional<WorldProgress> WorldProgressRequirement::TryGetValue() const {
    const auto world = AGame::TryGetService<WorldManager>();
    return world ? std::optional(WorldProgress(world->GetCurrentStage()->StageIndex())) : std::nullopt;
}

void MatchesLostRequirement::RegisterListeners() {
    if (const auto world = AGame::TryGetService<WorldManager>()) Follow(this, world->LostCountChangedSignal);
}

void MatchesLostRequirement::UnregisterListeners() {
    StopFollowing(this, &WorldManager::LostCountChangedSignal);
}

std::optional<int> MatchesLostRequirement::TryGetValue() const {
    return TryGetLostRuns();
}

std::optional<int> LostRunsCountCondition::TryGetValue() const {
    return TryGetLostRuns();
}

bool NthLostRunCondition::GetValue() const {
    const std::optional<int> lost = TryGetLostRuns();
    // The order matters: the modulo is tested before it divides, since a remainder by zero is
    // undefined. With 3 and 2, five lost runs leave 2 and hold, six leave 0 and do not. An offset
    // of 0 also holds before the first loss, and one as large as the modulo is never reached.
    return lost && _ModuloValue > 0 && *lost % _ModuloValue == _OffsetValue;
}

}  // namespace Entities
