#pragma once

#include "Engine/UI/Graphic.h"

namespace Engine {

class Sprite;

/// How an image shows a fraction of itself.
enum class FillMethod { Horizontal, Vertical, Radial };

/// A sprite, sliced if it has a border, or without one a plain rectangle. Any image can be partly filled.
class Image : public Graphic {
    REFLECTED(Image);

public:
    const Ref<Sprite>& GetSprite() const { return _Sprite; }
    void SetSprite(Ref<Sprite> sprite) { Change(_Sprite, std::move(sprite)); }
    bool PreserveAspect() const { return _PreserveAspect; }
    void SetPreserveAspect(bool preserve) { Change(_PreserveAspect, preserve); }
    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    /// 0..1.
    float FillAmount() const { return _FillAmount; }
    void SetFillAmount(float amount);
    /// It fills from the left, from the bottom, or clockwise from the top, unless it is reversed.
    void SetFill(FillMethod method, bool reversed = false);

    /// The part of the rectangle that the whole image covers.
    Rect DrawingRect() const;

protected:
    void PopulateMesh(UIMesh& mesh) override;
    /// The part of `whole` that a straight fill covers.
    Rect FilledPart(const Rect& whole) const;
    /// Cuts away what is not filled.
    void CutToFill(UIMesh& mesh, const Rect& whole) const;
    bool FillsRadially() const { return _Fill == FillMethod::Radial; }

private:
    bool IsSliced() const;
    void AddSlices(UIMesh& mesh, const Rect& rect, const Rect& uv, const UIVertex& pattern) const;

    Ref<Sprite> _Sprite;
    bool _PreserveAspect = true;
    FillMethod _Fill = FillMethod::Horizontal;
    bool _FillReversed = false;
    float _FillAmount = 1;
};

/// The graphic that draws a nine-sliced sprite cut off at a fill amount: any image does, given a bordered sprite.
using SlicedFilledImage = Image;

/// A texture, stretched over the rectangle. It shows nothing without one.
class RawImage : public Graphic {
    REFLECTED(RawImage);

public:
    const Ref<Texture>& GetTexture() const { return _Texture; }
    void SetTexture(Ref<Texture> texture) { Change(_Texture, std::move(texture)); }
    Rect UvRect() const { return _UvRect; }
    void SetUvRect(Rect uv) { Change(_UvRect, uv); }

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    Ref<Texture> _Texture;
    Rect _UvRect{0, 0, 1, 1};
};

}  // namespace Engine
