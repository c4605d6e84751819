/*
 * Shapes a text once into glyphs measured in fractions of the font size, then breaks, shrinks or
 * shortens it to suit a rectangle. The constructor does the shaping; Measure and Arrange both work
 * from those glyphs, so a new size or rectangle needs no new shaping. Measure leaves the object
 * unchanged, while Arrange fills the placed glyphs that drawing and CaretRect read, and so must
 * run before them. Placed glyphs point into _glyphs and _ellipsis, which have to stay where they
 * are.
 */
#include "Engine/Text/TextLayout.h"

#include <algorithm>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Rendering/Sprite.h"

namespace Engine {

namespace {

// No sum of advances exceeds infinity, so with this limit only line feeds end a line.
constexpr float NO_LIMIT = std::numeric_limits<float>::infinity();
/// Rounding must not wrap a text in a rectangle that was measured for it.
constexpr float SLACK = 0.002f;
// Each step halves the range between 0.4 and 1 of the font size. For size 40 that is 24 units, and
// 24 / 128 leaves an error below 0.2.
constexpr int SHRINK_STEPS = 7;

EngineLocal<std::map<std::string, Ref<Sprite>>> spritesByName;

/// By key, or by the end of one; in any case, since a text may have been put into capitals with its tags.
Ref<Sprite> FindSprite(const std::string& name) {
    // The new entry starts out null and stays so if no key matches. A missing sprite is thus
    // searched for and logged once per spelling.
    const auto [place, added] = spritesByName->try_emplace(name);
    if (!added) return place->second;
    // The slash makes the name match whole path parts: "coin" finds "UI/Coin" but not
    // "UI/Bitcoin". The key gets one too, so that a key without a folder matches.
    const std::string ending = Strings::ToLower("/" + name);
    for (const std::string& key : Assets::KeysOf(TypeOf<Sprite>())) {
        if (Strings::ToLower("/" + key).ends_with(ending)) return place->second = Assets::Load<Sprite>(key);
    }
    Log::Error("A text shows the sprite '{}', which the content does not have", name);
    return nullptr;
}

// A sprite has a Lead of 0 and so counts as visible.
bool IsBlank(const TextLayout::Glyph& glyph) {
    return glyph.Lead == ' ' || glyph.Lead == '\n';
}

}  // namespace

/// Lengths are fractions of the font size.
struct TextLayout::Line {
    // The range is half-open and includes the blanks and the line feed at its end, though Width
    // leaves them out.
    size_t Begin = 0;
    size_t End = 0;
    float Width = 0;  ///< Without the blanks at its end.
    float Scale = 1;  ///< Of its largest glyph.
    bool Shortened = false;
};

// A font of the label's own also replaces the bold face. Bold runs then use that font, and
// IsThickened reports them.
TextLayout::TextLayout(Markup markup, const TextStyle& style, Font* font)
    : _markup(std::move(markup)),
      _face(font         ? font
            : style.Face ? style.Face.Get()
                         : &Font::Default()),
      _boldFace(font ? nullptr : style.BoldFace),
      _lineHeight(style.LineHeight),
      _letterSpacing(style.LetterSpacing),
      _outline(style.Outline) {
    for (size_t run = 0; run < _markup.Runs.size(); ++run) Shape(run);
}

Vector2 TextLayout::Measure(float fontSize, float width, TextOverflow overflow) const {
    if (_glyphs.empty()) return {};
    // Shrinking would make a long word fit instead of breaking it, so here such a word counts at
    // its full width.
    const LongWords longWords = overflow == TextOverflow::Shrink ? LongWords::Stay : LongWords::Break;
    return SizeOf(BreakLines(Limit(width, fontSize), longWords)) * fontSize;
}

void TextLayout::Arrange(const Frame& frame) {
    // The size comes first, because the limit for breaking lines is a fraction of it.
    _fontSize = frame.Overflow == TextOverflow::Shrink ? FittingSize(frame) : frame.FontSize;
    // If the text fits, this breaks it just as Fits did. At the smallest shrink, a word that is
    // still too wide is broken.
    std::vector<Line> lines = BreakLines(frame.Wrap ? Limit(frame.Area.width, _fontSize) : NO_LIMIT, LongWords::Break);
    if (frame.Overflow == TextOverflow::Ellipsis) Shorten(lines, frame);
    _lineCount = static_cast<int>(lines.size());
    _tooLarge = std::ranges::any_of(lines, &Line::Shortened) ||
                (frame.Overflow == TextOverflow::Shrink && !Fits(frame, _fontSize));

    _placed.clear();
    const Vector2 align = AnchorPoint(frame.Alignment);
    const float inset = _outline * _fontSize;
    // Y points up. With an area 100 high, lines of 40 in all and align.y at 0.5, the first line
    // starts 30 below the top edge. Text that is too high gives a negative gap and sticks out on
    // both sides.
    float top = frame.Area.YMax() - (frame.Area.height - SizeOf(lines).y * _fontSize) * (1 - align.y);
    for (const Line& line : lines) {
        const float height = _lineHeight * line.Scale * _fontSize;
        top -= height;
        // Capitals sit in the middle of the line, which is what looks centred on a button.
        Vector2 pen(frame.Area.x + inset + (frame.Area.width - 2 * inset - line.Width * _fontSize) * align.x,
                    top + (height - CapHeight() * line.Scale * _fontSize) / 2);
        const auto place = [&](const Glyph& glyph) {
            const float advance = glyph.Advance * _fontSize;
            _placed.push_back({&glyph, pen + glyph.Offset * _fontSize, {pen.x, top, advance, height}});
            pen.x += advance;
        };
        for (size_t i = line.Begin; i < line.End; ++i) place(_glyphs[i]);
        if (line.Shortened) place(_ellipsis);
        // Overwritten for each line, so the last one remains. After a closing line feed that is an
        // empty line, where the caret belongs.
        _endCaret = {pen.x, top, 0, height};
    }
}

// A byte inside a character leads to the next glyph, and one past the last glyph to the end caret.
Rect TextLayout::CaretRect(size_t byte) const {
    const auto next = std::ranges::find_if(_placed, [&](const Placed& glyph) { return glyph.Source->Byte >= byte; });
    return next == _placed.end() ? _endCaret : Rect{next->Cell.x, next->Cell.y, 0, next->Cell.height};
}

void TextLayout::Shape(size_t index) {
    const Markup::Run& run = _markup.Runs[index];
    const float scale = run.Format.Scale;
    if (!run.Sprite.empty()) {
        if (const Ref<Sprite> sprite = FindSprite(run.Sprite)) {
            // The height is fixed and the width follows the picture: 64 by 32 pixels give 1.15 * 2
            // = 2.3.
            const float width = SPRITE_SIZE * sprite->Size().x / sprite->Size().y;
            _glyphs.push_back({nullptr, sprite, 0, index, run.Begin, 0, width * scale, {}});
        }
        return;
    }
    const Ref<Font>& face = run.Format.Bold && _boldFace ? _boldFace : _face;
    const std::string_view text = std::string_view(_markup.Plain).substr(run.Begin, run.End - run.Begin);
    for (const ShapedGlyph& shaped : face->Shape(text)) {
        const char lead = text[shaped.Byte];
        // Shaped.Byte counts from the start of the run, which is why run.Begin is added for the
        // glyph. A line feed keeps its glyph, for the caret, but takes no width.
        const float advance = lead == '\n' ? 0 : (shaped.Advance + _letterSpacing) * scale;
        _glyphs.push_back({face, nullptr, shaped.Index, index, run.Begin + shaped.Byte, lead, advance,
                           Vector2(shaped.OffsetX, shaped.OffsetY) * scale});
    }
}

// The outline needs room on both sides: width 200 at size 20 with an outline of 0.05 gives 10 -
// 0.1 + 0.002 = 9.902.
float TextLayout::Limit(float width, float fontSize) const {
    return width > 0 ? width / fontSize - 2 * _outline + SLACK : NO_LIMIT;
}

std::vector<TextLayout::Line> TextLayout::BreakLines(float limit, LongWords longWords) const {
    std::vector<Line> lines;
    size_t begin = 0;
    size_t word = 0;  // Where the next line would begin.
    float width = 0;
    for (size_t i = 0; i < _glyphs.size();) {
        const Glyph& glyph = _glyphs[i];
        // Blanks may hang over the edge. Asking for i > begin puts at least one glyph on each
        // line, so the loop ends however small the limit is.
        const bool overflows = !IsBlank(glyph) && i > begin && width + glyph.Advance > limit;
        if (glyph.Lead == '\n' || (overflows && (word > begin || longWords == LongWords::Break))) {
            // Goes back to the last word start and measures from there again. With advances of 1
            // and a limit of 4, "ab cd" overflows at "d" and breaks before "c". Without a word
            // start, it breaks right before the glyph.
            const size_t end = glyph.Lead == '\n' ? i + 1 : word > begin ? word : i;
            lines.push_back(MakeLine(begin, end));
            begin = word = i = end;
            width = 0;
            continue;
        }
        width += glyph.Advance;
        // A hyphen joins two words, but a minus sign stays with its number.
        const bool hyphen = glyph.Lead == '-' && i > word;
        ++i;
        if (glyph.Lead == ' ' || hyphen) word = i;
    }
    // Adds a line even if there are no glyphs left, so the result is never empty.
    lines.push_back(MakeLine(begin, _glyphs.size()));
    return lines;
}

TextLayout::Line TextLayout::MakeLine(size_t begin, size_t end) const {
    // An empty line has the height of unscaled text. Others start from 0, so that a line of only
    // small glyphs becomes lower.
    Line line{begin, end, 0, begin == end ? 1.0f : 0.0f};
    float pen = 0;
    for (size_t i = begin; i < end; ++i) {
        pen += _glyphs[i].Advance;
        if (!IsBlank(_glyphs[i])) line.Width = pen;
        line.Scale = std::max(line.Scale, _markup.Runs[_glyphs[i].Run].Format.Scale);
    }
    return line;
}

Vector2 TextLayout::SizeOf(const std::vector<Line>& lines) const {
    Vector2 size;
    for (const Line& line : lines) size = {std::max(size.x, line.Width), size.y + _lineHeight * line.Scale};
    return {size.x + 2 * _outline, size.y};
}

bool TextLayout::Fits(const Frame& frame, float fontSize) const {
    const float limit = Limit(frame.Area.width, fontSize);
    // Long words stay whole, so one that exceeds the limit makes the text too wide and calls for a
    // smaller size.
    const Vector2 size = SizeOf(BreakLines(frame.Wrap ? limit : NO_LIMIT, LongWords::Stay));
    // The air above the first line and below the last may stick out.
    const float height = size.y - std::max(_lineHeight - 1, 0.0f);
    return size.x - 2 * _outline <= limit && (frame.Area.height <= 0 || height <= frame.Area.height / fontSize + SLACK);
}

// Bisects between a size known to be too large and the smallest one, which is not tested itself.
// Arrange therefore asks Fits again about the result.
float TextLayout::FittingSize(const Frame& frame) const {
    if (Fits(frame, frame.FontSize)) return frame.FontSize;
    float fitting = frame.FontSize * SMALLEST;
    float tooLarge = frame.FontSize;
    for (int step = 0; step < SHRINK_STEPS; ++step) {
        const float middle = (fitting + tooLarge) / 2;
        (Fits(frame, middle) ? fitting : tooLarge) = middle;
    }
    return fitting;
}

void TextLayout::Shorten(std::vector<Line>& lines, const Frame& frame) {
    const ShapedGlyph dots = _face->Shape("…").front();
    // Its byte is the end of the plain text, and run 0 gives it its format.
    _ellipsis = {_face, nullptr, dots.Index, 0, _markup.Plain.size(), '.', dots.Advance, {}};

    const size_t count = lines.size();
    // The first line stays even if it is too high alone.
    while (lines.size() > 1 && frame.Area.height > 0 && SizeOf(lines).y > frame.Area.height / _fontSize + SLACK) {
        lines.pop_back();
    }
    const float limit = Limit(frame.Area.width, _fontSize);
    for (Line& line : lines) {
        // A line that fits is left alone, unless it is the last one and lines after it were
        // dropped: then its ellipsis stands for them.
        if (line.Width <= limit && (&line != &lines.back() || lines.size() == count)) continue;
        // Blanks go too, so the dots follow a letter. With advances of 1 and a limit of 4, "one
        // two" becomes "one" and the dots.
        while (line.End > line.Begin && (line.Width + dots.Advance > limit || IsBlank(_glyphs[line.End - 1]))) {
            line = MakeLine(line.Begin, line.End - 1);
        }
        line.Width += dots.Advance;
        line.Shortened = true;
    }
}

}  // namespace Engine
