#pragma once

#include <vector>

#include "Engine/Text/Markup.h"
#include "Engine/Text/Text.h"
#include "Engine/Text/TextStyle.h"

namespace Engine {

class Sprite;

/// A text, shaped once and then set into a rectangle as often as needed. It needs no graphics device.
class TextLayout {
public:
    /// The height and advance of a sprite, as a fraction of the font size.
    static constexpr float SPRITE_SIZE = 1.15f;
    /// Shrinking stops at this fraction of the font size.
    static constexpr float SMALLEST = 0.4f;

    /// A letter, a space or a sprite. The advance and the offset are fractions of the text's font size.
    struct Glyph {
        Ref<Font> Face;
        Ref<Sprite> Picture;
        uint32_t Index = 0;
        size_t Run = 0;
        size_t Byte = 0;  ///< In the plain text.
        char Lead = 0;    ///< The first byte of its character; 0 for a sprite.
        float Advance = 0;
        Vector2 Offset;
    };

    /// A glyph on its baseline.
    struct Placed {
        const Glyph* Source = nullptr;
        Vector2 Pen;
        Rect Cell;  ///< As wide as its advance and as high as its line.
    };

    /// The room for a text and what to do with it. A side of 0 sets no limit.
    struct Frame {
        Rect Area;
        float FontSize = 0;
        Anchor Alignment = Anchor::Center;
        bool Wrap = true;
        TextOverflow Overflow = TextOverflow::Shrink;
    };

    TextLayout(Markup markup, const TextStyle& style, Font* font);

    /// Wrapped at that width, unless it is 0.
    Vector2 Measure(float fontSize, float width, TextOverflow overflow) const;
    void Arrange(const Frame& frame);

    const std::vector<Placed>& Glyphs() const { return _placed; }
    const TextFormat& FormatOf(const Placed& glyph) const { return _markup.Runs[glyph.Source->Run].Format; }
    /// Whether the glyph is bold without a bold face.
    bool IsThickened(const Placed& glyph) const { return FormatOf(glyph).Bold && !_boldFace; }
    /// After shrinking.
    float FontSize() const { return _fontSize; }
    int LineCount() const { return _lineCount; }
    /// Whether it is too large for its frame: a line lost its end to an ellipsis, or it did not fit even at the
    /// smallest shrink.
    bool IsTooLarge() const { return _tooLarge; }
    float CapHeight() const { return _face->CapHeight(); }
    Rect CaretRect(size_t byte) const;

private:
    struct Line;
    enum class LongWords { Stay, Break };

    void Shape(size_t run);
    float Limit(float width, float fontSize) const;
    std::vector<Line> BreakLines(float limit, LongWords longWords) const;
    Line MakeLine(size_t begin, size_t end) const;
    Vector2 SizeOf(const std::vector<Line>& lines) const;
    bool Fits(const Frame& frame, float fontSize) const;
    float FittingSize(const Frame& frame) const;
    void Shorten(std::vector<Line>& lines, const Frame& frame);

    Markup _markup;
    Ref<Font> _face;
    Ref<Font> _boldFace;
    float _lineHeight;
    float _letterSpacing;
    float _outline;
    std::vector<Glyph> _glyphs;
    Glyph _ellipsis;

    std::vector<Placed> _placed;
    Rect _endCaret;
    float _fontSize = 0;
    int _lineCount = 0;
    bool _tooLarge = false;
};

}  // namespace Engine
