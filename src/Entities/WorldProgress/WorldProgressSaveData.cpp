/*
 * Lays out the campaign's progress for the save file and changes it through setters that mark
 * their node dirty. The root holds the run and stage numbers and a map of stage records, and a
 * stage record holds one record per mode, made on demand. A record made here has to go through
 * RegisterNode, while loaded ones are registered in Initialize and OnRegistered. Initialize also
 * brings the loaded stage numbers back into range, so it must run before anyone builds on them.
 */
#include "Entities/WorldProgress/WorldProgressSaveData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"

namespace Entities {

namespace {

// Every stage up to the highest is made at start-up, so a damaged number could cost all of the memory.
constexpr int LAST_CREDIBLE_STAGE_INDEX = 5000;

}  // namespace

REFLECT(ModeSaveData, APersistentSaveNode) {
    FIELD(_bestHealth).Json("bH");
    FIELD(_lostCount).Json("lostCount");
    FIELD(_claimedRewardStates).Json("cRI").Replace();
    FIELD(_seenRewardStates).Json("sRI").Replace();
    FIELD(_longestSurvivedTime).Json("bT");
}

template <class T>
void StageSaveData::ReadIntoNormalMode(TypeBuilder<StageSaveData>& type, const char* jsonName,
                                       T ModeSaveData::* field) {
    // Asking for the mode makes its record if there is none, so an old stage that has only "bH"
    // still gets a place to put it.
    const auto normal = [field](StageSaveData& stage) -> T& {
        return stage.GetModeSaveData(StageDiffMode::Normal).*field;
    };
    type.Property(jsonName, normal, [normal](StageSaveData& stage, T value) { normal(stage) = std::move(value); })
        .ReadOnly();
}

REFLECT(StageSaveData, APersistentSaveNode) {
    FIELD(_modeData).Json("md");
    // Saves from before the hard mode kept these on the stage itself.
    ReadIntoNormalMode(type, "bH", &ModeSaveData::_bestHealth);
    ReadIntoNormalMode(type, "lostCount", &ModeSaveData::_lostCount);
    ReadIntoNormalMode(type, "cRI", &ModeSaveData::_claimedRewardStates);
    ReadIntoNormalMode(type, "sRI", &ModeSaveData::_seenRewardStates);
    ReadIntoNormalMode(type, "bT", &ModeSaveData::_longestSurvivedTime);
}

}  // namespace Entities

namespace Entities::inline Halvard {

REFLECT(WorldProgressSaveData, APersistentSaveRoot) {
    FIELD(_currentStageIndex).Json("currWI");
    FIELD(_highestCompletedStageIndex).Json("hcWI");
    FIELD(_nextRunIndex).Json("nRI");
    FIELD(_stageSaveData).Json("worldData");
    FIELD(_lastUsedSpeedIndex).Json("speed");
    FIELD(_lostRunsCount).Json("lostRuns");
}

REFLECT(WorldProgressSaveDataVariable, APersistentTreeVariable) {}

}  // namespace Entities::inline Halvard

namespace Entities {

void ModeSaveData::SetBestHealth(float fraction) {
    _bestHealth = fraction;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void ModeSaveData::SetLostCount(int count) {
    _lostCount = count;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void ModeSaveData::SetLongestSurvivedTime(TimeSpan time) {
    _longestSurvivedTime = time;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// An index outside the list reads as false, so a list need only reach as far as the last flag that
// was set.
bool ModeSaveData::GetFlag(const std::vector<bool>& flags, int index) {
    return index >= 0 && index < std::ssize(flags) && flags[index];
}

// Fills the gap with false: setting flag 3 in an empty list leaves four flags, the first three
// false. A negative index skips the resize, and at() then throws.
void ModeSaveData::SetFlag(std::vector<bool>& flags, int index, bool value) {
    if (index >= std::ssize(flags)) flags.resize(index + 1);
    flags.at(index) = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

ModeSaveData& StageSaveData::GetModeSaveData(StageDiffMode mode) {
    Ref<ModeSaveData>& data = _modeData[mode];
    // The reference is to the map's own slot, so this assignment also stores the new record.
    if (!data) RegisterNode(data = New<ModeSaveData>());
    return *data;
}

}  // namespace Entities

namespace Entities::inline Halvard {

// Gives the present number and keeps the next one, so a new campaign hands out 0, 1, 2 and so on.
int WorldProgressSaveData::TakeNextRunIndex() {
    const int index = _nextRunIndex;
    Store(_nextRunIndex, index + 1);
    return index;
}

StageSaveData& WorldProgressSaveData::GetOrCreateStageSaveData(const StageInstance& stage) {
    Ref<StageSaveData>& data = _stageSaveData[stage.StageIndex()];
    if (!data) {
        RegisterNode(data = stage.Definition()->CreateNewSaveData());
        SetDirty(DirtyFlag::OnEndOfFrame);
    }
    return *data;
}

void WorldProgressSaveData::WriteDefaults() {
    // With -1 here, 0 is the only current stage that Initialize lets through.
    _highestCompletedStageIndex = -1;
    _stageSaveData.clear();
}

void WorldProgressSaveData::Initialize() {
    RegisterNodes(_stageSaveData.Values());
    // Has to come before the next line, which takes its upper bound from the result. A highest
    // stage of 7 allows current stages 0 to 8; a damaged 9000 becomes 5000 and allows up to 5001.
    // It also keeps the + 1 from overflowing.
    _highestCompletedStageIndex = std::clamp(_highestCompletedStageIndex, -1, LAST_CREDIBLE_STAGE_INDEX);
    _currentStageIndex = std::clamp(_currentStageIndex, 0, _highestCompletedStageIndex + 1);
}

void WorldProgressSaveData::Store(int& field, int value) {
    field = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

}  // namespace Entities::inline Halvard
