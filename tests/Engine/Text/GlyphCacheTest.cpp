/*
 * Checks that glyph fields survive a restart through the cache's file, and that a damaged or
 * unwritable file costs no more than an empty cache. Restart stands between keeping and finding,
 * so that the answer has to come from the disk.
 */
#include "Engine/Storage/Files.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/GlyphCache.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

class GlyphCacheTest : public EngineTest {
protected:
    const GlyphField MARKED{3, 4, 2, 1, {7, 9}};

    std::filesystem::path File() const { return SaveDirectory() / GlyphCache::FILE_NAME; }
};

TEST_F(GlyphCacheTest, AFieldKeptOnOneRunIsTheFontsOnTheNext) {
    Font& font = Font::Default();
    const uint32_t glyph = font.Shape("A").at(0).Index;
    const GlyphField drawn = font.RenderField(glyph);
    ASSERT_GT(drawn.Width, 0);
    const uint64_t key = GlyphCache::FontKey(*Files::Read("/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf"));
    // Nothing was kept by hand here: RenderField itself put the field into the cache, under the
    // key made from the font file's bytes.
    EXPECT_EQ(GlyphCache::Find(key, glyph), drawn);
    // The made-up field goes under the next glyph, so that getting it back from RenderField proves
    // the cache is asked before anything is drawn.
    GlyphCache::Keep(key, glyph + 1, MARKED);

    Restart();
    EXPECT_EQ(GlyphCache::Find(key, glyph), drawn);
    EXPECT_EQ(Font::Default().RenderField(glyph + 1), MARKED) << "read from the file, not drawn";
    EXPECT_FALSE(GlyphCache::Find(key + 1, glyph));
}

TEST_F(GlyphCacheTest, AFileCutShortOrOfAnotherFormatIsReadAsEmptyAndReplaced) {
    GlyphCache::Keep(1, 2, MARKED);
    Restart();
    const std::string whole = *Files::Read(File());
    // One byte missing at the end, another first byte, and nothing at all.
    for (const std::string& damaged : {whole.substr(0, whole.size() - 1), "1" + whole.substr(1), std::string()}) {
        Files::Write(File(), damaged);
        Restart();
        EXPECT_FALSE(GlyphCache::Find(1, 2));
        GlyphCache::Keep(1, 2, MARKED);
        Restart();
        EXPECT_EQ(GlyphCache::Find(1, 2), MARKED);
    }
}

TEST_F(GlyphCacheTest, AFolderThatRefusesTheCacheIsNoFailure) {
    // A folder standing at the file's own path keeps the file from being written.
    std::filesystem::create_directories(File());
    GlyphCache::Keep(1, 2, MARKED);
    Restart();
    EXPECT_FALSE(GlyphCache::Find(1, 2));
}

}  // namespace
}  // namespace Engine
