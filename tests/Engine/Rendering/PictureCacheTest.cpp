/*
 * Keeps a marked 3 by 2 picture in the cache under its SVG text, restarts the engine and looks it
 * up again. The restart between Keep and Find makes the answer come from the file kept in the save
 * directory. The later tests change the files in that folder by hand and expect a miss first, then
 * a full recovery after the next Keep.
 */
#include "Engine/Rendering/PictureCache.h"
#include "Engine/Storage/Files.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

constexpr std::string_view SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 3 2"/>)";

class PictureCacheTest : public EngineTest {
protected:
    PictureCacheTest() {
        for (size_t at = 0; at < MARKED.Bytes.size(); ++at) MARKED.Bytes[at] = static_cast<uint8_t>(at * 7);
    }

    std::filesystem::path Folder() const { return SaveDirectory() / PictureCache::FOLDER_NAME; }

    /// The one picture's file in the folder.
    std::filesystem::path File() const {
        std::vector<std::filesystem::path> files = Files::List(Folder());
        // The folder also holds the `build` file, which is no picture and would break the count of
        // one.
        std::erase_if(files, [](const auto& file) { return file.filename() == "build"; });
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? std::filesystem::path() : files.front();
    }

    static bool Holds(std::string_view svg, const Bitmap& expected) {
        const std::optional<Bitmap> found = PictureCache::Find(svg, expected.Size);
        return found && found->Size == expected.Size && found->Bytes == expected.Bytes;
    }

    Bitmap MARKED{Vector2Int(3, 2)};
};

TEST_F(PictureCacheTest, APictureKeptOnOneRunIsFoundOnTheNextByItsTextAndSize) {
    EXPECT_FALSE(PictureCache::Find(SVG, MARKED.Size));
    PictureCache::Keep(SVG, MARKED);
    Restart();
    EXPECT_TRUE(Holds(SVG, MARKED));
    EXPECT_FALSE(PictureCache::Find(SVG, {2, 3}));
    EXPECT_FALSE(PictureCache::Find(std::string(SVG) + " ", MARKED.Size));
}

TEST_F(PictureCacheTest, ADamagedFileIsNotReadAndIsReplacedByTheNextKeep) {
    PictureCache::Keep(SVG, MARKED);
    Restart();
    const std::string whole = *Files::Read(File());
    std::string pixel = whole, key = whole;
    pixel.back() ^= 1;
    key.front() ^= 1;
    // In order: a byte short, a byte long, the last byte changed, the first byte changed, and
    // empty. The Keep that ends each round makes the file whole again for the next.
    for (const std::string& damaged : {whole.substr(0, whole.size() - 1), whole + "x", pixel, key, std::string()}) {
        Files::Write(File(), damaged);
        EXPECT_FALSE(PictureCache::Find(SVG, MARKED.Size));
        PictureCache::Keep(SVG, MARKED);
        Restart();
        EXPECT_TRUE(Holds(SVG, MARKED));
    }
}

TEST_F(PictureCacheTest, TheFolderOfAnotherBuildOrPainterIsEmptied) {
    PictureCache::Keep(SVG, MARKED);
    Restart();
    // Taken now, since File() expects exactly one picture and the folder is to be emptied.
    const std::filesystem::path kept = File();
    Files::Write(Folder() / "build", "1 0.9.0 2.6.3");
    Restart();
    EXPECT_FALSE(PictureCache::Find(SVG, MARKED.Size));
    EXPECT_FALSE(Files::Exists(kept));
    PictureCache::Keep(SVG, MARKED);
    Restart();
    EXPECT_TRUE(Holds(SVG, MARKED));
}

}  // namespace
}  // namespace Engine
