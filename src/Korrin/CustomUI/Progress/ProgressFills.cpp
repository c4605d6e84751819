/*
 * Turns a progress into a cut of a sprite or a stretch of a UI rectangle. The sprite fills fetch
 * their renderer on waking, and from then until destruction ApplyProgress hands the transformed
 * progress to Fill, which writes it as named floats on the renderer. The static SetProgress
 * functions do the same for a renderer that has no controller. The anchored fill stands apart: it
 * sets the anchors and offsets of its own rectangle, whenever UpdateFill is called.
 */
#include "Korrin/CustomUI/Progress/ProgressFills.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(ASpriteFillController, AProgressTransformsDisplay) {
    FIELD(_ResetOnAwake);
}

REFLECT(SpriteRadialFillController, ASpriteFillController) {
    FIELD(_ResetAngle);
    FIELD(_FillMode);
}

REFLECT(SpriteLinearFillController, ASpriteFillController) {
    FIELD(_FillMode);
}

REFLECT(AnchoredProgressBarFill, UIComponent) {
    FIELD(_fillDirection).Alias("_FillDirection");
    FIELD(_fillAmount).Alias("_FillAmount");
    FIELD(PaddingLeft);
    FIELD(PaddingTop);
    FIELD(PaddingRight);
    FIELD(PaddingBottom);
}

void ASpriteFillController::SetMaterialProperty(const std::string& name, float value) {
    if (_spriteRenderer) _spriteRenderer->SetFloat(name, value);
}

float ASpriteFillController::GetMaterialProperty(const std::string& name) const {
    return _spriteRenderer ? _spriteRenderer->GetFloat(name) : 0;
}

void ASpriteFillController::PopulateAtlasInfo(SpriteRenderer* renderer, MaterialPropertyBlock& block) {
    if (!renderer) return;
    // Without a sprite the block gets no new entry, but the renderer is still given it below.
    if (const Ref<Sprite>& sprite = renderer->GetSprite()) {
        const Rect uv = sprite->Region().Uv;
        block.Vectors[SpriteDataID] = Vector4(uv.x, uv.y, uv.width, uv.height);
    }
    renderer->SetPropertyBlock(block);
}

void ASpriteFillController::OnWake() {
    AProgressTransformsDisplay::OnWake();
    _spriteRenderer = &Owner().GetOrAddComponent<SpriteRenderer>();
    // Starts from the renderer's own block, so that what it already holds is kept when the block
    // is set again.
    _materialBlock = _spriteRenderer->GetPropertyBlock();
    PopulateAtlasInfo(_spriteRenderer.Get(), _materialBlock);
    // Needs the renderer but not the flag below, since SetMaterialProperty checks the renderer
    // alone.
    if (_ResetOnAwake) ResetFill();
    _isInitialized = true;
}

void ASpriteFillController::OnDestroy() {
    AProgressTransformsDisplay::OnDestroy();
    // The renderer is a component of its own and may outlive this one, so it is given an empty
    // block; it may also be gone already.
    if (_spriteRenderer) _spriteRenderer->SetPropertyBlock({});
    _spriteRenderer = nullptr;
    _materialBlock = {};
    _isInitialized = false;
}

// A refused progress is not kept, so it has to be sent again after waking.
void ASpriteFillController::ApplyProgress(float progress) {
    if (!_isInitialized || !_spriteRenderer) return LogNotInitialized();
    Fill(progress);
}

void ASpriteFillController::LogNotInitialized() const {
    Debug::LogErrorFormat("{} is not initialized!", TypeName());
}

void SpriteRadialFillController::LogNotInitialized() const {
    Debug::LogError("SpriteRadialFillController is not initialized!");
}

void SpriteRadialFillController::ResetFill(float angle) {
    SetMaterialProperty("_Angle", angle);
    SetArcs(0, 0);
}

void SpriteRadialFillController::SetArcs(float arc1, float arc2) {
    SetMaterialProperty("_Arc1", arc1);
    SetMaterialProperty("_Arc2", arc2);
}

void SpriteRadialFillController::Fill(float progress) {
    SetProgress(Renderer(), _FillMode, progress);
}

