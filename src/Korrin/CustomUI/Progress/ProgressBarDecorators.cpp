/*
 * Helpers that dress up a progress bar. The two colour controllers subscribe to the bar on their
 * own object when they wake, and colour it once straight away. The percentage display listens only
 * between OnShow() and OnHide(), and counts towards the new value if the bar animates. The segment
 * row listens to nothing and is told its count.
 */
#include "Korrin/CustomUI/Progress/ProgressBarDecorators.h"

#include <utility>

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"

namespace Korrin {

REFLECT(DeltaProgressBarColorController, Component) {
    FIELD(IncreasingColor);
    FIELD(DecreasingColor);
}

REFLECT(ProgressBarGradientColorController, Component) {
    FIELD(EmptyColor);
    FIELD(FullColor);
}

REFLECT(ProgressBarPercentageDisplay, AViewBehaviour) {
    FIELD(ProgressBarController).Alias("_ProgressBarController");
    FIELD(ValueText).Alias("_ValueText").Required();
}

REFLECT(ProgressBarSegmentsController, Component) {
    FIELD(_segments).Alias("_Segments");
    FIELD(_segmentTemplate).Alias("_SegmentTemplate");
}

void DeltaProgressBarColorController::OnWake() {
    const Weak<DeltaProgressBarController> bar = GetComponent<DeltaProgressBarController>();
    const auto recolor = [this, bar] {
        // With the progress at 0.3 and 0.8 still displayed, the change is a loss; equal values
        // take IncreasingColor.
        bar->SetDeltaFIllColor(bar->Progress() < bar->DisplayedProgress() ? DecreasingColor : IncreasingColor);
    };
    bar->OnChangeEvent.Add({this, recolor});
    // The event reports only later changes, so the first colour is set by hand.
    recolor();
}

void ProgressBarGradientColorController::OnWake() {
    const Weak<AProgressBarController> bar = GetComponent<AProgressBarController>();
    bar->OnChangeEvent.Add({this, &ProgressBarGradientColorController::Recolor});
    Recolor(*bar);
}

void ProgressBarGradientColorController::Recolor(AProgressBarController& bar) const {
    // Follows the displayed value, so the colour moves with an animated bar. With 50 displayed and
    // Range.y at 200 the fill is 0.25, which the base GetColor() squares to 0.0625, staying close
    // to EmptyColor.
    bar.SetFIllColor(GetColor(bar.DisplayedProgress() / bar.Range.y));
}

void ProgressBarPercentageDisplay::DisplayPercentage(float progress) {
    // Remembered on every step of a count, so that the next count can start from what the text
    // shows.
    _lastShownValue = progress;
    ValueText->SetText(GetPercentageString(progress));
}

std::string ProgressBarPercentageDisplay::GetPercentageString(float progress) {
    // Takes a fraction: 0.25 becomes 25%.
    return Format("{0:0}%", progress * 100);
}

void ProgressBarPercentageDisplay::OnShow() {
    if (!ProgressBarController) return;
    // Added uniquely, so that showing twice without hiding does not subscribe twice.
    ProgressBarController->OnChangeEvent.AddUnique({this, &ProgressBarPercentageDisplay::OnProgressChanged});
    // Noting the target here makes a later report of the same progress count as no change.
    _currentTweenTarget = ProgressBarController->Progress();
    DisplayPercentage(_currentTweenTarget);
}

void ProgressBarPercentageDisplay::OnHide() {
    // Comes before the check for the bar, because a running count belongs to this display and has
    // to stop even if the bar is gone.
    Tweens::Kill(this);
    if (!ProgressBarController) return;
    ProgressBarController->OnChangeEvent.Remove({this, &ProgressBarPercentageDisplay::OnProgressChanged});
}

void ProgressBarPercentageDisplay::OnProgressChanged() {
    const float progress = ProgressBarController->Progress();
    // A bar also reports each step of its own animation.
    if (std::exchange(_currentTweenTarget, progress) == progress) return;
    // A count from 0.2 to 0.8 that is interrupted at 0.5 by a new progress of 0.6 goes on from 0.5
    // to 0.6.
    Tweens::Kill(this);
    const auto* delta = Cast<DeltaProgressBarController>(ProgressBarController.Get());
    // Without an animated delta bar there is nothing to count along with, so the text changes at
    // once.
    if (!delta || !delta->Animate()) return DisplayPercentage(progress);
    Tweens::Value(this, _lastShownValue, progress, delta->Duration, [this](float shown) {
        DisplayPercentage(shown);
    }).SetEase(Ease::OutCubic);
}

// Surplus marks are switched off, not destroyed, and are used again later: with five marks, a
// count of 3 leaves two inactive, and a count of 8 then adds three. A count of 0 or less switches
// all of them off; the signed size keeps that comparison right.
void ProgressBarSegmentsController::SetSegmentCount(int count) {
    while (std::ssize(_segments) < count) _segments.push_back(&Instantiate(*_segmentTemplate, &Owner()));
    for (int i = 0; i < std::ssize(_segments); ++i) _segments[i]->SetActive(i < count);
}

}  // namespace Korrin
