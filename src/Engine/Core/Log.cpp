/*
 * Sends log entries to standard error and to listeners, counts errors, and captures the call
 * stacks that entries carry. Write builds the entry, with its trace, before it takes the mutex,
 * then echoes it and calls the listeners while holding it. A trace stores bare addresses at
 * capture; StackTrace::Text names them at its first call through DescribeCall, which asks the
 * dynamic linker first and then the program's own symbol table. The switches and the error count
 * are atomic, so they are read and set without the mutex.
 */
#include "Engine/Core/Log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine::Log {
namespace {

struct State {
    std::recursive_mutex Mutex;  ///< A listener may write to the log.
    // Points at the callbacks inside living Listener objects, which take themselves out when
    // destroyed.
    std::vector<const std::function<void(const LogEntry&)>*> Listeners;
    std::atomic<int> Errors = 0;
    std::atomic<bool> Echo = true;
    std::atomic<bool> EchoInformation = true;
    /// By LogType.
    std::array<std::atomic<bool>, 5> StackTraces{true, true, true, false, false};
};

/// The functions of the program itself, from its own symbol table: the dynamic linker knows only those that the
/// program exports, which are few.
class ProgramSymbols {
public:
    static const ProgramSymbols& Get() {
        static const ProgramSymbols symbols;
        return symbols;
    }

    /// The name of the function that holds the address, as the symbol table spells it, or null.
    const char* Find(uintptr_t address) const {
        if (address < _base) return nullptr;
        const uintptr_t offset = address - _base;
        // Finds the first function that starts beyond the offset; the one before it is the only
        // candidate. With starts 0x100 and 0x200, offset 0x180 finds 0x200 and steps back to
        // 0x100.
        auto after = std::upper_bound(_functions.begin(), _functions.end(), offset,
                                      [](uintptr_t value, const Function& function) { return value < function.Start; });
        if (after == _functions.begin()) return nullptr;
        const Function& function = *--after;
        // An address in the gap after a function belongs to none. A symbol of size 0 still matches
        // its own start.
        return offset < function.Start + std::max<uintptr_t>(function.Size, 1) ? function.Name : nullptr;
    }

private:
    struct Function {
        uintptr_t Start;
        uintptr_t Size;
        const char* Name;
    };

    ProgramSymbols() {
        // The program's own image is the first that the dynamic linker lists.
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* base) { return *static_cast<uintptr_t*>(base) = info->dlpi_addr, 1; },
            &_base);
        const int file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (file < 0) return;
        struct stat about{};
        if (fstat(file, &about) == 0 && about.st_size > static_cast<off_t>(sizeof(Elf64_Ehdr))) {
            void* image = mmap(nullptr, static_cast<size_t>(about.st_size), PROT_READ, MAP_PRIVATE, file, 0);
            if (image != MAP_FAILED) Read(static_cast<const char*>(image), static_cast<size_t>(about.st_size));
        }
        // The mapping outlives the descriptor.
        close(file);
        // Find does a binary search and needs this order.
        std::ranges::sort(_functions, {}, &Function::Start);
    }

    /// Keeps the image mapped for as long as the program runs, since the names point into it.
    void Read(const char* image, size_t size) {
        const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image);
        if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64) return;
        if (header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > size) return;
        const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image + header->e_shoff);
        for (int i = 0; i < header->e_shnum; ++i) {
            const Elf64_Shdr& table = sections[i];
            // A stripped program has no such section, so nothing is added and Find returns null.
            // The link is the index of the section that holds this table's names.
            if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum) continue;
            const Elf64_Shdr& names = sections[table.sh_link];
            if (table.sh_offset + table.sh_size > size || names.sh_offset + names.sh_size > size) return;
            const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image + table.sh_offset);
            for (size_t s = 0; s < table.sh_size / sizeof(Elf64_Sym); ++s) {
                const Elf64_Sym& symbol = symbols[s];
                // Skips variables and the like, and functions that the program only refers to,
                // whose value is 0.
                if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0) continue;
                if (symbol.st_name >= names.sh_size) continue;
                _functions.push_back({symbol.st_value, symbol.st_size, image + names.sh_offset + symbol.st_name});
            }
        }
    }

    // What loading added to the addresses in the file: a symbol's value plus this is its address
    // in memory.
    uintptr_t _base = 0;
    std::vector<Function> _functions;
};

// Returns the name unchanged when it is not a mangled C++ one, as with main. The demangler
// allocates its result with malloc, hence std::free.
std::string Demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                               &std::free);
    return status == 0 && readable ? readable.get() : name;
}

