/*
 * Holds the bonus countdown as a saved variable less the seconds drained since it was last
 * written, so reads are current while writes stay rare. Listeners hear of a start and of the end,
 * not of the seconds between.
 */
#include "Entities/Level/Speed/BonusSpeedupManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Entities {

REFLECT(BonusSpeedupManager, AService) {
    FIELD(_BonusSpeedup);
    FIELD(_BonusSpeedupDuration);
    FIELD(_RemainingSecondsVariable).Required();
    FIELD(_AvailibilityRequirement);
}

namespace {

// The battle drains the countdown every frame, and each write of the variable is a write of its file.
constexpr float SAVE_INTERVAL = 5;

}  // namespace

bool BonusSpeedupManager::IsAvailable() const {
    return !_AvailibilityRequirement || _AvailibilityRequirement->Evaluate();
}

float BonusSpeedupManager::RemainingSeconds() const {
    return _RemainingSecondsVariable->GetValue() - _unsavedSeconds;
}

void BonusSpeedupManager::SetRemainingSeconds(float seconds) {
    _unsavedSeconds = _RemainingSecondsVariable->GetValue() - std::max(seconds, 0.0f);
    // With 600 stored, setting 597 leaves 3 unsaved and writes nothing, while 595 reaches the
    // interval of 5 and is written. A value above the stored one makes the difference negative and
    // is written at once.
    if (seconds <= 0 || _unsavedSeconds < 0 || _unsavedSeconds >= SAVE_INTERVAL) Store();
    if (seconds <= 0) SignalBonusSpeedupStateChanged.Dispatch();
}

void BonusSpeedupManager::StartBonusSpeedup() {
    SetRemainingSeconds(static_cast<float>(_BonusSpeedupDuration.TotalSeconds()));
    SignalBonusSpeedupStateChanged.Dispatch();
}

void BonusSpeedupManager::Store() {
    if (_unsavedSeconds == 0) return;
    // Must be read before the reset, because RemainingSeconds subtracts the unsaved part.
    const float remaining = RemainingSeconds();
    _unsavedSeconds = 0;
    _RemainingSecondsVariable->SetValue(remaining);
}

}  // namespace Entities
