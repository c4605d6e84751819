// What libFuzzer calls. The folder of the corpus, which is the last argument, is named after the target:
// `build/fuzz/fuzz -max_total_time=60 corpus/markup`.

#include <cstdint>
#include <cstdlib>

#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"
#include "fuzz/Targets.h"

namespace {

// Never destroyed: the fuzzer ends by calling exit(), when an engine could no longer shut down in order.
Fuzz::Target* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    const std::filesystem::path last = (*arguments)[*count - 1];
    const bool replay = std::filesystem::is_regular_file(last);
    Engine::Log::SetEcho(replay);
    target = Fuzz::Target::Create((replay ? last.parent_path() : last).filename().string()).release();
    if (!target) {
        fmt::print(stderr, "Usage: fuzz [OPTION...] FOLDER/{{save,content,markup,format}}[/CASE]\n");
        std::exit(2);
    }
    if (replay) return 0;
    int number = 0;
    for (const std::string& seed : target->Seeds()) Engine::Files::Write(last / fmt::format("seed-{}", ++number), seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    target->Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
