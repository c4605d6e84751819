#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

/// One reader of text that we do not control. It may refuse the text; it may not crash, hang or leak.
class Target {
public:
    static constexpr std::string_view NAMES[] = {"save", "content", "markup", "format"};

    /// Null for an unknown name. A target may run an engine, so have one at a time.
    static std::unique_ptr<Target> Create(std::string_view name);
    virtual ~Target() = default;

    /// Well-formed inputs to start from.
    virtual std::vector<std::string> Seeds() = 0;
    /// Throws when the reader breaks a promise.
    virtual void Run(std::string_view input) = 0;
};

}  // namespace Fuzz
