/*
 * Collects mistakes as finished lines, dropping exact repeats before they are logged, and keeps
 * one lasting copy of each file name.
 */
#include "Engine/Assets/ContentMistakes.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "Engine/Core/Log.h"

namespace Engine {

void ContentMistakes::Report(const SourceLocation& where, std::string_view what) {
    const std::string line = fmt::format("{}:{}: {}", where.File, where.Line, what);
    if (std::ranges::find(_mistakes, line) != _mistakes.end()) return;
    _mistakes.push_back(line);
    Log::Write(LogType::Error, line);
}

std::string_view InternFileName(const std::string& name) {
    // The content is also read on a thread of its own.
    static std::mutex mutex;
    static std::set<std::string> names;
    const std::lock_guard lock(mutex);
    // A set never moves its elements, so the view stays valid as more names are added.
    return *names.insert(name).first;
}

}  // namespace Engine
