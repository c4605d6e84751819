#pragma once

#include "Entities/Level/Views/ALevelViewBehaviour.h"

namespace Engine {
class Text;
}

namespace Korrin {
class AMultiStateBehaviour;
class TimeSpanDisplay;
}  // namespace Korrin

namespace Entities {

/// The number of the stage being played.
class CurrentStageNumberDisplay final : public ALevelViewBehaviour {
    REFLECTED(CurrentStageNumberDisplay);

public:
    void SetStageNumber(int number);

private:
    void OnRunInstanceLinked(RunInstance& run) override;

    Weak<Text> _StageNumberText;
};

/// The wave counter. It reads 0 until the first wave starts.
class WaveProgressDisplay final : public ALevelViewBehaviour {
    REFLECTED(WaveProgressDisplay);

public:
    void SetCurrentWave(int waveIndex);
    void SetMaxWaveText(std::string text);

private:
    void OnRunInstanceLinked(RunInstance& run) override;
    void OnRunInstanceWillUnlink(RunInstance& run) override;

    Weak<Text> _CurrentWaveText;
    Weak<Text> _MaxWaveText;
};

/// Applies the state that is named after the class of the run's level context, or "None".
class SwitchByLevelContextType final : public ALevelViewBehaviour {
    REFLECTED(SwitchByLevelContextType);

private:
    void OnShow() override;
    void OnRunInstanceLinked(RunInstance& run) override { Refresh(); }
    void Refresh();

    Weak<AMultiStateBehaviour> _MultiState;
};

/// The battle's clock.
class TimeProgressDisplay final : public Component {
    REFLECTED(TimeProgressDisplay);

public:
    /// Does work only when the whole seconds change.
    void SetTime(float elapsedTime);

private:
    Weak<TimeSpanDisplay> _TimeSpanDisplay;
    std::optional<int> _shownSeconds;
};

}  // namespace Entities
