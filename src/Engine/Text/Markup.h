#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"

namespace Engine {

/// What the tags around a piece of text ask for.
struct TextFormat {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    std::optional<Color> Ink;
    float Scale = 1;  ///< Of the font size.
    std::optional<std::string> Link;
};

/// A text taken apart into what is shown and how.
struct Markup {
    /// Bytes of the plain text in one format; or a sprite, which takes none.
    struct Run {
        size_t Begin = 0;
        size_t End = 0;
        TextFormat Format;
        std::string Sprite;
    };

    /// Tags may be in any case. What is not a known, well-formed tag is text. `<size=30>` is measured by `fontSize`.
    static Markup Parse(std::string_view text, float fontSize);
    /// Without looking for tags.
    static Markup Literal(std::string_view text);

    std::string Plain;
    std::vector<Run> Runs;
};

}  // namespace Engine
