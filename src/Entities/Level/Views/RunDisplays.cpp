/*
 * Small read-outs for a battle: the stage number, the wave counter, a switch on the kind of level
 * context, and a clock. The first three take their data from the run when it is linked, and the
 * wave counter then follows the run's signal. The clock knows no run and shows the time passed to
 * SetTime.
 */
#include "Entities/Level/Views/RunDisplays.h"

#include "Engine/Format/Format.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Timer/TimerViews.h"

namespace Entities {

REFLECT(CurrentStageNumberDisplay, ALevelViewBehaviour) {
    FIELD(_StageNumberText);
}

REFLECT(WaveProgressDisplay, ALevelViewBehaviour) {
    FIELD(_CurrentWaveText).Required();
    FIELD(_MaxWaveText).Required();
}

REFLECT(SwitchByLevelContextType, ALevelViewBehaviour) {
    FIELD(_MultiState);
}

REFLECT(TimeProgressDisplay, Component) {
    FIELD(_TimeSpanDisplay).Required();
}

void CurrentStageNumberDisplay::SetStageNumber(int number) {
    if (_StageNumberText) _StageNumberText->SetText(Format("{0}", number));
}

void CurrentStageNumberDisplay::OnRunInstanceLinked(RunInstance& run) {
    if (run.LevelContext()) SetStageNumber(run.LevelContext()->StageNumber());
}

void WaveProgressDisplay::SetCurrentWave(int waveIndex) {
    // Waves count from 0 in code and from 1 on screen: index 0 reads 1, and -1 reads 0.
    _CurrentWaveText->SetText(Format("{0}", waveIndex + 1));
}

void WaveProgressDisplay::SetMaxWaveText(std::string text) {
    _MaxWaveText->SetText(std::move(text));
}

void WaveProgressDisplay::OnRunInstanceLinked(RunInstance& run) {
    run.WaveStarted.AddListener(this, &WaveProgressDisplay::SetCurrentWave);
    // Replaces the number that an earlier run may have left, as the signal brings nothing until a
    // wave starts.
    SetCurrentWave(-1);
    // Only a flow that ends has a last wave to count towards.
    const auto flow =
        Cast<ClassicLevelFlowDefinition>(run.LevelContext() ? run.LevelContext()->LevelFlowDefinition() : nullptr);
    SetMaxWaveText(flow ? Format("{0}", flow->WaveCount()) : "?");
}

void WaveProgressDisplay::OnRunInstanceWillUnlink(RunInstance& run) {
    run.WaveStarted.RemoveListener(this, &WaveProgressDisplay::SetCurrentWave);
}

void SwitchByLevelContextType::OnShow() {
    ALevelViewBehaviour::OnShow();
    // The link hook needs a run to be called, so this refresh is what can show "None" when there
    // is none.
    Refresh();
}

void SwitchByLevelContextType::Refresh() {
    const Ref<RunInstance> run = GetLevelManager()->CurrentRunInstance();
    if (_MultiState) _MultiState->ApplyState(run && run->LevelContext() ? run->LevelContext()->TypeName() : "None");
}

void TimeProgressDisplay::SetTime(float elapsedTime) {
    const int seconds = Math::TruncateToInt(elapsedTime);
    // _shownSeconds starts empty, which differs from every number, so even a first time of 0 is
    // drawn. After that 61.2 and 61.9 both give 61, and the second of them draws nothing.
    if (std::exchange(_shownSeconds, seconds) != seconds) _TimeSpanDisplay->UpdateTime(TimeSpan::FromSeconds(seconds));
}

}  // namespace Entities
