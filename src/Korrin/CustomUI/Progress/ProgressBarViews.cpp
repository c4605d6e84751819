/*
 * Draws progress bars with one fill or two, on images, anchored fills or sprites. One-fill
 * displays turn a progress directly into SetFill(). Two-fill views share Setup() and
 * SetDeltaProgress(), which choose the standing and the moving fill and reach the picture through
 * virtual setters. Setup() has to come first, as it records the direction that later
 * SetDeltaProgress() calls follow. Setters skip a picture that is not assigned.
 */
#include "Korrin/CustomUI/Progress/ProgressBarViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Korrin/CustomUI/Progress/ProgressFills.h"

namespace Korrin {

REFLECT(ABasicProgressBarDisplay, AProgressDisplay) {}

REFLECT(BasicProgressBarDisplay, ABasicProgressBarDisplay) {
    FIELD(_FillImage).Alias("FillImage");
    FIELD(_ScaledFilledImage);
}

REFLECT(SpriteBasicProgressBarDisplay, ABasicProgressBarDisplay) {
    FIELD(_FillSpriteRenderer);
    FIELD(_MaxWidth);
}

REFLECT(ABaseDeltaProgressBarView, Component) {}

REFLECT(DeltaProgressBarView, ABaseDeltaProgressBarView) {
    FIELD(_MainFillImage).Alias("MainFillImage");
    FIELD(_DeltaFillImage).Alias("DeltaFillImage");
    FIELD(_MainScaledFilledImage);
    FIELD(_DeltaScaledFilledImage);
}

REFLECT(DeltaProgressBarViewSliced, ABaseDeltaProgressBarView) {
    FIELD(MainFill).Alias("_MainFill");
    FIELD(DeltaFill).Alias("_DeltaFill");
    FIELD(MainFillImage).Alias("_MainFillImage");
    FIELD(DeltaFillImage).Alias("_DeltaFillImage");
}

// The two current fills are not listed; they are noted whenever a fill is set.
REFLECT(SpriteDeltaProgressBarView, ABaseDeltaProgressBarView) {
    FIELD(_MainFillRenderer);
    FIELD(_DeltaFillRenderer);
    FIELD(_MaxWidth);
}

namespace {

// A bar may fill a plain image, a nine-sliced one, or both; either may be missing.
void SetFillOfEach(float fill, const Weak<Image>& plain, const Weak<Image>& sliced) {
    for (const Weak<Image>* image : {&plain, &sliced}) {
        if (*image) (*image)->SetFillAmount(fill);
    }
}

void SetColorOfEach(Color color, const Weak<Image>& plain, const Weak<Image>& sliced) {
    for (const Weak<Image>* image : {&plain, &sliced}) {
        if (*image) (*image)->SetColor(color);
    }
}

// Reading one image is enough, because SetFillOfEach() gives both the same fill. The plain one
// goes first, and with neither the fill reads as 0.
float FillOfFirst(const Weak<Image>& plain, const Weak<Image>& sliced) {
    return plain ? plain->FillAmount() : sliced ? sliced->FillAmount() : 0;
}

// Keeps the height and changes only the width. Which way the sprite grows is up to its pivot.
void SetWidth(const Weak<SpriteRenderer>& renderer, float width) {
    if (renderer) renderer->SetSize({width, renderer->Size().y});
}

}  // namespace

void BasicProgressBarDisplay::SetFill(float fill) {
    SetFillOfEach(fill, _FillImage, _ScaledFilledImage);
}

void BasicProgressBarDisplay::SetFillColor(Color color) {
    SetColorOfEach(color, _FillImage, _ScaledFilledImage);
}

bool SpriteBasicProgressBarDisplay::ValidatePivot(const SpriteRenderer* renderer) {
    constexpr Vector2 LEFT_MIDDLE{0, 0.5f};
    if (!renderer || !renderer->GetSprite()) return true;
    const Vector2 off = renderer->Pivot - LEFT_MIDDLE;
    // Compares the squared distance, so 1e-10 allows a deviation of about 0.00001. A centred pivot
    // of [0.5, 0.5] is off by [0.5, 0], which gives 0.25 and so true.
    return glm::dot(off, off) >= 1e-10f;
}

// Shares the check, so that both kinds of sprite bar are held to the same pivot.
bool SpriteDeltaProgressBarView::ValidatePivot(const SpriteRenderer* renderer) {
    return SpriteBasicProgressBarDisplay::ValidatePivot(renderer);
}

void SpriteBasicProgressBarDisplay::SetFill(float fill) {
    // With a _MaxWidth of 4, a fill of 0.25 makes the sprite 1 wide. The fill is not clamped here,
    // so one above 1 goes beyond _MaxWidth.
    SetWidth(_FillSpriteRenderer, _MaxWidth * fill);
}

void SpriteBasicProgressBarDisplay::SetFillColor(Color color) {
    if (_FillSpriteRenderer) _FillSpriteRenderer->Tint = color;
}

void ABaseDeltaProgressBarView::Setup(float targetFill, float currentFill) {
    _targetFill = targetFill;
    // From 0.5 to 0.8 is a gain: the main fill starts at 0.5 and the delta fill stands at 0.8.
    // From 0.5 to 0.2 is a loss: the main fill stands at 0.2 and the delta fill starts at 0.5. No
    // difference counts as a gain, with both fills at the same value.
    _currentMode = targetFill - currentFill < 0 ? BarMode::Decreasing : BarMode::Increasing;
    // A gain: the stretch stands at the new value and the main fill grows into it. A loss: the other way round.
    const bool increasing = _currentMode == BarMode::Increasing;
    SetMainFill(increasing ? currentFill : targetFill);
    SetDeltaFill(increasing ? targetFill : currentFill);
    // Relies on _currentMode being set above, since the mode decides which fill this call moves.
    SetDeltaProgress(currentFill);
}

// Moves one fill and leaves the other where Setup() put it. The two meet once the value passed in
// reaches the target: after a gain from 0.5 to 0.8, the main fill arrives at the delta fill's 0.8.
void ABaseDeltaProgressBarView::SetDeltaProgress(float fill) {
    _currentMode == BarMode::Increasing ? SetMainFill(fill) : SetDeltaFill(fill);
}

void DeltaProgressBarView::SetMainFill(float fill) {
    SetFillOfEach(fill, _MainFillImage, _MainScaledFilledImage);
}

float DeltaProgressBarView::GetMainFill() const {
    return FillOfFirst(_MainFillImage, _MainScaledFilledImage);
}

void DeltaProgressBarView::SetMainFillColor(Color color) {
    SetColorOfEach(color, _MainFillImage, _MainScaledFilledImage);
}

void DeltaProgressBarView::SetDeltaFill(float fill) {
    SetFillOfEach(fill, _DeltaFillImage, _DeltaScaledFilledImage);
}

float DeltaProgressBarView::GetDeltaFill() const {
    return FillOfFirst(_DeltaFillImage, _DeltaScaledFilledImage);
}

void DeltaProgressBarView::SetDeltaFillColor(Color color) {
    SetColorOfEach(color, _DeltaFillImage, _DeltaScaledFilledImage);
}

// The size comes from the anchored fill and the colour from a separate image, so either can be
// assigned without the other.
void DeltaProgressBarViewSliced::SetMainFill(float fill) {
    if (MainFill) MainFill->SetFillAmount(fill);
}

float DeltaProgressBarViewSliced::GetMainFill() const {
    return MainFill ? MainFill->FillAmount() : 0;
}

void DeltaProgressBarViewSliced::SetMainFillColor(Color color) {
    if (MainFillImage) MainFillImage->SetColor(color);
}

void DeltaProgressBarViewSliced::SetDeltaFill(float fill) {
    if (DeltaFill) DeltaFill->SetFillAmount(fill);
}

// Read back from the fill itself, as this view keeps no copy; a missing fill reads as 0.
float DeltaProgressBarViewSliced::GetDeltaFill() const {
    return DeltaFill ? DeltaFill->FillAmount() : 0;
}

void DeltaProgressBarViewSliced::SetDeltaFillColor(Color color) {
    if (DeltaFillImage) DeltaFillImage->SetColor(color);
}

void SpriteDeltaProgressBarView::SetMainFill(float fill) {
    // Noted before the renderer is touched, so that GetMainFill() answers even without one and
    // need not divide a width by _MaxWidth.
    _currentMainFill = fill;
    SetWidth(_MainFillRenderer, _MaxWidth * fill);
}

void SpriteDeltaProgressBarView::SetMainFillColor(Color color) {
    if (_MainFillRenderer) _MainFillRenderer->Tint = color;
}

void SpriteDeltaProgressBarView::SetDeltaFill(float fill) {
    // Kept apart from the main fill, because the two differ while a change is being shown.
    _currentDeltaFill = fill;
    SetWidth(_DeltaFillRenderer, _MaxWidth * fill);
}

void SpriteDeltaProgressBarView::SetDeltaFillColor(Color color) {
    if (_DeltaFillRenderer) _DeltaFillRenderer->Tint = color;
}

}  // namespace Korrin
