/*
 * Builds the meshes of pictures. An image first finds the rectangle it draws in, adds one quad or
 * up to nine slices there, and last cuts the finished mesh down to the fill amount. Cutting at the
 * end means that a partial fill hides part of the picture and does not squash it. Setters go
 * through Change, so setting an equal value costs no rebuild.
 */
#include "Engine/UI/Image.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine {

REFLECT(Image, Graphic) {
    FIELD(_Sprite);
    FIELD(_PreserveAspect);
    FIELD(_Fill);
    FIELD(_FillReversed);
    FIELD(_FillAmount);
}

REFLECT(RawImage, Graphic) {
    FIELD(_Texture);
    FIELD(_UvRect);
}

void Image::SetNativeSize() {
    if (_Sprite) GetRectTransform().SetSize(_Sprite->Size());
}

void Image::SetFillAmount(float amount) {
    // Asking whether it is above 0 also turns NaN into 0; a stored NaN would never equal itself
    // and would make every later set count as a change.
    Change(_FillAmount, amount > 0 ? std::min(amount, 1.0f) : 0);
}

void Image::SetFill(FillMethod method, bool reversed) {
    Change(_Fill, method);
    Change(_FillReversed, reversed);
}

Rect Image::DrawingRect() const {
    const Rect rect = GetRect();
    if (!_Sprite || !_PreserveAspect || IsSliced()) return rect;
    // The smaller scale wins: a sprite of 100 by 50 in a rectangle of 200 by 200 has scales 2 and
    // 4, and is drawn centred at 200 by 100.
    const Vector2 fit = rect.Size() / _Sprite->Size();
    const Vector2 half = _Sprite->Size() * std::min(fit.x, fit.y) / 2.0f;
    return Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
}

void Image::PopulateMesh(UIMesh& mesh) {
    const Rect rect = DrawingRect();
    if (rect.IsEmpty()) return;
    const SpriteRegion region = _Sprite ? _Sprite->Region() : SpriteRegion{};
    UIVertex pattern;
    pattern.Tint = GetColor();
    mesh.Use(UIShading::Picture, region.Page.Get());
    if (IsSliced()) {
        AddSlices(mesh, rect, region.Uv, pattern);
    } else {
        mesh.AddQuad(rect, region.Uv, pattern);
    }
    CutToFill(mesh, rect);
}

Rect Image::FilledPart(const Rect& whole) const {
    if (FillsRadially()) return whole;
    const Axis axis = _Fill == FillMethod::Horizontal ? HORIZONTAL : VERTICAL;
    Vector2 low = whole.Min();
    Vector2 high = whole.Max();
    const float empty = whole.Size()[axis] * (1 - Math::Clamp01(_FillAmount));
    if (_FillReversed) {
        low[axis] += empty;
    } else {
        high[axis] -= empty;
    }
    return Rect::FromMinMax(low, high);
}

void Image::CutToFill(UIMesh& mesh, const Rect& whole) const {
    if (_FillAmount >= 1) return;
    if (_FillAmount <= 0) return mesh.Clear();
    if (FillsRadially()) {
        const float sweep = 360 * _FillAmount;
        // Angles grow anticlockwise and 90 is the top. A quarter fill keeps 0 to 90 degrees,
        // clockwise from the top; reversed, it keeps 90 to 180.
        return mesh.KeepSector(whole.Center(), _FillReversed ? 90 : 90 - sweep, sweep);
    }
    const Rect part = FilledPart(whole);
    const Vector2 along = _Fill == FillMethod::Horizontal ? Vector2(1, 0) : Vector2(0, 1);
    // The cut runs through the inner edge of the filled part, and the direction points at the side
    // that stays.
    mesh.KeepSide(_FillReversed ? part.Min() : part.Max(), _FillReversed ? along : -along);
}

bool Image::IsSliced() const {
    return _Sprite && _Sprite->Border() != Vector4(0);
}

void Image::AddSlices(UIMesh& mesh, const Rect& rect, const Rect& uv, const UIVertex& pattern) const {
    const Vector4 border = _Sprite->Border();
    const Vector2 low(border.x, border.y);
    const Vector2 high(border.z, border.w);
    // Borders that do not fit shrink together.
    const Vector2 squeeze = rect.Size() / glm::max(low + high, rect.Size());
    const Vector2 uvPerUnit = uv.Size() / _Sprite->Size();
    // Only the drawn borders are squeezed, not those in the texture, so corners shrink whole.
    // Borders of 30 and 30 in a width of 40 become 20 each, and the empty middle column is skipped
    // below.
    const std::array lines{rect.Min(), rect.Min() + low * squeeze, rect.Max() - high * squeeze, rect.Max()};
    const std::array uvLines{uv.Min(), uv.Min() + low * uvPerUnit, uv.Max() - high * uvPerUnit, uv.Max()};

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vector2, 4>& grid) {
                return Rect::FromMinMax({grid[column].x, grid[row].y}, {grid[column + 1].x, grid[row + 1].y});
            };
            if (!cell(lines).IsEmpty()) mesh.AddQuad(cell(lines), cell(uvLines), pattern);
        }
    }
}

void RawImage::PopulateMesh(UIMesh& mesh) {
    if (!_Texture) return;
    UIVertex pattern;
    pattern.Tint = GetColor();
    mesh.Use(UIShading::Picture, _Texture.Get());
    mesh.AddQuad(GetRect(), _UvRect, pattern);
}

}  // namespace Engine
