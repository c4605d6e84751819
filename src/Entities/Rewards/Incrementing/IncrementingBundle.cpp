/*
 * Pays out records one claim at a time, from a position kept in saved data. TryGenerateReward only
 * reads that position and pairs the record's reward with a hidden
 * IncrementingBundleRewardInstance; claiming this instance calls TryIncrement, which moves the
 * position through Increment and SetIndex. The progress display listens to the same data variable
 * while shown, and writes how much of the cycle remains.
 */
#include "Entities/Rewards/Incrementing/IncrementingBundle.h"

#include "Engine/Text/Text.h"
#include "Korrin/Localization/LocalizedStringExtensions.h"

namespace Entities {

REFLECT(IncrementingBundleSO, APersistentVariableSaveObjectDirty) {
    FIELD(_index).Json("_index");
}

REFLECT(IncrementingBundleDataVariable, APersistentVariableDirty) {}

REFLECT_STRUCT(IncrementingBundleRecord, ARangeIndexBundleRecord) {}

REFLECT(IncrementingBundleDefinition, ARecordRewardGenerator<IncrementingBundleRecord>) {
    type.JsonName("IncrementingBundle");
    FIELD(_RewardGenMode);
    FIELD(_MaxIndex);
    FIELD(_DataVariable).Required();
}

REFLECT(IncrementingBundleRewardInstance, ARewardInstance) {
    type.JsonName("IncrementingBundleRewardInstance");
    // Written too: a pending reward read back without its bundle could never be claimed, and a multi reward that
    // holds it would then fail whole.
    FIELD(_bundleDefinition).Json("Bundle");
}

REFLECT(IncrementingBundleRewardClaimer, Object) {}
REFLECT(IncrementingBundleRewardPreset, AAmountRewardPreset<IncrementingBundleDefinition>) {}

REFLECT(IncrementingBundleProgressDisplay, AViewBehaviour) {
    FIELD(_BundleDefinition).Required();
    FIELD(_UseLocalizedString);
    FIELD(_TextDisplay);
    FIELD(_LocalizeStringEvent);
    FIELD(_ParamName);
}

void IncrementingBundleSO::SetIndex(int index) {
    // Negative values become 0, since a negative position would give a negative remainder in the
    // modulo walk.
    _index = std::max(index, 0);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

int IncrementingBundleDefinition::RecordsLeftInCycle() const {
    // With a MaxIndex of 2 the cycle is 3 long, so index 7 leaves 3 - 7 % 3 = 2. Saturation
    // matters when MaxIndex is the largest int, as the length is then one more than an int holds.
    return Math::SaturateToInt(CycleLength() - Data().Index() % CycleLength());
}

Ref<IRewardInstance> IncrementingBundleDefinition::TryGenerateReward(bool simplify, const GeneratorContext& context) {
    const auto ahead = Cast<IncrementingBundleGenerationContext>(context);
    // Summed in 64 bits so that looking ahead from a large index can't overflow. With MaxIndex 2,
    // index 7 and a counter of 2, position 9 gives index 0 under Modulo and 2 under Max.
    const int64_t position = int64_t{Data().Index()} + (ahead ? ahead->IncrementCounter : 0);
    int64_t index = 0;
    switch (_RewardGenMode) {
        case RewardGenMode::Max: index = std::min<int64_t>(position, MaxIndex()); break;
        case RewardGenMode::Modulo: index = position % CycleLength(); break;
        default: return nullptr;  // a mode of no known kind walks nowhere
    }
    // The record's own generation gets the inner context, without the look-ahead meant for this
    // bundle.
    const Ref<IRewardInstance> reward = ARangeIndexBundleDefinition::TryGenerateReward(
        static_cast<int>(index), simplify, ahead ? ahead->InnerContext : context);
    if (!reward) return nullptr;
    return New<MultiRewardInstance>(RewardList{reward, New<IncrementingBundleRewardInstance>(this)});
}

void IncrementingBundleDefinition::Increment() {
    // Starts over at 0 after the largest int instead of overflowing.
    Data().SetIndex(Data().Index() < std::numeric_limits<int>::max() ? Data().Index() + 1 : 0);
}

bool IncrementingBundleRewardInstance::TryIncrement() {
    if (_bundleDefinition) _bundleDefinition->Increment();
    return HasBundle();
}

// The copy points to the same bundle, deep or not, so claiming both it and the original advances
// the position twice.
Ref<IRewardInstance> IncrementingBundleRewardInstance::GetCopy(bool) const {
    return New<IncrementingBundleRewardInstance>(_bundleDefinition);
}

void IncrementingBundleProgressDisplay::OnShow() {
    AViewBehaviour::OnShow();
    if (!_BundleDefinition || !_BundleDefinition->DataVariable()) return;
    _BundleDefinition->DataVariable()->OnChangedEvent.Add(
        {this, &IncrementingBundleProgressDisplay::OnBundleDataChanged});
    // Written at once, because changes made while hidden were not heard.
    OnBundleDataChanged(*_BundleDefinition->DataVariable());
}

void IncrementingBundleProgressDisplay::OnHide() {
    AViewBehaviour::OnHide();
    if (!_BundleDefinition || !_BundleDefinition->DataVariable()) return;
    _BundleDefinition->DataVariable()->OnChangedEvent.Remove(
        {this, &IncrementingBundleProgressDisplay::OnBundleDataChanged});
}

void IncrementingBundleProgressDisplay::OnBundleDataChanged(IVariable<>&) {
    const int left = _BundleDefinition->RecordsLeftInCycle();
    if (_UseLocalizedString) {
        if (_LocalizeStringEvent)
            LocalizeStringEventExtensions::SetParameterValue(*_LocalizeStringEvent, _ParamName, left, true);
    } else if (_TextDisplay) {
        _TextDisplay->SetText(std::to_string(left));
    }
}

}  // namespace Entities
