/*
 * Waits until a requirement holds, then once sets the saved unlocked flag and a start date drawn
 * at random. LoadRoutine subscribes Evaluate while the flag is unset, and Evaluate does the whole
 * unlock: it unsubscribes, writes both variables, refreshes the seasons and then tells its
 * listeners. _isListening keeps subscribing and unsubscribing in pairs.
 */
#include "Entities/Seasonality/Challenge/ChallengesManager.h"

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(ChallengesManager, ALoadableServiceManager) {
    FIELD(_ChallengeStartVariable).Required();
    FIELD(_ChallengeUnlockedVariable).Required();
    FIELD(_MinimalOffsetAfterUnlocking);
    FIELD(_MaximalOffsetAfterUnlocking);
    FIELD(_ChallengeUnlockRequirement);
    FIELD(_ChallengeWindow);
}

bool ChallengesManager::IsUnlocked() const {
    return _ChallengeUnlockedVariable->GetValue();
}

Task<> ChallengesManager::LoadRoutine(ProgressCallback progress) {
    if (!IsUnlocked() && _ChallengeUnlockRequirement) {
        _ChallengeUnlockRequirement->StartListening({this, &ChallengesManager::Evaluate});
        // Set before Evaluate runs, because Evaluate may unlock at once and StopListening does
        // nothing while this is false.
        _isListening = true;
        Evaluate();
    }
    return {};
}

void ChallengesManager::OnDestroy() {
    StopListening();
    ALoadableServiceManager::OnDestroy();
}

void ChallengesManager::StopListening() {
    // Reads and clears the flag in one step, so OnDestroy after an unlock does not unsubscribe a
    // second time.
    if (!std::exchange(_isListening, false)) return;
    _ChallengeUnlockRequirement->StopListening({this, &ChallengesManager::Evaluate});
}

void ChallengesManager::Evaluate() {
    if (IsUnlocked() || !_ChallengeUnlockRequirement || !_ChallengeUnlockRequirement->Evaluate()) return;
    StopListening();
    _ChallengeUnlockedVariable->SetValue(true, DirtyFlag::OnEndOfFrame);

    // Drawn in single precision on the ticks, as the start dates of installations have always been spread. Equal ends
    // leave nothing to draw, and then no roll of the game shifts.
    const float least = static_cast<float>(_MinimalOffsetAfterUnlocking.Ticks());
    const float most = static_cast<float>(_MaximalOffsetAfterUnlocking.Ticks());
    const float ticks = least == most ? least : Engine::Random::Range(least, most);
    const DateTime start = TimerUtils::UtcNow() + TimeSpan::FromTicks(Math::TruncateToInt64(ticks));
    // Keeps the date and the hour and drops the rest: a drawn 14:47 becomes 14:00 on the same day.
    _ChallengeStartVariable->SetValue(start.Date() + TimeSpan::FromHours(start.Hour()), DirtyFlag::OnEndOfFrame);

    if (const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>())
        seasons->RefreshSeasons(false);
    OnUnlockedSignal.Dispatch();
}

}  // namespace Entities
