#include <thread>

#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using StorageTest = EngineTest;
using testing::ElementsAre;

TEST_F(StorageTest, ReadersSeeOnlyWholeFilesWhileTwoThreadsWrite) {
    const auto folder = SaveDirectory() / "new" / "folder", file = folder / "save.dat";
    const std::string first(100'000, 'a'), second(50'000, '\0');
    const auto write = [&](const std::string& bytes) {
        for (int i = 0; i < 5; ++i) Files::Write(file, bytes);
    };
    Files::Write(file, first);
    {
        const std::jthread one(write, first), other(write, second);
        for (int i = 0; i < 200; ++i) {
            const auto bytes = Files::Read(file);
            ASSERT_TRUE(bytes == first || bytes == second);
        }
    }
    EXPECT_THAT(Files::List(folder), ElementsAre(file));
}

TEST_F(StorageTest, AFailureThrowsAndLeavesNothingBehind) {
    const auto folder = SaveDirectory() / "files", kept = folder / "taken" / "kept.txt";
    Files::Write(kept, "old");
    EXPECT_THROW(Files::Write(folder / "taken", "new"), std::filesystem::filesystem_error);
    EXPECT_THROW(Files::Copy(folder / "missing", kept), std::filesystem::filesystem_error);
    EXPECT_THAT(Files::ListRecursive(folder), ElementsAre(kept));
    EXPECT_EQ(Files::Read(kept), "old");
    EXPECT_FALSE(Files::Read(folder));
}

TEST_F(StorageTest, PreferencesSurviveARestart) {
    Preferences::SetInt("count", -3);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("odd\tkey", "two\nlines %0A");
    Preferences::SetInt("gone", 1);
    Preferences::Delete("gone");
    Restart();
    EXPECT_EQ(Preferences::GetInt("count"), -3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("odd\tkey"), "two\nlines %0A");
    EXPECT_EQ(Preferences::GetString("count", "other type"), "other type");
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(StorageTest, PreferencesAreWrittenOnlyAfterAChangeAndAgainAfterAFailure) {
    const auto file = SaveDirectory() / "mine";
    Files::Write(file, "int\tcount\t1\nint\tcut");
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("count"));

    Files::Delete(file);
    Files::CreateFolder(file);
    Preferences::SetInt("count", 2);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
    Files::Delete(file);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(Files::Delete(file));

    Preferences::SetInt("count", 2);
    Preferences::Save();
    EXPECT_FALSE(Files::Exists(file));
}

}  // namespace
}  // namespace Engine
