#include "Engine/Core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string ShortenTypeName(std::string_view fullName) {
    constexpr std::string_view ANONYMOUS = "(anonymous namespace)::";
    std::string name;
    size_t wordStart = 0;
    while (!fullName.empty()) {
        if (fullName.starts_with(ANONYMOUS)) {
            fullName.remove_prefix(ANONYMOUS.size());
        } else if (fullName.starts_with("::")) {
            name.resize(wordStart);
            fullName.remove_prefix(2);
        } else {
            name += fullName.front();
            if (std::string_view("<>, (").find(name.back()) != std::string_view::npos) wordStart = name.size();
            fullName.remove_prefix(1);
        }
    }
    // Arguments left to their default of void are not written where the program names the type: AQuest<> is
    // "AQuest" (whether the compiler spells it "AQuest<>" or "AQuest<void>"), AQuest<int, void> is "AQuest<int>".
    for (size_t at; (at = name.find(", void>")) != std::string::npos;) name.erase(at, 6);
    for (const std::string_view empty : {"<void>", "<>"}) {
        for (size_t at; (at = name.find(empty)) != std::string::npos;) name.erase(at, empty.size());
    }
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> spelt(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                            &std::free);
    return ShortenTypeName(spelt ? spelt.get() : type.name());
}

const std::type_info* CurrentExceptionType() {
    return abi::__cxa_current_exception_type();
}

}  // namespace Engine
