#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
class IRequirement;
class PersistentBoolVariable;
class PersistentDateTimeVariable;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// Unlocks the challenges once, when their requirement first holds, and draws the date from which they run: a whole
/// hour somewhere between the two offsets after the unlock.
class ChallengesManager final : public ALoadableServiceManager<ChallengesManager> {
    REFLECTED(ChallengesManager);

public:
    bool IsUnlocked() const;
    const Ref<WindowDefinition>& ChallengeWindow() const { return _ChallengeWindow; }

    Signal<> OnUnlockedSignal;

    /// Listens to the requirement while the challenges are locked; done at once.
    Task<> LoadRoutine(ProgressCallback progress) override;

private:
    void OnDestroy() override;
    void Evaluate();
    void StopListening();

    Ref<PersistentDateTimeVariable> _ChallengeStartVariable;
    Ref<PersistentBoolVariable> _ChallengeUnlockedVariable;
    UTimeSpan _MinimalOffsetAfterUnlocking;
    UTimeSpan _MaximalOffsetAfterUnlocking;
    Ref<IRequirement> _ChallengeUnlockRequirement;
    Ref<WindowDefinition> _ChallengeWindow;
    bool _isListening = false;
};

}  // namespace Entities
