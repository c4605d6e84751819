/*
 * Runs the battle's speed button, from the list of speeds to the time scale and the views.
 * ResolveCurrentSpeeds rebuilds the list whenever the bonus changes, and both it and a tap end in
 * ChangeCurrentSpeed, which passes the speed to the time scale and its index to the run, then
 * redraws. Initialize has to come before any of this takes effect, as without a run or speeds a
 * change is ignored. Beside that it manages two bubbles, one that answers a tap when there is
 * nothing to choose and a hint that gives way to windows.
 */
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
#include "Entities/WorldProgress/StageInstance.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/InfoBubbles/InfoBubbleManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(GameSpeedController, Component) {
    FIELD(_SpeedupText).Required();
    FIELD(_SpeedupButton).Required();
    FIELD(_TotalDegrees);
    FIELD(_SpeedUpHandle);
    FIELD(_GlowOnIncreasedSpeed);
    FIELD(_GlowPerSpeedup);
    FIELD(_MaxSpeedToggle);
    FIELD(_BubbleRoot);
    FIELD(_BubblePreferredPlacement);
    FIELD(_LockedInfoBubble);
    FIELD(_HintInfoBubble);
    FIELD(_HintStageIndex);
    FIELD(_HintWaveNumber);
}

namespace {

constexpr float CHANGE_SECONDS = 0.25f;

}  // namespace

void GameSpeedController::OnWake() {
    _SpeedupButton->ClickedSignal.AddListener(this, &GameSpeedController::OnButtonClicked);
    // Every later angle is measured from this one, so turns do not add up from change to change.
    if (_SpeedUpHandle) _startingAngle = ToEuler(_SpeedUpHandle->LocalRotation()).z;
}

void GameSpeedController::OnDestroy() {
    if (_SpeedupButton) _SpeedupButton->ClickedSignal.RemoveListener(this, &GameSpeedController::OnButtonClicked);
    if (_run) _run->WaveStarted.RemoveListener(this, &GameSpeedController::OnWaveStarted);
    if (_hintBubble) _hintBubble->VisibilityChanged.RemoveListener(this, &GameSpeedController::OnHintVisibilityChanged);
    // Services are only tried for here, as they may be gone before this object is.
    if (const auto windows = AGame::TryGetService<WindowManager>())
        windows->WindowEventSignal().RemoveListener(this, &GameSpeedController::OnWindowEvent);
    if (const auto bonus = AGame::TryGetService<BonusSpeedupManager>())
        bonus->SignalBonusSpeedupStateChanged.RemoveListener(this, &GameSpeedController::ResolveCurrentSpeeds);
}

void GameSpeedController::Initialize(RunInstance& run, int startingIndex, std::vector<float> baseSpeeds) {
    _run = &run;
    _baseSpeeds = std::move(baseSpeeds);
    _currentIndex = startingIndex;
    if (const auto bonus = AGame::Service<BonusSpeedupManager>()) {
        bonus->SignalBonusSpeedupStateChanged.AddListener(this, &GameSpeedController::ResolveCurrentSpeeds);
    }
    if (run.Stage()->StageIndex() == _HintStageIndex)
        run.WaveStarted.AddListener(this, &GameSpeedController::OnWaveStarted);
    // The bubbles stand over the battle, and never over a window's title.
    AGame::Service<WindowManager>()->WindowEventSignal().AddListener(this, &GameSpeedController::OnWindowEvent);
    // Needs the run and the base speeds set above.
    ResolveCurrentSpeeds();
    // Finishes the tweens just begun, so the battle opens with handle and glow in place instead of
    // moving there.
    Tweens::Complete(this);
}

