#include "Entities/Level/Speed/GameSpeedController.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Speed/BonusSpeedupManager.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(GameSpeedController, Component) {
    FIELD(_SpeedupText).Required();
    FIELD(_SpeedupButton).Required();
    FIELD(_TotalDegrees);
    FIELD(_SpeedUpHandle);
    FIELD(_GlowOnIncreasedSpeed);
    FIELD(_GlowPerSpeedup);
    FIELD(_MaxSpeedToggle);
}

namespace {

constexpr float CHANGE_SECONDS = 0.25f;

}  // namespace

void GameSpeedController::OnWake() {
    _SpeedupButton->ClickedSignal.AddListener(this, &GameSpeedController::OnButtonClicked);
    if (_SpeedUpHandle) _startingAngle = ToEuler(_SpeedUpHandle->LocalRotation()).z;
}

void GameSpeedController::Initialize(RunInstance& run, int startingIndex, std::vector<float> baseSpeeds) {
    _run = &run;
    _baseSpeeds = std::move(baseSpeeds);
    _currentIndex = startingIndex;
    if (const auto bonus = AGame::Service<BonusSpeedupManager>()) {
        bonus->SignalBonusSpeedupStateChanged.AddListener(this, &GameSpeedController::ResolveCurrentSpeeds);
    }
    ResolveCurrentSpeeds();
    Tweens::Complete(this);
}

void GameSpeedController::ResolveCurrentSpeeds() {
    _currentSpeeds = _baseSpeeds;
    const auto bonus = AGame::Service<BonusSpeedupManager>();
    if (bonus && bonus->IsBonusSpeedupActive() && !_baseSpeeds.empty()) {
        _currentIndex = static_cast<int>(_currentSpeeds.size());
        _currentSpeeds.push_back(_baseSpeeds.back() + bonus->BonusSpeedup());
    }
    ChangeCurrentSpeed(_currentIndex);
}

void GameSpeedController::ChangeCurrentSpeed(int index) {
    if (_currentSpeeds.empty() || !_run) return;
    _currentIndex = std::clamp(index, 0, static_cast<int>(_currentSpeeds.size()) - 1);
    AGame::Service<TimeScaleManager>()->SetCurrentTimeScaleBySpeedup(_currentSpeeds[_currentIndex]);
    _run->SetUsedSpeedUpIndex(_currentIndex);
    ShowSpeed(CHANGE_SECONDS);
}

void GameSpeedController::ShowSpeed(float seconds) {
    const int last = static_cast<int>(_currentSpeeds.size()) - 1;
    const auto index = static_cast<float>(_currentIndex);
    _SpeedupText->SetText(Format("x{0}", _currentSpeeds[_currentIndex]));
    if (_MaxSpeedToggle) _MaxSpeedToggle->SetState(_currentIndex == last);

    Tweens::Kill(this);
    if (_SpeedUpHandle) {
        const float angle = _startingAngle + _TotalDegrees / static_cast<float>(std::max(last, 1)) * index;
        Tweens::LocalRotate(*_SpeedUpHandle, FromEuler(0, 0, angle), seconds).SetUnscaled().SetTarget(this);
    }
    if (Image* glow = _GlowOnIncreasedSpeed.Get()) {
        Tweens::Value(glow, glow->GetColor().a, Math::Clamp01(_GlowPerSpeedup * index), seconds,
                      [glow](float alpha) { glow->SetAlpha(alpha); })
            .SetUnscaled()
            .SetTarget(this);
    }
}

void GameSpeedController::OnButtonClicked() {
    if (_currentSpeeds.size() < 2) return;
    ChangeCurrentSpeed((_currentIndex + 1) % static_cast<int>(_currentSpeeds.size()));
}

}  // namespace Entities
