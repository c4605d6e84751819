#pragma once

#include <array>
#include <utility>

#include "Entities/Prelude.h"

namespace Engine {
class ClipPlayer;
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Entities {

class HorizontalLayout3D;

/// Turns the numbers of a battle into glyphs of the number material's strip, without allocating.
namespace VitalNumberUtils {

inline constexpr uint64_t MAGNITUDE_THRESHOLD = 10000;
inline constexpr uint64_t MAGNITUDE_DIV = 1000;
inline constexpr size_t MAX_DIGIT_COUNT = 32;
/// The glyphs of the thousands and millions suffixes in the strip; glyphs 0 to 9 are the digits.
inline constexpr std::array<int, 2> MAGNITUDE_SUFFIX_INDICES = {10, 11};

/// How many glyphs, and the glyphs from the first, padded with 0.
using Digits = std::pair<size_t, std::array<float, MAX_DIGIT_COUNT>>;

/// Without its sign: 9999; 10000 as 10 and the thousands; 12345678 as 12 and the millions.
Digits FormatDigits(int64_t number);

}  // namespace VitalNumberUtils

/// One floating number, drawn by a material of its own whose shader picks each glyph from a strip.
class VitalNumberController final : public Component {
    REFLECTED(VitalNumberController);

public:
    static constexpr size_t MAX_DIGITS = 32;
    /// The shader's `uniform float _Digits[MAX_DIGITS]`: the glyphs, from the first.
    inline static const std::string DIGITS_PROPERTY = "_Digits";
    /// The shader's `uniform int _DigitCount`: how many of them it draws.
    inline static const std::string DIGIT_COUNT_PROPERTY = "_DigitCount";

    void SetValue(int64_t value);
    /// The lifetime animation, started; null for a number without one.
    ClipPlayer* PlayAnimation();
    /// One without an animation stays.
    bool IsOver() const;
    /// Its own, copied from its renderer's as it woke; null without a renderer.
    Material* GetMaterial() const { return _material.Get(); }

protected:
    void OnWake() override;

private:
    Weak<ClipPlayer> _LifetimeAnimation;
    Weak<MeshRenderer> _Renderer;  ///< Null: the one on this object, if any. A number that shows a word has none.
    /// Widened with the number of glyphs: the quad that the glyphs are drawn on, say.
    Weak<SceneObject> _ModifiedTransform;
    float _CharacterWidth = 0.66f;     ///< A glyph's width, as a share of that transform's height.
    Weak<HorizontalLayout3D> _Layout;  ///< Lays its row out again once that transform has widened.

    Ref<Material> _material;
    std::array<float, MAX_DIGITS> _digits{};
};

}  // namespace Entities
