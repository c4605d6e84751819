/*
 * Places a draw on the ring, spins to its winners and then reveals them in the overlay. Preparing
 * fills the segments, opening resets the controls, and once the ring has lit, the spin starts by
 * itself or waits for the claim button. A spin that runs out and one that is skipped both finish
 * in OnSpinEnded. _spun and _winShown record how far this has come, and the back key and the
 * enable callback decide by them.
 */
#include "Entities/Rewards/LuckyWheel/LuckyWheelWindowController.h"

#include <numeric>

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Entities/Rewards/LuckyWheel/LuckyWheelLayoutController.h"
#include "Entities/Rewards/Views/RewardListOverlayController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Utils/Extensions/ComponentExtensions.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(LuckyWheelWindowController, AWindowController) {
    FIELD(_LayoutController).Required();
    FIELD(_OverlayController).Required();
    FIELD(_ClaimButtonToggle).Required();
    FIELD(_SkipButtonToggle).Required();
    FIELD(_ClaimButton).Required();
    FIELD(_SkipButton).Required();
    FIELD(_CurrencyRewardDisplay);
    FIELD(_CurrencyTweenEase);
}

void LuckyWheelWindowController::OnShow() {
    WindowController::OnShow();
    _ClaimButton->ClickedSignal.AddListener(this, &LuckyWheelWindowController::Spin);
    _SkipButton->ClickedSignal.AddListener(this, &LuckyWheelWindowController::Skip);
    _OverlayController->ConfirmButton().ClickedSignal.AddListener(this, &LuckyWheelWindowController::Close);
}

void LuckyWheelWindowController::OnHide() {
    // Mirrors OnShow, so that a window shown again doesn't answer one click twice.
    _ClaimButton->ClickedSignal.RemoveListener(this, &LuckyWheelWindowController::Spin);
    _SkipButton->ClickedSignal.RemoveListener(this, &LuckyWheelWindowController::Skip);
    _OverlayController->ConfirmButton().ClickedSignal.RemoveListener(this, &LuckyWheelWindowController::Close);
    WindowController::OnHide();
}

void LuckyWheelWindowController::PrepareToOpenWindow(LuckyWheelContext& context) {
    _currencyReward = context.CurrencyReward();
    const std::vector<int> placement = DrawPlacement(context.GetLuckyWheelCountType());
    std::vector<int> selected;
    std::vector<RewardFlyInPreset> won;
    // The shorter list sets the limit: surplus rewards find no segment, and surplus segments are
    // not given a reward here.
    for (size_t i = 0; i < std::min(context.Rewards().size(), placement.size()); ++i) {
        LuckyWheelSegmentDisplay& segment = _LayoutController->Segment(placement[i]);
        segment.Initialize(context.Rewards()[i]);
        // Rewards come with the winners first. For Triple, entries 0 to 2 are selected and passed
        // to the overlay, and the rest only fill their segments.
        if (i >= static_cast<size_t>(context.GetLuckyWheelCountType())) continue;
        selected.push_back(placement[i]);
        won.push_back({context.Rewards()[i], &segment.Owner()});
    }
    _LayoutController->Initialize(context.GetLuckyWheelCountType(), selected);
    _OverlayController->Initialize(won);
}

std::vector<int> LuckyWheelWindowController::DrawPlacement(LuckyWheelCountType countType) const {
    std::vector<int> placement(_LayoutController->SegmentCount());
    std::iota(placement.begin(), placement.end(), 0);
    switch (countType) {
        case LuckyWheelCountType::Single:
        case LuckyWheelCountType::Triple: RandomHelper::Shuffle(placement); return placement;
        case LuckyWheelCountType::Quintuple:
            // A rotation keeps the ring's order, so the first five entries are neighbours even
            // across its end: with 16 segments and an offset of 14 they are 14, 15, 0, 1 and 2. A
            // shuffle would scatter them.
            std::ranges::rotate(placement,
                                placement.begin() + Engine::Random::Range(0, _LayoutController->SegmentCount()));
            return placement;
    }
    throw std::out_of_range("Unknown LuckyWheelCountType");
}

void LuckyWheelWindowController::OnWindowOpening() {
    _LayoutController->SetAllDisabled();
    _OverlayController->SetDisabled();
    _ClaimButtonToggle->SetState(false, true);
    _SkipButtonToggle->SetState(false, true);
    // Cleared at each opening, or the flags of an earlier draw would keep the new one from
    // spinning and let the back key close it unseen.
    _spun = _winShown = false;
}

