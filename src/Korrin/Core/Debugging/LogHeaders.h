#pragma once

#include "Korrin/Core/Debugging/RichText.h"

namespace Korrin::inline Core::inline Debugging::inline HtmlBuilder {

/// One colour for a light console and one for a dark one.
struct EditorSkinColorHtmlTagPreset {
    EditorSkinColorHtmlTagPreset(const char* light, const char* dark);
    EditorSkinColorHtmlTagPreset(RichText light, RichText dark);

    const RichText& Color() const { return DarkColor; }

    const RichText LightColor;
    const RichText DarkColor;
};

/// Makes the "[Name] " that opens a log message, as a text item.
namespace LogHeaders {

RichText I(std::string_view callerName);
/// The name is padded or cut so that, with its brackets, it is that long.
RichText I(std::string_view callerName, int constantLength);
/// "[Name] Method "
RichText I(std::string_view callerName, std::string_view method);

/// The forms with a colour preset write the same text: the preset tints a header only where an authoring tool shows it.
RichText I(std::string_view callerName, const EditorSkinColorHtmlTagPreset& colorHtmlTagPreset);
RichText I(std::string_view callerName, int constantLength, const EditorSkinColorHtmlTagPreset& colorHtmlTagPreset);
RichText I(std::string_view callerName, std::string_view method,
           const EditorSkinColorHtmlTagPreset& colorHtmlTagPreset);

/// The same with the name of the caller's run-time class.
RichText I(const Object& caller, const auto&... rest) {
    return I(std::string_view(caller.TypeName()), rest...);
}

}  // namespace LogHeaders

/// Colours for log messages.
namespace LogCP {
extern const EditorSkinColorHtmlTagPreset Yellow, Red, Blue, Green, Cyan, Magenta, Orange, Purple;
}

/// Symbols for log messages.
namespace Emoji {
inline constexpr std::string_view Love = "\u2764", CrossMarkOk = "\u2714", CrossMarkNo = "\u2718";
inline constexpr std::string_view Biohazard = "\u2623", Radioactive = "\u2622", Skull = "\u2620";
inline constexpr std::string_view WhiteStar = "\u2606", BlackStar = "\u2605", TradeMark = "\u2122";
inline constexpr std::string_view ArrowLeft = "\u2190", ArrowRight = "\u2192", ArrowUp = "\u2191", ArrowDown = "\u2193";
inline constexpr std::string_view Sniper = "(\u3000-_\uFF65) \uFE3B\u30C7\u2550\u4E00 \u25B8";
inline constexpr std::string_view Bug = "\u00AF\\_(\u30C4)_/\u00AF";
}  // namespace Emoji

}  // namespace Korrin::inline Core::inline Debugging::inline HtmlBuilder
