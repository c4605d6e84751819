/*
 * Offers a skill choice for a video in one drawn wave of some runs. Initialize hides the button,
 * tests the conditions and draws the wave; OnWaveStarted shows it when that wave comes. A watched
 * video then opens the choice, records the success and hides the button again. A run is kept only
 * when a wave was drawn for it, and RecordResult relies on that.
 */
#include "Entities/Level/Views/MagicButtonController.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Skills/SkillManager.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(MagicButtonConfig, Asset) {
    FIELD(Enabled);
    FIELD(UseEliteSkillChoice);
    FIELD(ChanceToDisplay);
    FIELD(MinWaveToSpawnIn);
    FIELD(MaxWaveToSpawnIn);
    FIELD(Requirement);
}

REFLECT(MagicButtonController, AViewBehaviour) {
    FIELD(_VideoButton).Required();
    FIELD(_MagicButtonConfig).Required();
}

// Only a button on screen answers a video: one watched elsewhere is not this button's.
void MagicButtonController::OnShow() {
    AViewBehaviour::OnShow();
    _VideoButton->SignalVideoWatched.AddListener(this, &MagicButtonController::OnVideoWatched);
}

void MagicButtonController::OnHide() {
    _VideoButton->SignalVideoWatched.RemoveListener(this, &MagicButtonController::OnVideoWatched);
    AViewBehaviour::OnHide();
}

void MagicButtonController::OnDestroy() {
    if (_runInstance) _runInstance->WaveStarted.RemoveListener(this, &MagicButtonController::OnWaveStarted);
    AViewBehaviour::OnDestroy();
}

void MagicButtonController::Initialize(RunInstance& run) {
    Owner().SetActive(false);
    // Lets Initialize be called again for another run without hearing the waves of the old one.
    // The returns below then leave no run, and no button.
    if (_runInstance) _runInstance->WaveStarted.RemoveListener(this, &MagicButtonController::OnWaveStarted);
    _runInstance = nullptr;
    const MagicButtonConfig& config = *_MagicButtonConfig;
    if (!config.Enabled || (config.Requirement && !config.Requirement->Evaluate())) return;
    if (Cast<ChallengeLevelContext>(run.LevelContext())) return;
    // With a chance of 0.25, a draw of 0.2 goes on and one of 0.3 ends here.
    if (Engine::Random::Value() > config.ChanceToDisplay) return;

    _runInstance = &run;
    // A minimum of 3 and a maximum of 6 give wave 3, 4 or 5.
    _displayWave = Engine::Random::Range(config.MinWaveToSpawnIn, config.MaxWaveToSpawnIn);
    // Tied to the run and not to OnShow, because the button is inactive until its wave starts.
    run.WaveStarted.AddListener(this, &MagicButtonController::OnWaveStarted);
}

void MagicButtonController::OnWaveStarted(int waveIndex) {
    if (waveIndex != _displayWave) return;
    // Recorded as unwatched on appearing, so a run whose offer is ignored still has a result.
    // Watching the video replaces it.
    RecordResult(false);
    Owner().SetActive(true);
}

void MagicButtonController::OnVideoWatched() {
    if (!_runInstance) return;
    const auto type =
        _MagicButtonConfig->UseEliteSkillChoice ? SkillChoiceType::Elite : SkillChoiceType::DefaultOnLevelUp;
    AGame::Service<SkillManager>()->OpenSkillChoiceWindow(New<SkillChoiceWindowContext>(type, 3, 1, 1, false),
                                                          std::to_string(static_cast<int>(ContentType::MagicButton)),
                                                          false);
    RecordResult(true);
    Owner().SetActive(false);
}

void MagicButtonController::RecordResult(bool watched) {
    // The flag is written as a digit: for wave 4 the text ends in :4:0 on appearing and in :4:1
    // after the video.
    _runInstance->SetMagicButtonResult(
        fmt::format("{}:{}:{:d}", EnumName(ContentType::MagicButton), _displayWave, watched));
}

}  // namespace Entities
