#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/Json.h"

namespace Engine {

/// The mistakes found in the content so far. Each is logged once, however many files build on the one that has it.
class ContentMistakes {
public:
    void Report(const SourceLocation& where, std::string_view what);
    const std::vector<std::string>& All() const { return _mistakes; }

private:
    std::vector<std::string> _mistakes;
};

/// A copy of a file's name that lives as long as the process, for a SourceLocation.
std::string_view InternFileName(const std::string& name);

}  // namespace Engine
