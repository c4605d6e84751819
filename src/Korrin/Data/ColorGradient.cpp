/*
 * Blends a colour out of keyed positions and registers the gradient types' fields for reflection.
 * A lookup settles the two ends first, then searches the keys in stored order without sorting
 * them, so whoever fills them must keep the positions ascending.
 */
#include "Korrin/Data/ColorGradient.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(ColorGradient) {
    FIELD(_Kind).Json("Kind");
    FIELD(_TopLeft).Json("TopLeft");
    FIELD(_TopRight).Json("TopRight");
    FIELD(_BottomLeft).Json("BottomLeft");
    FIELD(_BottomRight).Json("BottomRight");
}

REFLECT_STRUCT(GradientKey) {
    FIELD(_Color);
    FIELD(_Position);
}

REFLECT(GradientMultiKey1D, Object) {
    type.Shorthand("Keys");
    FIELD(_Keys);
}

REFLECT(Gradient1DPreset, Asset) {
    FIELD(_Gradient);
}

ColorGradient::ColorGradient(Color topLeft, Color topRight, Color bottomLeft, Color bottomRight)
    : _Kind(ColorGradientKind::Corner),
      _TopLeft(topLeft),
      _TopRight(topRight),
      _BottomLeft(bottomLeft),
      _BottomRight(bottomRight) {}

Ref<GradientMultiKey1D> GradientMultiKey1D::Create(size_t keyCount) {
    const auto gradient = New<GradientMultiKey1D>();
    gradient->_Keys.assign(keyCount, {});
    return gradient;
}

Color GradientMultiKey1D::Evaluate(float position) const {
    position = Math::Clamp01(position);
    // `at` throws std::out_of_range when there are no keys, before `front` or `back` could read an
    // empty vector.
    if (position <= _Keys.at(0).Position()) return _Keys.front().GetColor();
    if (position >= _Keys.back().Position()) return _Keys.back().GetColor();
    // The first key at or past the position ends the search. With keys at 0, 0.5 and 1, position
    // 0.75 skips the first pair and blends the second by 0.5.
    for (size_t i = 1; i < _Keys.size(); ++i) {
        const GradientKey& from = _Keys[i - 1];
        const GradientKey& to = _Keys[i];
        if (position <= to.Position()) {
            return Lerp(from.GetColor(), to.GetColor(), Math::InverseLerp(from.Position(), to.Position(), position));
        }
    }
    return _Keys.front().GetColor();
}

}  // namespace Korrin
