// The heap in large pages. Thousands of objects and components lie across tens of megabytes, and each frame reads them
// all: in pages of 4 KB that is more than the processor's cache of page tables reaches, so the frame also waits for
// the tables. The system backs memory that asks for it with pages of 2 MB, as it is first touched.
//
// The allocator grows the heap in steps, and writes to each step at once. So each step is made large, and the frame in
// which the heap grew asks for the new part at its end, before most of it is touched; what was touched before is
// joined into large pages by the system later, as it finds time. Where the system gives none, asking does nothing.
//
// With a step of our choosing, the allocator keeps to 128 KB as the size from which a block gets a mapping of its own,
// where it would raise that size as such blocks are freed; the game allocates few of them.

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "Engine/Application/FrameStep.h"

namespace Engine {
namespace {

/// How far the heap grows beyond what it needs at each step. Only addresses are taken until they are touched.
constexpr int GROWTH = 64 << 20;

uintptr_t PageStart(uintptr_t address) {
    return address & ~(static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)) - 1);
}

uintptr_t Break() {
    return reinterpret_cast<uintptr_t>(sbrk(0));
}

uintptr_t HeapStart() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with("[heap]")) return std::stoull(line, nullptr, 16);
    }
    // One that has not begun begins at the break.
    return PageStart(Break());
}

/// Where the heap has been asked for up to, at the start of a page; 0 before the first time.
uintptr_t askedUpTo = 0;

void AskForGrowth() {
    const uintptr_t end = PageStart(Break());
    if (askedUpTo == 0) askedUpTo = HeapStart();
    if (end > askedUpTo) madvise(reinterpret_cast<void*>(askedUpTo), end - askedUpTo, MADV_HUGEPAGE);
    // A heap that has shrunk is asked again from its end when it grows back.
    askedUpTo = end;
}

void Start() {
    mallopt(M_TOP_PAD, GROWTH);
    AskForGrowth();
}

const FrameStep startingStep{Phase::Starting, 0, &Start};
const FrameStep frameEndStep{Phase::FrameEnd, 300, &AskForGrowth};

}  // namespace
}  // namespace Engine
