#pragma once

#include <array>

#include "Entities/Prelude.h"

namespace Engine {
class ClipPlayer;
class Text;
}  // namespace Engine

namespace Entities {

class HorizontalLayout3D;

/// Shortens the numbers of a battle, without allocating.
namespace VitalNumberUtils {

inline constexpr uint64_t MAGNITUDE_THRESHOLD = 10000;
inline constexpr uint64_t MAGNITUDE_DIV = 1000;
inline constexpr size_t MAX_DIGIT_COUNT = 32;
/// The digits, and the suffixes of thousands and millions.
inline constexpr std::string_view GLYPHS = "0123456789KM";
/// Where the suffixes of thousands and millions stand among the glyphs.
inline constexpr std::array<size_t, 2> MAGNITUDE_SUFFIX_INDICES = {10, 11};

/// A number as it is shown.
struct Digits {
    std::string_view View() const { return {Glyphs.data(), Count}; }

    std::array<char, MAX_DIGIT_COUNT> Glyphs{};
    size_t Count = 0;
};

/// Without its sign: 9999, 10K, 9999K, 12M.
Digits FormatDigits(int64_t number);

}  // namespace VitalNumberUtils

/// One floating number. It sits on a world canvas, so that all of them together are one draw call.
class VitalNumberController final : public Component {
    REFLECTED(VitalNumberController);

public:
    void SetValue(int64_t value);
    /// The lifetime animation, started; null for a number without one.
    ClipPlayer* PlayAnimation();
    /// One without an animation stays.
    bool IsOver() const;

private:
    Weak<ClipPlayer> _LifetimeAnimation;
    Weak<Text> _Label;  ///< Left out by one that shows a word.
    /// Widened with the number of glyphs: a plate behind the number, say.
    Weak<SceneObject> _ModifiedTransform;
    float _CharacterWidth = 0.66f;     ///< A glyph's width, as a share of that transform's height.
    Weak<HorizontalLayout3D> _Layout;  ///< Lays its row out again once that transform has widened.
    std::string _Prefix;
    std::string _Suffix;
};

}  // namespace Entities
