/*
 * Shapes text into placed glyphs and draws glyphs as distance fields. The font file is read on
 * first need: Shape, RenderField and CapHeight reach it through Opened, which keeps one Face for
 * later calls. RenderField looks in GlyphCache, under a key made from the file's bytes, and draws
 * only what is missing there. Each call to Shape overwrites the same HarfBuzz buffer, so its
 * results are copied out before it returns.
 */
#include "Engine/Text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb.h>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"
#include "Engine/Text/GlyphCache.h"

namespace Engine {

REFLECT(Font, Asset) {
    type.Check(&Font::Validate);
    FIELD(_File);
}

namespace {

constexpr std::string_view SYSTEM_FONTS = "/usr/share/fonts";

EngineLocal<Ref<Font>> defaultFont;

// When neither folder has the file, the answer is still the system path, so callers must test it
// or cope with a failed read.
Files::Path Locate(const std::string& file) {
    const Files::Path own = Assets::Directory() / file;
    return Files::Exists(own) ? own : Files::Path(SYSTEM_FONTS) / file;
}

}  // namespace

/// HarfBuzz shapes and FreeType draws, from the same bytes.
struct Font::Face {
    // A file that cannot be read counts as empty bytes and so ends in the exception below.
    explicit Face(const Files::Path& path) : Bytes(Files::Read(path).value_or("")) {
        const FT_Int spread = GlyphField::SPREAD;
        if (FT_Init_FreeType(&Library)) throw Exception("FreeType cannot start");
        // The "bsdf" module makes fields from bitmaps, which is the way DrawField takes.
        FT_Property_Set(Library, "bsdf", "spread", &spread);
        const auto* bytes = reinterpret_cast<const FT_Byte*>(Bytes.data());
        // Neither FreeType nor the blob below copies the bytes, so Bytes must stay unchanged as
        // long as the Face lives.
        if (FT_New_Memory_Face(Library, bytes, static_cast<FT_Long>(Bytes.size()), 0, &Outlines)) {
            // No destructor runs after a constructor throws, so the library is released by hand.
            FT_Done_FreeType(Library);
            throw Exception("{} is not a font", path.string());
        }
        FT_Set_Pixel_Sizes(Outlines, 0, GlyphField::PIXELS_PER_EM);

        hb_blob_t* blob = hb_blob_create(Bytes.data(), Bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        Shaper = hb_font_create(face);
        // This drops only the local references: the font holds the face, which holds the blob.
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        Buffer = hb_buffer_create();
        UnitsPerEm = Outlines->units_per_EM;
        Key = GlyphCache::FontKey(Bytes);

        FT_Load_Char(Outlines, 'H', FT_LOAD_NO_SCALE);
        // Unscaled metrics are in font units: a bearing of 700 at 1000 units per em gives 0.7.
        CapHeight = static_cast<float>(Outlines->glyph->metrics.horiBearingY) / UnitsPerEm;
    }
    Face(const Face&) = delete;
    ~Face() {
        hb_buffer_destroy(Buffer);
        hb_font_destroy(Shaper);
        // This closes Outlines too.
        FT_Done_FreeType(Library);
    }

    std::string Bytes;
    FT_Library Library = nullptr;
    FT_Face Outlines = nullptr;
    hb_font_t* Shaper = nullptr;
    hb_buffer_t* Buffer = nullptr;
    float UnitsPerEm = 1;
    float CapHeight = 0;
    uint64_t Key = 0;  ///< Of the bytes, for the glyph cache.
};

Font& Font::Default() {
    if (!*defaultFont) *defaultFont = New<Font>();
    return **defaultFont;
}

// Defined here because the unique_ptr can destroy a Face only where that type is complete.
Font::Font() = default;
Font::~Font() = default;

std::vector<ShapedGlyph> Font::Shape(std::string_view text) {
    Face& face = Opened();
    hb_buffer_clear_contents(face.Buffer);
    hb_buffer_add_utf8(face.Buffer, text.data(), static_cast<int>(text.size()), 0, -1);
    hb_buffer_set_direction(face.Buffer, HB_DIRECTION_LTR);
    // The guess below fills in only what is unset; without this line the language would come from
    // the process's locale.
    hb_buffer_set_language(face.Buffer, hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(face.Buffer);
    // A ligature would swallow the caret's place between its letters.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(face.Shaper, face.Buffer, &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(face.Buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(face.Buffer, &count);
    const auto inEms = [&](hb_position_t units) { return static_cast<float>(units) / face.UnitsPerEm; };
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph index, and cluster the byte at which its
        // character begins.
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, inEms(places[i].x_advance), inEms(places[i].x_offset),
                          inEms(places[i].y_offset)});
    }
    return glyphs;
}

bool Font::HasCharacters(std::string_view text) {
    // Glyph 0 is what a font draws for a character that it lacks.
    return std::ranges::none_of(Shape(text), [](const ShapedGlyph& glyph) { return glyph.Index == 0; });
}

GlyphField Font::RenderField(uint32_t glyph) {
    const uint64_t key = Opened().Key;
    if (std::optional<GlyphField> kept = GlyphCache::Find(key, glyph)) return std::move(*kept);
    GlyphField field = DrawField(glyph);
    // Empty fields are kept too, so a glyph without ink is not drawn again.
    GlyphCache::Keep(key, glyph, field);
    return field;
}

GlyphField Font::DrawField(uint32_t glyph) {
    const FT_Face face = Opened().Outlines;
    // By way of a bitmap, which is quicker than from the outline and does not mind contours that overlap.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) || face->glyph->bitmap.rows == 0) return {};
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF)) return {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    GlyphField field{face->glyph->bitmap_left,
                     face->glyph->bitmap_top,
                     static_cast<int>(bitmap.width),
                     static_cast<int>(bitmap.rows),
                     {}};
    for (int row = 0; row < field.Height; ++row) {
        // Pitch may exceed the width, so rows are copied one at a time without their padding.
        const uint8_t* pixels = bitmap.buffer + row * bitmap.pitch;
        field.Pixels.insert(field.Pixels.end(), pixels, pixels + field.Width);
    }
    return field;
}

float Font::CapHeight() {
    return Opened().CapHeight;
}

Font::Face& Font::Opened() {
    // If the Face throws, _face stays null and the next call tries again.
    if (!_face) _face = std::make_unique<Face>(Locate(_File));
    return *_face;
}

void Font::Validate(ContentCheck& check) const {
    if (!Files::Exists(Locate(_File))) check.Report(fmt::format("there is no font file '{}'", _File));
}

}  // namespace Engine