void LuckyWheelWindowController::OnWindowOpened() {
    _LayoutController->PlayEnable().OnComplete(this, [this] {
        // The back key can start and skip the spin while the ring is still lighting. Without this
        // check the callback would start a second spin or bring the claim button back.
        if (_spun) return;
        if (CurrentContext().SpinAtOnce) {
            StartSpin();
        } else {
            _ClaimButtonToggle->SetState(true);
        }
    });
}

void LuckyWheelWindowController::OnWindowClosed(bool onPreload) {
    WindowController::OnWindowClosed(onPreload);
    // A window that closes mid-spin gets no ShowClaim from OnSpinEnded, which returns unless the
    // window is open. After a finished spin this call finds the claim already taken.
    if (!onPreload) ShowClaim();
}

void LuckyWheelWindowController::HandleBackKeyPress() {
    if (_winShown) return WindowController::HandleBackKeyPress();
    // Ignored while the window is still opening or already closing.
    if (State() != WindowState::Opened) return;
    // Skip works only once StartSpin has turned its toggle on, so an unspun wheel is started and
    // ended within one press. The next press then closes the window.
    if (!_spun) StartSpin();
    Skip();
}

void LuckyWheelWindowController::Spin() {
    // The toggle is the guard: clicks before the ring has lit, or after the spin has started, do
    // nothing.
    if (_ClaimButtonToggle->State()) StartSpin();
}

void LuckyWheelWindowController::StartSpin() {
    _spun = true;
    _ClaimButtonToggle->SetState(false);
    _SkipButtonToggle->SetState(true);
    Tween& spin = _LayoutController->PlayCurrentAnimation();
    TweenExtensions::OnEnded(spin, {this, &LuckyWheelWindowController::OnSpinEnded});
    _countsUp = _CurrencyRewardDisplay && _currencyReward;
    // The count lasts until the spin's last selection; with Triple's default values that is 1 + 2
    // * 1 + 2 * 1 = 5 seconds.
    if (_countsUp) CountUp(_currencyReward, _LayoutController->CurrentAnimation().TotalDuration());
}

void LuckyWheelWindowController::CountUp(const CurrencyAmount& total, float duration) {
    // Set to zero before the display is activated, so that no earlier amount shows. The copy keeps
    // the currency, and the tween then changes only the number.
    _CurrencyRewardDisplay->SetAmount(total.CopyWithValue(0));
    _CurrencyRewardDisplay->Owner().SetActive(true);
    Tween& count = Tweens::Value(this, 0, total.Value(), duration,
                                 [this](int shown) { _CurrencyRewardDisplay->SetAmount(shown); });
    // Cut short or not, the count ends on the whole amount.
    TweenExtensions::OnEnded(count, {this, [this, total] { _CurrencyRewardDisplay->SetAmount(total.Value()); }});
    // Held weakly, for OnSpinEnded to finish a count that is still running.
    _currencyTweener = &_CurrencyTweenEase.SetEase(count).SetUnscaled();
}

void LuckyWheelWindowController::Skip() {
    if (_SkipButtonToggle->State()) _LayoutController->SkipAnimation();
}

void LuckyWheelWindowController::OnSpinEnded() {
    // The spin can also end because the window is going away, and then no overlay may appear.
    if (State() != WindowState::Opened) return;
    // A skipped spin ends before its count does, so the count is brought to its total here.
    if (_currencyTweener) _currencyTweener->Complete();
    _SkipButtonToggle->SetState(false);
    // From here on the back key closes the window instead of skipping.
    _winShown = true;
    ShowClaim();
    // Without a count-up the overlay waits two frames, for the winners to show as selected in the copies it flies.
    if (_countsUp) return _OverlayController->PlayAppearAnimation();
    ComponentExtensions::InvokeInFrames(*this, [this] { _OverlayController->PlayAppearAnimation(); }, 2);
}

void LuckyWheelWindowController::ShowClaim() {
    // Taking the claim out of the context makes a second call return early, so the spin's end and
    // the closing can both call this.
    const Ref<ClaimResultContext> claim = std::exchange(CurrentContext().Claim, nullptr);
    if (!claim) return;
    // The rewards were granted when the draw was made, so without a claimer only their display in
    // the wallet is left out.
    if (const auto claimer = AGame::TryGetService<IGlobalRewardClaimer>()) claimer->PerformVisualClaim(*claim);
}

}  // namespace Entities
