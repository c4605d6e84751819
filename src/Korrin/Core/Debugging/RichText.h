#pragma once

#include <fmt/format.h>

#include <memory>

#include "Engine/Math/Color.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Core::inline Debugging::inline HtmlBuilder {

/// Text with the label's mark-up, built of small values that nest correctly: in `"x" / BOLD / RED` each later tag
/// encloses what came before. Copies of a value share their children.
class RichText {
public:
    /// Renders as nothing, and stays so whatever is added.
    RichText() = default;
    RichText(std::string text);
    RichText(const char* text) : RichText(std::string(text)) {}
    static RichText Tag(std::string prefix, std::string suffix);
    static RichText Composite(std::vector<RichText> items);
    static RichText Composite(RichText item1, RichText item2) {
        return Composite({std::move(item1), std::move(item2)});
    }

    /// A value such as "#ff8000", or a colour's name.
    static RichText Color(std::string_view color);
    static RichText Color(const Engine::Color& color);
    static RichText Size(int size);
    static RichText Size(std::string_view size);
    static RichText TextSprite(std::string_view spriteName, std::string_view color);
    static RichText TextSprite(std::string_view spriteName, const Engine::Color& color);

    const std::string& Prefix() const { return _prefix; }
    const std::string& Suffix() const { return _suffix; }
    RichText& Add(RichText item);

    std::string ToString() const;
    /// Renders into the buffer, which it clears first, and returns its text.
    std::string ToString(std::string& buffer) const;
    operator std::string() const { return ToString(); }
    void ApplyPrefix(std::string& buffer) const { buffer += _prefix; }
    void ApplySuffix(std::string& buffer) const;

    /// Whether renderings reuse one buffer (one a thread, since renderings may run on a storage's worker).
    static bool CacheStringBuilder();
    /// Off also drops the buffer.
    static void SetCacheStringBuilder(bool cache);
    /// What the reused buffer holds when it is made; a buffer that holds less is made again.
    static int CachedStringBuilderMinCapacity();
    static void SetCachedStringBuilderMinCapacity(int capacity);
    /// What a buffer made for one rendering holds.
    static constexpr int StringBuilderMinCapacity = 256;
    /// What this thread's reused buffer holds; 0 without one.
    static size_t CachedStringBuilderCapacity();

    static const RichText EMPTY, BOLD, ITALIC, UNDERLINE, STRIKETHROUGH;
    static const RichText SPACE, SLASH, BACKSLASH, NEW_LINE, TAB;
    static const RichText ROUND_BRACKET, CURLY_BRACKET, SQUARE_BRACKET, ANGLE_BRACKET;
    static const RichText AQUA, BLACK, BLUE, BROWN, CYAN, DARKBLUE, FUCHSIA, GREEN, GREY, LIGHTBLUE, LIME, MAGENTA,
        MAROON, NAVY, OLIVE, ORANGE, PURPLE, RED, SILVER, TEAL, WHITE, YELLOW;

    /// Puts the tag round the text.
    friend RichText operator/(RichText text, RichText tag) { return text.Add(std::move(tag)); }
    friend RichText operator+(RichText first, RichText second) { return Composite({first, second}); }
    /// A text is added to the rich text on the left, which copies of that value see too.
    friend RichText operator+(RichText first, std::string second) { return first.Add(std::move(second)); }
    friend RichText operator+(RichText first, const char* second) { return first.Add(second); }

private:
    std::string _prefix;
    std::string _suffix;
    std::shared_ptr<std::vector<RichText>> _items;
};

/// Shortcuts: `HT::Bold(name)` is `name / RichText::BOLD`.
namespace HT {

/// Applies one of the presets.
struct Shortcut {
    const RichText& Preset;

    RichText operator()(RichText text) const { return std::move(text) / Preset; }
};

inline constexpr Shortcut Bold{RichText::BOLD}, Italic{RichText::ITALIC}, Underline{RichText::UNDERLINE},
    Strikethrough{RichText::STRIKETHROUGH};
inline constexpr Shortcut BctRound{RichText::ROUND_BRACKET}, BctCurly{RichText::CURLY_BRACKET},
    BctSquare{RichText::SQUARE_BRACKET}, BctAngle{RichText::ANGLE_BRACKET};
inline constexpr Shortcut Space{RichText::SPACE}, Slash{RichText::SLASH}, Backslash{RichText::BACKSLASH},
    NewLine{RichText::NEW_LINE};
inline constexpr Shortcut Aqua{RichText::AQUA}, Black{RichText::BLACK}, Blue{RichText::BLUE}, Brown{RichText::BROWN},
    Cyan{RichText::CYAN}, Darkblue{RichText::DARKBLUE}, Fuchsia{RichText::FUCHSIA}, Green{RichText::GREEN},
    Grey{RichText::GREY}, Lightblue{RichText::LIGHTBLUE}, Lime{RichText::LIME}, Magenta{RichText::MAGENTA},
    Maroon{RichText::MAROON}, Navy{RichText::NAVY}, Olive{RichText::OLIVE}, Orange{RichText::ORANGE},
    Purple{RichText::PURPLE}, Red{RichText::RED}, Silver{RichText::SILVER}, Teal{RichText::TEAL},
    White{RichText::WHITE}, Yellow{RichText::YELLOW};

RichText Color(RichText text, const auto& color) {
    return std::move(text) / RichText::Color(color);
}

RichText Size(RichText text, const auto& size) {
    return std::move(text) / RichText::Size(size);
}

RichText TextSprite(RichText text, std::string_view spriteName, const auto& color) {
    return std::move(text) / RichText::TextSprite(spriteName, color);
}

}  // namespace HT

}  // namespace Korrin::inline Core::inline Debugging::inline HtmlBuilder

template <>
struct fmt::formatter<Korrin::RichText> : fmt::formatter<std::string_view> {
    auto format(const Korrin::RichText& text, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(text.ToString(), context);
    }
};
