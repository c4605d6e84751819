#include "Engine/Core/BuildInfo.h"

#include <gtest/gtest.h>

namespace Engine {

// A cached object from another checkout would point at that checkout's content.
TEST(BuildInfo, NamesTheFolderThisProgramWasBuiltIn) {
    EXPECT_TRUE(std::filesystem::equivalent(BuildInfo::BuildDirectory(),
                                            std::filesystem::read_symlink("/proc/self/exe").parent_path()));
    EXPECT_TRUE(std::filesystem::exists(BuildInfo::SourceDirectory() / "CMakePresets.json"));
}

}  // namespace Engine