// The arcs are the degrees cut away: both at 0 leave the whole sprite, as in ResetFill. At 0.25,
// IncreaseCW cuts 270 and leaves 90, while DecreaseCW cuts 90 and leaves 270. Progress is not
// clamped here, so the caller keeps it between 0 and 1.
void SpriteRadialFillController::SetProgress(SpriteRenderer& renderer, FillMode mode, float progress) {
    const auto arcs = [&renderer](float arc1, float arc2) {
        renderer.SetFloat("_Arc1", arc1);
        renderer.SetFloat("_Arc2", arc2);
    };
    switch (mode) {
        case FillMode::IncreaseCW: return arcs(0, (1 - progress) * 360);
        case FillMode::IncreaseCCW: return arcs((1 - progress) * 360, 0);
        case FillMode::DecreaseCW: return arcs(progress * 360, 0);
        case FillMode::DecreaseCCW: return arcs(0, progress * 360);
    }
    // Reached only by a mode that is none of the four, as each case returns.
    throw std::out_of_range("fillMode");
}

void SpriteLinearFillController::SetSpan(Vector2 start, Vector2 end) {
    SetMaterialProperty("_StartX", start.x);
    SetMaterialProperty("_StartY", start.y);
    SetMaterialProperty("_EndX", end.x);
    SetMaterialProperty("_EndY", end.y);
}

void SpriteLinearFillController::Fill(float progress) {
    // This is the static overload with three arguments; the one with a single argument would lead
    // back here through ApplyProgress.
    SetProgress(Renderer(), _FillMode, progress);
}

// The span is the part that stays visible, in shares of the sprite with y growing upwards.
// VerticalFromTop at 0.25 spans from (0, 0.75) to (1, 1), the top quarter; at 1 every mode spans
// the whole sprite.
void SpriteLinearFillController::SetProgress(SpriteRenderer& renderer, FillMode mode, float progress) {
    const auto span = [&renderer](Vector2 start, Vector2 end) {
        renderer.SetFloat("_StartX", start.x);
        renderer.SetFloat("_StartY", start.y);
        renderer.SetFloat("_EndX", end.x);
        renderer.SetFloat("_EndY", end.y);
    };
    switch (mode) {
        case FillMode::VerticalFromBottom: return span({0, 0}, {1, progress});
        case FillMode::VerticalFromTop: return span({0, 1 - progress}, {1, 1});
        case FillMode::HorizontalFromLeft: return span({0, 0}, {progress, 1});
        case FillMode::HorizontalFromRight: return span({1 - progress, 0}, {1, 1});
    }
    throw std::out_of_range("fillMode");
}

void AnchoredProgressBarFill::SetFillAmount(float amount) {
    // Kept as given and clamped only when drawn: 1.4 fills the bar like 1, but FillAmount still
    // returns 1.4.
    _fillAmount = amount;
    UpdateFill();
}

// Changed paddings show only after this runs again, as they are plain fields.
void AnchoredProgressBarFill::UpdateFill() {
    const float amount = Math::Clamp01(_fillAmount);
    RectTransform& rect = GetRectTransform();
    // The cases break rather than return, because the paddings are still to be applied.
    // RightToLeft at 0.25 anchors x from 0.75 to 1, so the fill grows from the right edge.
    switch (_fillDirection) {
        case BarFillDirection::LeftToRight: rect.SetAnchors({0, 0}, {amount, 1}); break;
        case BarFillDirection::RightToLeft: rect.SetAnchors({1 - amount, 0}, {1, 1}); break;
        case BarFillDirection::BottomToTop: rect.SetAnchors({0, 0}, {1, amount}); break;
        case BarFillDirection::TopToBottom: rect.SetAnchors({0, 1 - amount}, {1, 1}); break;
        default: throw std::out_of_range("fillDirection");
    }
    // As offsets, so that the paddings stay inside the anchor box whatever the pivot; with the pivot in the middle this
    // is the anchored position ((left - right) / 2, (bottom - top) / 2) and the size delta (-left - right, -bottom -
    // top).
    rect.SetOffsets({PaddingLeft, PaddingBottom}, {-PaddingRight, -PaddingTop});
}

}  // namespace Korrin