void GameSpeedController::ResolveCurrentSpeeds() {
    _currentSpeeds = _baseSpeeds;
    const auto bonus = AGame::Service<BonusSpeedupManager>();
    if (bonus && bonus->IsBonusSpeedupActive() && !_baseSpeeds.empty()) {
        // A running bonus adds one speed at the end and selects it: 1 and 1.5 with a bonus of 0.5
        // become 1, 1.5 and 2, at index 2. Once it is over the list has two speeds again, and the
        // clamp in ChangeCurrentSpeed brings index 2 back to 1.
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

    // Ends the tweens of the previous change, which would otherwise pull handle and glow towards
    // the old speed during quick taps.
    Tweens::Kill(this);
    if (_SpeedUpHandle) {
        // Three speeds over 120 degrees lie 60 apart, so index 2 turns the handle the full 120.
        // The lower bound of 1 avoids a division by zero when there is a single speed.
        const float angle = _startingAngle + _TotalDegrees / static_cast<float>(std::max(last, 1)) * index;
        // Unscaled, so that the views take the same time at every speed and still move while the
        // battle stands.
        Tweens::LocalRotate(*_SpeedUpHandle, FromEuler(0, 0, angle), seconds).SetUnscaled().SetTarget(this);
    }
    if (Image* glow = _GlowOnIncreasedSpeed.Get()) {
        // At 0.5 per step the glow is half visible at index 1 and full at index 2; the clamp holds
        // it there for higher ones.
        Tweens::Value(glow, glow->GetColor().a, Math::Clamp01(_GlowPerSpeedup * index), seconds,
                      [glow](float alpha) { glow->SetAlpha(alpha); })
            .SetUnscaled()
            .SetTarget(this);
    }
}

void GameSpeedController::OnButtonClicked() {
    const auto count = static_cast<int>(_currentSpeeds.size());
    // Past the fastest speed it wraps round to the slowest: with three speeds, index 2 is followed
    // by 0.
    if (count >= 2) return ChangeCurrentSpeed((_currentIndex + 1) % count);
    if (_LockedInfoBubble && !IsLockedBubbleShown()) _lockedBubble = ShowBubble(*_LockedInfoBubble);
}

bool GameSpeedController::IsLockedBubbleShown() const {
    // Bubbles are pooled, so the one that was shown last may be saying something else by now.
    return _lockedBubble && _lockedBubble->IsVisible() && _LockedInfoBubble == _lockedBubble->CurrentBaseDefinition();
}

AInfoBubbleController<>* GameSpeedController::ShowBubble(InfoBubbleDefinition& definition) {
    return AGame::Service<InfoBubbleManager>()->ShowBubble(definition, _BubbleRoot ? *_BubbleRoot : Owner(),
                                                           _BubblePreferredPlacement);
}

void GameSpeedController::OnWaveStarted(int waveIndex) {
    // Wave indices count from 0 and the hint's number from 1, so number 5 means index 4. A player
    // who already uses a higher speed gets no hint.
    if (waveIndex + 1 != _HintWaveNumber || !_HintInfoBubble || _currentIndex != 0 || !_run->CanSpeedupTime()) return;
    _hintDue = true;
    // A window that opened in the same moment shows it as it closes.
    if (AGame::Service<WindowManager>()->OpenedWindows().empty()) ShowHint();
}

void GameSpeedController::ShowHint() {
    if (_hintBubble) return;
    _hintBubble = ShowBubble(*_HintInfoBubble);
    if (_hintBubble) _hintBubble->VisibilityChanged.AddListener(this, &GameSpeedController::OnHintVisibilityChanged);
}

void GameSpeedController::OnHintVisibilityChanged(bool visible) {
    if (visible) return;
    // The pointer is cleared along with the listener, so a pooled bubble that is later shown for
    // something else does not report here.
    std::exchange(_hintBubble, nullptr)
        ->VisibilityChanged.RemoveListener(this, &GameSpeedController::OnHintVisibilityChanged);
    _hintDue = false;
}

void GameSpeedController::OnWindowEvent(WindowEventType type, WindowDetail* window) {
    if (!window) return;
    if (window->State() == WindowState::Opening && IsLockedBubbleShown()) _lockedBubble->HideBubble();
    // Only a single window in the list matters: the hint leaves as the first opens and returns as
    // the last closes. Windows stacked above it change nothing.
    if (!_hintDue || AGame::Service<WindowManager>()->OpenedWindows().size() != 1) return;
    if (window->State() == WindowState::Closing) return ShowHint();
    if (window->State() != WindowState::Opening || !_hintBubble) return;
    // The listener goes first. Otherwise hiding the bubble would count as the player having seen
    // it go, clear _hintDue, and keep the hint from returning after the window.
    _hintBubble->VisibilityChanged.RemoveListener(this, &GameSpeedController::OnHintVisibilityChanged);
    std::exchange(_hintBubble, nullptr)->HideBubble();
}

}  // namespace Entities
