#include "Korrin/CustomUI/Progress/ProgressBarViews.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Korrin/CustomUI/Progress/ProgressFills.h"

namespace Korrin {

REFLECT(ABasicProgressBarDisplay, AProgressDisplay) {}

REFLECT(BasicProgressBarDisplay, ABasicProgressBarDisplay) {
    FIELD(_FillImage).Alias("FillImage");
}

REFLECT(SpriteBasicProgressBarDisplay, ABasicProgressBarDisplay) {
    FIELD(_FillSpriteRenderer);
    FIELD(_MaxWidth);
}

REFLECT(ABaseDeltaProgressBarView, Component) {}

REFLECT(DeltaProgressBarView, ABaseDeltaProgressBarView) {
    FIELD(_MainFillImage).Alias("MainFillImage");
    FIELD(_DeltaFillImage).Alias("DeltaFillImage");
}

REFLECT(DeltaProgressBarViewSliced, DeltaProgressBarView) {
    FIELD(_MainFill);
    FIELD(_DeltaFill);
}

REFLECT(SpriteDeltaProgressBarView, ABaseDeltaProgressBarView) {
    FIELD(_MainFillRenderer);
    FIELD(_DeltaFillRenderer);
    FIELD(_MaxWidth);
}

namespace {

void SetWidth(const Weak<SpriteRenderer>& renderer, float width) {
    if (renderer) renderer->SetSize({width, renderer->Size().y});
}

}  // namespace

void BasicProgressBarDisplay::SetFill(float fill) {
    if (_FillImage) _FillImage->SetFillAmount(fill);
}

void BasicProgressBarDisplay::SetFillColor(Color color) {
    if (_FillImage) _FillImage->SetColor(color);
}

void SpriteBasicProgressBarDisplay::SetFill(float fill) {
    SetWidth(_FillSpriteRenderer, _MaxWidth * fill);
}

void SpriteBasicProgressBarDisplay::SetFillColor(Color color) {
    if (_FillSpriteRenderer) _FillSpriteRenderer->Tint = color;
}

void ABaseDeltaProgressBarView::Setup(float targetFill, float currentFill) {
    _currentMode = targetFill < currentFill ? BarMode::Decreasing : BarMode::Increasing;
    SetMainFill(std::min(targetFill, currentFill));
    SetDeltaFill(std::max(targetFill, currentFill));
}

void ABaseDeltaProgressBarView::SetDeltaProgress(float fill) {
    _currentMode == BarMode::Increasing ? SetMainFill(fill) : SetDeltaFill(fill);
}

void DeltaProgressBarView::SetMainFill(float fill) {
    if (_MainFillImage) _MainFillImage->SetFillAmount(fill);
}

float DeltaProgressBarView::GetMainFill() const {
    return _MainFillImage ? _MainFillImage->FillAmount() : 0;
}

void DeltaProgressBarView::SetMainFillColor(Color color) {
    if (_MainFillImage) _MainFillImage->SetColor(color);
}

void DeltaProgressBarView::SetDeltaFill(float fill) {
    if (_DeltaFillImage) _DeltaFillImage->SetFillAmount(fill);
}

float DeltaProgressBarView::GetDeltaFill() const {
    return _DeltaFillImage ? _DeltaFillImage->FillAmount() : 0;
}

void DeltaProgressBarView::SetDeltaFillColor(Color color) {
    if (_DeltaFillImage) _DeltaFillImage->SetColor(color);
}

void DeltaProgressBarViewSliced::SetMainFill(float fill) {
    if (_MainFill) _MainFill->SetFillAmount(fill);
}

float DeltaProgressBarViewSliced::GetMainFill() const {
    return _MainFill ? _MainFill->FillAmount() : 0;
}

void DeltaProgressBarViewSliced::SetDeltaFill(float fill) {
    if (_DeltaFill) _DeltaFill->SetFillAmount(fill);
}

float DeltaProgressBarViewSliced::GetDeltaFill() const {
    return _DeltaFill ? _DeltaFill->FillAmount() : 0;
}

void SpriteDeltaProgressBarView::SetMainFill(float fill) {
    _currentMainFill = fill;
    SetWidth(_MainFillRenderer, _MaxWidth * fill);
}

void SpriteDeltaProgressBarView::SetMainFillColor(Color color) {
    if (_MainFillRenderer) _MainFillRenderer->Tint = color;
}

void SpriteDeltaProgressBarView::SetDeltaFill(float fill) {
    _currentDeltaFill = fill;
    SetWidth(_DeltaFillRenderer, _MaxWidth * fill);
}

void SpriteDeltaProgressBarView::SetDeltaFillColor(Color color) {
    if (_DeltaFillRenderer) _DeltaFillRenderer->Tint = color;
}

}  // namespace Korrin
