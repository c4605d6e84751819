#pragma once

#include <string>

#include "Engine/Rendering/MaterialPropertyBlock.h"
#include "Engine/UI/UIComponent.h"
#include "Korrin/CustomUI/Progress/ProgressDisplays.h"

namespace Korrin {

/// Shows a progress by cutting the sprite of its object, through the floats of the sprite's renderer.
class ASpriteFillController : public AProgressTransformsDisplay {
    REFLECTED(ASpriteFillController);

public:
    /// The fill's shader, by its full and its short name. The engine's sprite renderer cuts the sprite by the same
    /// floats itself and carries no material, so there is no shader of the renderer to hold to it.
    virtual std::string_view ShaderFullName() const = 0;
    virtual std::string_view ShaderName() const = 0;
    /// Shows the whole sprite.
    virtual void ResetFill() = 0;
    // Before waking, nothing is set and everything reads 0.
    void SetMaterialProperty(const std::string& name, float value);
    float GetMaterialProperty(const std::string& name) const;
    /// Places the renderer's sprite on its texture page now, rather than at its first draw, and writes where it lies
    /// there into the block as "_SpriteData" (x, y, width and height as shares of the page), for the renderer to keep.
    static void PopulateAtlasInfo(SpriteRenderer* renderer, MaterialPropertyBlock& block);
    static inline const std::string SpriteDataID = "_SpriteData";

protected:
    virtual void Fill(float progress) = 0;
    /// Set from waking to destruction, when progress is shown.
    SpriteRenderer& Renderer() const { return *_spriteRenderer; }
    /// Progress that comes before waking or after destruction is refused with it.
    virtual void LogNotInitialized() const;
    void OnWake() override;
    void OnDestroy() override;

private:
    void ApplyProgress(float progress) override;

    bool _ResetOnAwake = true;

    bool _isInitialized = false;
    MaterialPropertyBlock _materialBlock;
    Weak<SpriteRenderer> _spriteRenderer;
};

/// Sweeps round a sprite, like the hand of a clock.
class SpriteRadialFillController final : public ASpriteFillController {
    REFLECTED(SpriteRadialFillController);

public:
    enum class FillMode { IncreaseCW, IncreaseCCW, DecreaseCW, DecreaseCCW };

    std::string_view ShaderFullName() const override { return "Custom/RadialFill"; }
    std::string_view ShaderName() const override { return "RadialFill"; }

    void ResetFill() override { ResetFill(_ResetAngle); }
    void ResetFill(float angle);
    float Angle() const { return GetMaterialProperty("_Angle"); }
    void SetAngle(float angle) { SetMaterialProperty("_Angle", angle); }
    float Arc1() const { return GetMaterialProperty("_Arc1"); }
    void SetArc1(float arc) { SetMaterialProperty("_Arc1", arc); }
    float Arc2() const { return GetMaterialProperty("_Arc2"); }
    void SetArc2(float arc) { SetMaterialProperty("_Arc2", arc); }
    void SetArcs(float arc1, float arc2);
    using ASpriteFillController::SetProgress;
    /// Cuts the renderer's sprite for the progress; its start angle stays.
    static void SetProgress(SpriteRenderer& renderer, FillMode mode, float progress);

private:
    void Fill(float progress) override;
    void LogNotInitialized() const override;

    float _ResetAngle = 90;  ///< Where the sweep begins; 90 is straight up.
    FillMode _FillMode = FillMode::IncreaseCW;
};

/// Uncovers a sprite from one of its edges.
class SpriteLinearFillController final : public ASpriteFillController {
    REFLECTED(SpriteLinearFillController);

public:
    enum class FillMode { VerticalFromBottom, VerticalFromTop, HorizontalFromLeft, HorizontalFromRight };

    std::string_view ShaderFullName() const override { return "Custom/LinearFill"; }
    std::string_view ShaderName() const override { return "LinearFill"; }

    void ResetFill() override { SetSpan({0, 0}, {1, 1}); }
    float StartX() const { return GetMaterialProperty("_StartX"); }
    void SetStartX(float value) { SetMaterialProperty("_StartX", value); }
    float EndX() const { return GetMaterialProperty("_EndX"); }
    void SetEndX(float value) { SetMaterialProperty("_EndX", value); }
    float StartY() const { return GetMaterialProperty("_StartY"); }
    void SetStartY(float value) { SetMaterialProperty("_StartY", value); }
    float EndY() const { return GetMaterialProperty("_EndY"); }
    void SetEndY(float value) { SetMaterialProperty("_EndY", value); }
    void SetSpan(Vector2 start, Vector2 end);
    using ASpriteFillController::SetProgress;
    /// Cuts the renderer's sprite for the progress.
    static void SetProgress(SpriteRenderer& renderer, FillMode mode, float progress);

private:
    void Fill(float progress) override;

    FillMode _FillMode = FillMode::VerticalFromBottom;
};

/// Stretches its rectangle over a share of its parent's, so that whatever hangs on its end moves along.
class AnchoredProgressBarFill final : public UIComponent {
    REFLECTED(AnchoredProgressBarFill);

public:
    enum class BarFillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    void UpdateFill();

    float PaddingLeft = 0;
    float PaddingTop = 0;
    float PaddingRight = 0;
    float PaddingBottom = 0;

private:
    BarFillDirection _fillDirection = BarFillDirection::LeftToRight;
    float _fillAmount = 0;
};

}  // namespace Korrin
