#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr size_t LINE = 64;
constexpr size_t LARGE_PAGE = 2 << 20;

/// Memory on large pages where the system gives them, so that a walk measures the caches and not the page tables: it
/// starts on a large page's edge, and asks for them before anything touches it.
class LargePageBlock {
public:
    explicit LargePageBlock(size_t bytes) : _mapped(bytes + LARGE_PAGE) {
        _mapping = mmap(nullptr, _mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (_mapping == MAP_FAILED) throw std::bad_alloc();
        const auto start = (reinterpret_cast<uintptr_t>(_mapping) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
        _start = reinterpret_cast<char*>(start);
        madvise(_start, bytes, MADV_HUGEPAGE);
    }
    ~LargePageBlock() { munmap(_mapping, _mapped); }
    LargePageBlock(const LargePageBlock&) = delete;
    LargePageBlock& operator=(const LargePageBlock&) = delete;

    char* Start() const { return _start; }

private:
    size_t _mapped;
    void* _mapping;
    char* _start;
};

/// One dependent load after another, over lines in an order that no fetcher can guess, in a block of `state.range()`
/// KB: what a load costs that the caches of the core that runs it keep or lose. Where the time jumps is how much of the
/// last level this core gets, which on a shared host is less than the processor has: a crowd whose frame reads more
/// than that waits on memory in every walk.
void MemoryLatency(benchmark::State& state) {
    const size_t lines = static_cast<size_t>(state.range()) * 1024 / LINE;
    const LargePageBlock block(lines * LINE);
    char* const base = block.Start();

    std::vector<size_t> order(lines);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    for (size_t i = 0; i < lines; ++i) {
        *reinterpret_cast<char**>(base + order[i] * LINE) = base + order[(i + 1) % lines] * LINE;
    }

    constexpr int64_t LOADS = 1 << 20;
    char* at = base + order[0] * LINE;
    for (size_t i = 0; i < 2 * lines; ++i) at = *reinterpret_cast<char**>(at);
    for (auto _ : state) {
        for (int64_t i = 0; i < LOADS; ++i) at = *reinterpret_cast<char**>(at);
        benchmark::DoNotOptimize(at);
    }
    state.counters["ns_per_load"] = benchmark::Counter(static_cast<double>(state.iterations() * LOADS),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(MemoryLatency)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* benchmark) {
    for (const int64_t kb : {256, 512, 1024, 2048, 3072, 4096, 6144, 8192, 12288, 16384, 32768}) benchmark->Arg(kb);
});

}  // namespace
