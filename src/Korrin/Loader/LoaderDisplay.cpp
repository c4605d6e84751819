/*
 * Draws the loading screen and moves its panel in and out. LoaderDisplay subscribes to the toggle
 * and to the controller's failure signal on waking, then asks the controller and the items for
 * their progress on every frame. The lines of its report come from GetLoadingDetail(), which is
 * defined here beside the state colours it uses. LoaderDisplayHider works apart from that and
 * keeps at most one current tween for the panel.
 */
#include "Korrin/Loader/LoaderDisplay.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/SequenceTween.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Korrin/Authoring/InspectorColors.h"
#include "Korrin/Core/Debugging/RichText.h"
#include "Korrin/Loader/BaseLoaderController.h"
#include "Korrin/Loader/LoadSetupDefinition.h"

namespace Korrin {

REFLECT(LoaderDisplay, Component) {
    // The controller and the slider are required because OnWake() uses both without a test.
    FIELD(_LoaderController).Required();
    FIELD(_ProgressSlider).Required();
    FIELD(_LoadPercentageText);
    FIELD(_LoadReportRoot);
    FIELD(_LoadReportTextArea);
    FIELD(_LoadReportToggle);
    FIELD(_ProgressRoot);
    FIELD(_FailureRoot);
}

REFLECT(LoaderDisplayHider, ABaseService<>) {
    FIELD(_Root);
    FIELD(_RootCanvasGroup);
    FIELD(_ActivePosition);
    FIELD(_ShowDuration);
    FIELD(_ShowEase);
    FIELD(_DisabledPosition);
    FIELD(_HideDuration);
    FIELD(_HideEase);
}

// Without a default case, a compiler can warn about a new state that has no letter; "X" covers a
// value outside the listed states.
RichText LoadItemStateExtensions::GetColoredShortString(LoadItemState state) {
    switch (state) {
        case LoadItemState::Undefined: return HT::Blue("U");
        case LoadItemState::Pending: return HT::Red("P");
        case LoadItemState::Loading: return HT::Yellow("L");
        case LoadItemState::Completed: return HT::Lime("C");
    }
    return "X";
}

Color LoadItemStateExtensions::GetColor(LoadItemState state) {
    switch (state) {
        case LoadItemState::Undefined: return InspectorColors::Aqua;
        case LoadItemState::Pending: return InspectorColors::Orange;
        case LoadItemState::Loading: return InspectorColors::Yellow;
        case LoadItemState::Completed: return InspectorColors::Green;
    }
    return {0, 0, 0, 0};
}

std::string ALoadItemDefinition::GetLoadingDetail() const {
    const RichText id = HT::Yellow(UniqueID());
    if (!IsValid()) return fmt::format("{} - {}", HT::Red("Invalid"), id);
    // An item counts as loaded only during its run, but stays completed after it.
    const RichText progress = CurrentState() == LoadItemState::Completed
                                  ? HT::Lime("100%")
                                  : RichText(fmt::format("{:02}%", Math::RoundToInt(GetLoadingProgress() * 100)));
    return fmt::format("{} {} - {}", LoadItemStateExtensions::GetColoredShortString(CurrentState()), progress, id);
}

void LoaderDisplay::OnWake() {
    _ProgressSlider->SetRange(0, 1);
    _ProgressSlider->SetWholeNumbers(false);
    if (_LoadReportToggle) {
        _LoadReportToggle->ValueChangedSignal.AddListener(this, &LoaderDisplay::ShowReport);
        _LoadReportToggle->SetIsOn(EnableLoadReportByDefault);
    }
    // Called directly, so the report root gets its first state whether or not SetIsOn() raised the
    // signal. Without a toggle the report is hidden.
    ShowReport(_LoadReportToggle ? _LoadReportToggle->IsOn() : false);
    _LoaderController->LoadFailedSignal().AddListener(this, &LoaderDisplay::ShowFailure);
    // Taken once, so the report keeps this list and order even if a group's availability changes
    // later.
    _loadItems = _LoaderController->Setup()->GetValidLoadItemsSorted();
}

void LoaderDisplay::OnFrameUpdate() {
    // The picture may linger after the loader has gone.
    const float progress = Math::Clamp01(_LoaderController ? _LoaderController->GetLoadingProgress() : 1);
    _ProgressSlider->SetValue(progress);
    // A progress of 0.99 reads 99%, so 100% waits until the controller reports 1 or is gone.
    if (_LoadPercentageText) _LoadPercentageText->SetText(fmt::format("{}%", Math::RoundToInt(progress * 100)));
    // Composing the report visits every item on each frame, which is spared while the toggle is
    // off.
    if (!_LoadReportTextArea || (_LoadReportToggle && !_LoadReportToggle->IsOn())) return;

    std::string report;
    for (const auto& item : _loadItems) report += (report.empty() ? "" : "\n") + item->GetLoadingDetail();
    _LoadReportTextArea->SetText(std::move(report));
}

// Undoes the subscriptions of OnWake(). Either object may have gone first, hence the tests.
void LoaderDisplay::OnDestroy() {
    if (_LoadReportToggle) _LoadReportToggle->ValueChangedSignal.RemoveListener(this, &LoaderDisplay::ShowReport);
    if (_LoaderController) _LoaderController->LoadFailedSignal().RemoveListener(this, &LoaderDisplay::ShowFailure);
}

void LoaderDisplay::ShowReport(bool show) {
    if (_LoadReportRoot) _LoadReportRoot->SetActive(show);
}

// Nothing in this class brings the progress root back afterwards.
void LoaderDisplay::ShowFailure() {
    if (_ProgressRoot) _ProgressRoot->SetActive(false);
    if (_FailureRoot) _FailureRoot->SetActive(true);
}

void LoaderDisplayHider::SetVisible(bool visible, bool immediate) {
    // An immediate call always goes through. The first frame needs that: _visible already starts
    // as true, so a plain SetVisible(true) would return here without placing the panel.
    if (visible == _visible && !immediate) return;
    // A tween still under way would go on writing position and alpha against the new target.
    if (_panelVisibilityTween) _panelVisibilityTween->Kill();
    _visible = visible;
    if (!_RootCanvasGroup) return;

    const Vector2 position = visible ? _ActivePosition : _DisabledPosition;
    const float alpha = visible ? 1 : 0;
    // Switched at once rather than when the slide ends, so a panel on its way out no longer blocks
    // input to what lies behind it.
    _RootCanvasGroup->SetBlocksRaycasts(visible);
    if (immediate) {
        _Root->SetAnchoredPosition(position);
        return _RootCanvasGroup->SetAlpha(alpha);
    }
    const float duration = visible ? _ShowDuration : _HideDuration;
    SequenceTween& sequence = Tweens::Sequence(this);
    sequence.Append(Tweens::Property(*_Root, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                                     position, duration));
    // Fades alongside the slide in half its time: with a duration of 1, the alpha arrives at 0.5
    // while the position still moves.
    sequence.Join(
        Tweens::Property(*_RootCanvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration / 2));
    _panelVisibilityTween = &sequence.SetEase(visible ? _ShowEase : _HideEase).SetUnscaled();
}

}  // namespace Korrin