// Tries the exported name, then the program's own symbols, then the file and the offset in it,
// such as libfoo.so+0x1a2b, and last the bare address.
std::string DescribeCall(void* address) {
    Dl_info info{};
    const bool known = dladdr(address, &info) != 0;
    const char* name = known && info.dli_sname ? info.dli_sname : nullptr;
    if (!name) name = ProgramSymbols::Get().Find(reinterpret_cast<uintptr_t>(address));
    if (name) return Demangled(name);
    if (known && info.dli_fname) {
        return fmt::format("{}+{:#x}", info.dli_fname,
                           reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase));
    }
    return fmt::format("{}", address);
}

// Made at the first use, so that code which runs before main can already log.
State& TheLog() {
    static State state;
    return state;
}

std::string_view LabelOf(LogType type) {
    if (type == LogType::Log) return "info";
    return type == LogType::Warning ? "warning" : "error";
}

}  // namespace

void Write(LogType type, std::string_view message, const Object* context) {
    Write(type, LogOptions::None, message, context);
}

void Write(LogType type, LogOptions options, std::string_view message, const Object* context) {
    const bool traced = options != LogOptions::NoStacktrace && StackTraceLogType(type);
    // Leaves out this function, and the plain form when that was the way in.
    const LogEntry entry{type, std::string(message), context ? context->ToString() : "",
                         traced ? StackTrace::Capture(1) : StackTrace()};
    State& log = TheLog();
    if (entry.IsError()) ++log.Errors;

    const std::lock_guard lock(log.Mutex);
    if (log.Echo && (type != LogType::Log || log.EchoInformation)) {
        const std::string about = context ? fmt::format(" ({})", entry.Context) : "";
        std::fputs(fmt::format("{}: {}{}\n", LabelOf(type), message, about).c_str(), stderr);
    }
    // Goes by index because a callback may add a listener, and the growing vector would invalidate
    // iterators. The size is read afresh each time, so the new listener gets this entry too.
    for (size_t i = 0; i < log.Listeners.size(); ++i) (*log.Listeners[i])(entry);
}

void WriteException(const std::exception_ptr& exception, const Object* context) {
    Write(LogType::Exception, DescribeException(exception), context);
}

void SetStackTraceLogType(LogType type, bool capture) {
    TheLog().StackTraces.at(static_cast<size_t>(type)) = capture;
}

bool StackTraceLogType(LogType type) {
    return TheLog().StackTraces.at(static_cast<size_t>(type));
}

}  // namespace Engine::Log

namespace Engine {

struct StackTrace::Names {
    std::once_flag Made;
    std::string Text;
};

StackTrace StackTrace::Capture(int skip) {
    std::array<void*, 64> calls{};
    const int count = backtrace(calls.data(), static_cast<int>(calls.size()));
    StackTrace trace;
    // The 1 stands for Capture itself, which backtrace lists first: of 10 calls, a skip of 1 keeps
    // 8.
    const int first = 1 + std::max(skip, 0);
    if (count > first) trace._calls.assign(calls.begin() + first, calls.begin() + count);
    // An empty trace gets no names, which Text takes as its sign to return the empty string.
    if (!trace.empty()) trace._names = std::make_shared<Names>();
    return trace;
}

const std::string& StackTrace::Text() const {
    static const std::string none;
    if (!_names) return none;
    std::call_once(_names->Made, [this] {
        for (void* call : _calls) {
            // A return address lies just after its call, which may be the last instruction of its function.
            _names->Text.append(Log::DescribeCall(static_cast<char*>(call) - 1)).push_back('\n');
        }
    });
    return _names->Text;
}

}  // namespace Engine

namespace Engine::Log {

std::string CaptureStackTrace(int skip) {
    // One more call is skipped for this function. The text is copied out, as the trace it came
    // from ends here.
    return StackTrace::Capture(skip + 1).Text();
}

void Logger::Write(LogType type, std::string_view message, const Object* context) const {
    // The switch silences only what goes through this logger; Log::Write does not look at it.
    if (LogEnabled) Log::Write(type, message, context);
}

Logger& DefaultLogger() {
    static Logger logger;
    return logger;
}

int ErrorCount() {
    return TheLog().Errors;
}

void SetEcho(bool echo) {
    TheLog().Echo = echo;
}

void SetEchoInformation(bool echo) {
    TheLog().EchoInformation = echo;
}

Listener::Listener(std::function<void(const LogEntry&)> callback) : _callback(std::move(callback)) {
    const std::lock_guard lock(TheLog().Mutex);
    TheLog().Listeners.push_back(&_callback);
}

Listener::~Listener() {
    const std::lock_guard lock(TheLog().Mutex);
    // The address is what identifies a callback. Taking the mutex also waits until a Write on
    // another thread has finished calling it.
    std::erase(TheLog().Listeners, &_callback);
}

}  // namespace Engine::Log
