#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Support/EngineTest.h"

namespace Engine {
namespace {

using testing::IsEmpty;

/// The areas of the heap that have not asked for large pages, as the system lists them.
std::vector<std::string> HeapAreasNotAsking() {
    std::ifstream areas("/proc/self/smaps");
    std::vector<std::string> notAsking;
    std::string area;
    for (std::string line; std::getline(areas, line);) {
        if (line.starts_with("VmFlags:")) {
            if (area.ends_with("[heap]") && (line + " ").find(" hg ") == std::string::npos) notAsking.push_back(area);
        } else if (line.find(':') > line.find(' ')) {
            // An area's first line; its fields follow, each a name and a colon.
            area = line;
        }
    }
    return notAsking;
}

class LargePagesTest : public EngineTest {};

TEST_F(LargePagesTest, TheHeapAsksForLargePagesAlsoWhereItGrowsWhileRunning) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "The system has none";
    EXPECT_THAT(HeapAreasNotAsking(), IsEmpty());

    // More than the heap grows by at a step, in blocks that it gives from itself, mostly untouched.
    constexpr size_t BLOCK = 64 << 10;
    const void* before = sbrk(0);
    std::vector<std::unique_ptr<char[]>> blocks;
    for (size_t total = 0; total < (80 << 20); total += BLOCK) blocks.emplace_back(new char[BLOCK]);
    if (sbrk(0) == before) GTEST_SKIP() << "This allocator does not grow the heap";
    RunFrames();
    EXPECT_THAT(HeapAreasNotAsking(), IsEmpty());
}

}  // namespace
}  // namespace Engine
