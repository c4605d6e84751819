#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class IRequirement;
class VideoButton;
}  // namespace Korrin

namespace Entities {

class RunInstance;

/// Which runs get the magic button, and when.
class MagicButtonConfig final : public Asset {
    REFLECTED(MagicButtonConfig);

public:
    bool Enabled = false;
    bool UseEliteSkillChoice = false;
    float ChanceToDisplay = 0;
    int MinWaveToSpawnIn = 0;       ///< An index, from 0.
    int MaxWaveToSpawnIn = 0;       ///< Excluded.
    Ref<IRequirement> Requirement;  ///< Optional.
};

/// Appears once in some stage runs, and offers one more choice of skills for a video.
class MagicButtonController final : public AViewBehaviour {
    REFLECTED(MagicButtonController);

public:
    /// Hides it, and draws whether and in which wave it will appear.
    void Initialize(RunInstance& run);

private:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    void OnWaveStarted(int waveIndex);
    void OnVideoWatched();
    void RecordResult(bool watched);

    Weak<VideoButton> _VideoButton;
    Ref<MagicButtonConfig> _MagicButtonConfig;

    Weak<RunInstance> _runInstance;
    int _displayWave = 0;
};

}  // namespace Entities
