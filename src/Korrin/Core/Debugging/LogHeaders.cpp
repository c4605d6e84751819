/*
 * Builds the bracketed name that opens a log message, and the light and dark colour pairs that
 * callers may pass along. The overloads with a preset drop it and call the form without one, so a
 * header's text never depends on its colour.
 */
#include "Korrin/Core/Debugging/LogHeaders.h"

namespace Korrin::inline Core::inline Debugging::inline HtmlBuilder {

// These are built from their arguments alone, through RichText::Color, so they do not need the
// presets of RichText.cpp to be initialised first.
const EditorSkinColorHtmlTagPreset LogCP::Yellow{"#948200", "#FFFA5C"};
const EditorSkinColorHtmlTagPreset LogCP::Red{"#820003", "#FF5947"};
const EditorSkinColorHtmlTagPreset LogCP::Blue{"#001C82", "#757AF0"};
const EditorSkinColorHtmlTagPreset LogCP::Green{"#057800", "#00CC05"};
const EditorSkinColorHtmlTagPreset LogCP::Cyan{"#008C91", "#00DBDB"};
const EditorSkinColorHtmlTagPreset LogCP::Magenta{"#8C0096", "#E04FE0"};
const EditorSkinColorHtmlTagPreset LogCP::Orange{"#FAA320", "#FAA320"};
const EditorSkinColorHtmlTagPreset LogCP::Purple{"#7A22F5", "#7A22F5"};

EditorSkinColorHtmlTagPreset::EditorSkinColorHtmlTagPreset(const char* light, const char* dark)
    : EditorSkinColorHtmlTagPreset(RichText::Color(light), RichText::Color(dark)) {}

EditorSkinColorHtmlTagPreset::EditorSkinColorHtmlTagPreset(RichText light, RichText dark)
    : LightColor(std::move(light)), DarkColor(std::move(dark)) {}

RichText LogHeaders::I(std::string_view callerName) {
    return fmt::format("[{}] ", callerName);
}

RichText LogHeaders::I(std::string_view callerName, int constantLength) {
    // The two brackets count towards the length, the space after them does not. With 10 the name
    // gets 8 places: "Audio" becomes "[Audio   ] ", and "AudioManager" is cut to 7 letters plus
    // the mark, "[AudioMa+] ".
    const int width = constantLength - 2;
    if (std::ssize(callerName) <= width) return fmt::format("[{:<{}}] ", callerName, width);
    // A name that is too long needs one place for the "+", so a length below 3 throws here.
    if (width < 1) throw Exception("A log header cannot be {} characters long", constantLength);
    return fmt::format("[{}+] ", callerName.substr(0, width - 1));
}

RichText LogHeaders::I(std::string_view callerName, std::string_view method) {
    return fmt::format("[{}] {} ", callerName, method);
}

RichText LogHeaders::I(std::string_view callerName, const EditorSkinColorHtmlTagPreset&) {
    return I(callerName);
}

RichText LogHeaders::I(std::string_view callerName, int constantLength, const EditorSkinColorHtmlTagPreset&) {
    return I(callerName, constantLength);
}

RichText LogHeaders::I(std::string_view callerName, std::string_view method, const EditorSkinColorHtmlTagPreset&) {
    return I(callerName, method);
}

}  // namespace Korrin::inline Core::inline Debugging::inline HtmlBuilder
