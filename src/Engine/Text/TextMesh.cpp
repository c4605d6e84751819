/*
 * Turns an arranged layout into textured quads, in the order in which they must cover each other.
 * BuildTextMesh first adds the shadows and outlines of the shown glyphs, then goes through them
 * again for faces, sprites and rules. Builder adds the quads, taking positions from the layout,
 * and colours from the paint and the tags. The layout must have been arranged, since pens, cells
 * and the shrunk font size come from there.
 */
#include "Engine/Text/TextMesh.h"

#include <span>

#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/UI/UIMesh.h"

namespace Engine {

namespace {

// As fractions of the font size.
constexpr float SLANT = 0.2f;
// Used only for bold text without a bold face.
constexpr float BOLD_GROWTH = 0.018f;
constexpr float RULE_THICKNESS = 0.08f;
// From the baseline to the lower edge of the rule, so the underline reaches from -0.17 to -0.09.
constexpr float UNDERLINE_HEIGHT = -0.17f;
constexpr float STRIKE_HEIGHT = 0.26f;
// Turns the field's range from atlas pixels into a fraction of the font size, the unit of the
// growth that is divided by it.
constexpr float FIELD_WIDTH = 2.0f * GlyphField::SPREAD / GlyphField::PIXELS_PER_EM;
/// The field must still slope where the outline ends.
constexpr float MAX_GROWTH = FIELD_WIDTH * 0.43f;

// Keeps references only, so it must not outlive the mesh, layout and paint it was given.
class Builder {
public:
    Builder(UIMesh& mesh, const TextLayout& layout, const TextPaint& paint)
        : _mesh(mesh), _layout(layout), _paint(paint) {}

    /// The glyph's face; or, if `outline` is positive, the glyph grown by so much, in the outline's colour.
    void AddGlyph(const TextLayout::Placed& glyph, float outline = 0, float drop = 0) {
        if (!glyph.Source->Face || glyph.Source->Lead == '\n') return;
        const GlyphAtlas::Entry& entry = GlyphAtlas::Find(*glyph.Source->Face, glyph.Source->Index);
        if (!entry.Page) return;

        // The outline is added to the thickening, so that it still shows around a thickened
        // letter.
        const float growth = std::min(outline + (_layout.IsThickened(glyph) ? BOLD_GROWTH : 0), MAX_GROWTH);
        UIVertex pattern = Pattern(glyph);
        pattern.Channel1 = {2.0f * GlyphField::SPREAD / GlyphAtlas::PAGE_SIZE, growth / FIELD_WIDTH, outline > 0, 0};
        pattern.Channel3 = {_paint.Outline.r, _paint.Outline.g, _paint.Outline.b, _paint.Outline.a};

        const float size = SizeOf(glyph);
        const Vector2 pen = glyph.Pen - Vector2(0, drop * size);
        _mesh.Use(UIShading::Glyph, entry.Page);
        _mesh.AddQuad(Rect::FromMinMax(pen + entry.Bounds.Min() * size, pen + entry.Bounds.Max() * size), entry.Uv,
                      pattern);
        const Vector2 middle = pen + (entry.Bounds.Min() + entry.Bounds.Max()) * size / 2.0f;
        for (UIVertex& corner : std::span(_mesh.Vertices).last(4)) {
            // Picks 0 and 1 for the top corners, 2 and 3 for the bottom ones, by position and not
            // by vertex order. It has to precede the slant, which moves corners sideways.
            corner.Tint =
                corner.Tint * _paint.Corners[(corner.Position.y < middle.y ? 2 : 0) + (corner.Position.x > middle.x)];
        }
        if (!_layout.FormatOf(glyph).Italic) return;
        for (UIVertex& corner : std::span(_mesh.Vertices).last(4)) {
            // Leans around half the height of a capital, so the letter stays centred in its place.
            // With capitals 14 high, the top moves 1.4 to the right and the baseline 1.4 to the
            // left.
            corner.Position.x += (corner.Position.y - pen.y - _layout.CapHeight() * size / 2) * SLANT;
        }
    }

    void AddSprite(const TextLayout::Placed& glyph) {
        const SpriteRegion& region = glyph.Source->Picture->Region();
        const float height = TextLayout::SPRITE_SIZE * SizeOf(glyph);
        // Centres the sprite on the capitals: at size 20 with a cap height of 0.7 it is 23 high
        // and starts 4.5 below the baseline.
        const float bottom = glyph.Pen.y + (_layout.CapHeight() * SizeOf(glyph) - height) / 2;
        _mesh.Use(UIShading::Picture, region.Page.Get());
        _mesh.AddQuad({glyph.Cell.x, bottom, glyph.Cell.width, height}, region.Uv, Pattern(glyph));
    }

    void AddRule(const TextLayout::Placed& glyph, float height) {
        const float size = SizeOf(glyph);
        _mesh.Use(UIShading::Picture);
        // As wide as the cell, blanks included, so the rules of neighbouring glyphs join into one
        // line.
        _mesh.AddQuad({glyph.Cell.x, glyph.Pen.y + height * size, glyph.Cell.width, RULE_THICKNESS * size}, {},
                      Pattern(glyph));
    }

private:
    float SizeOf(const TextLayout::Placed& glyph) const { return _layout.FontSize() * _layout.FormatOf(glyph).Scale; }

    UIVertex Pattern(const TextLayout::Placed& glyph) const {
        const std::optional<Color>& ink = _layout.FormatOf(glyph).Ink;
        UIVertex pattern;
        // A colour tag keeps its own alpha but fades with the label: 0.5 under a face alpha of 0.5
        // gives 0.25.
        pattern.Tint = ink ? ink->WithAlpha(ink->a * _paint.Face.a) : _paint.Face;
        return pattern;
    }

    UIMesh& _mesh;
    const TextLayout& _layout;
    const TextPaint& _paint;
};

}  // namespace

void BuildTextMesh(UIMesh& mesh, const TextLayout& layout, const TextStyle& style, const TextPaint& paint) {
    std::span glyphs = layout.Glyphs();
    // Counts placed glyphs, including blanks, line feeds and an ellipsis. The layout itself is not
    // cut, so letters do not move as more appear.
    if (paint.GlyphCount >= 0) glyphs = glyphs.first(std::min<size_t>(paint.GlyphCount, glyphs.size()));

    // Every outline goes under every face, or it would bite into the letter before.
    Builder builder(mesh, layout, paint);
    for (const TextLayout::Placed& glyph : glyphs) {
        // The shadow is the outline's shape moved down, so a style without an outline gets none.
        if (style.Outline > 0 && style.Shadow > 0) builder.AddGlyph(glyph, style.Outline, style.Shadow);
        if (style.Outline > 0) builder.AddGlyph(glyph, style.Outline);
    }
    for (const TextLayout::Placed& glyph : glyphs) {
        builder.AddGlyph(glyph);
        if (glyph.Source->Picture) builder.AddSprite(glyph);
        if (layout.FormatOf(glyph).Underline) builder.AddRule(glyph, UNDERLINE_HEIGHT);
        if (layout.FormatOf(glyph).Strikethrough) builder.AddRule(glyph, STRIKE_HEIGHT);
    }
}

}  // namespace Engine
