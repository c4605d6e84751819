#pragma once

#include <array>
#include <span>
#include <string_view>

#include "Korrin/Data/GlobalData.h"

namespace Korrin {

/// A define that must be current, or with Invert must not be. In content, a plain name will do for the former.
class ScriptingDefineCondition {
public:
    REFLECTED_STRUCT(ScriptingDefineCondition);

    ScriptingDefineCondition() = default;
    ScriptingDefineCondition(std::string define, bool invert) : _Define(std::move(define)), _Invert(invert) {}

    const std::string& Define() const { return _Define; }
    bool Invert() const { return _Invert; }

    bool operator==(const ScriptingDefineCondition&) const = default;

private:
    std::string _Define;
    bool _Invert = false;
};

/// An asset whose stored define results the authoring tools work out again when the build's defines change.
class IRuntimeDefineRefreshable : public virtual Object {};

/// The defines that this build counts as current, such as "REMOVE_IAPS".
class GlobalRuntimeDefines final : public AGlobalDataObject<GlobalRuntimeDefines>, public IRuntimeDefineRefreshable {
    REFLECTED(GlobalRuntimeDefines);

public:
    /// None when the content has no such asset. It may be asked before the global data has loaded.
    static std::span<const std::string> CurrentDefines();
    static bool IsDefined(std::string_view define);

private:
    std::vector<std::string> _CurrentDefines;
};

namespace RuntimeDefineUtils {

/// What the compiler, the standard library and the build set by themselves, so that the authoring tools can tell them
/// from the game's own defines: platforms, processors and word size, the language and its library, assertions and
/// optimisation, sanitizers, position independence and the build's fixed switches.
inline constexpr std::array<std::string_view, 40> BUILT_IN_SYMBOLS{
    "__linux__",
    "__gnu_linux__",
    "__unix__",
    "__ANDROID__",
    "__APPLE__",
    "_WIN32",
    "_WIN64",
    "__EMSCRIPTEN__",
    "__FreeBSD__",
    "__x86_64__",
    "__aarch64__",
    "__arm__",
    "__i386__",
    "__LP64__",
    "_LP64",
    "__clang__",
    "__GNUC__",
    "_MSC_VER",
    "__cplusplus",
    "__STDC_HOSTED__",
    "__cpp_exceptions",
    "__cpp_rtti",
    "__cpp_impl_coroutine",
    "_GLIBCXX_RELEASE",
    "_LIBCPP_VERSION",
    "__GLIBC__",
    "_GNU_SOURCE",
    "_REENTRANT",
    "NDEBUG",
    "_DEBUG",
    "_GLIBCXX_ASSERTIONS",
    "__OPTIMIZE__",
    "__NO_INLINE__",
    "__SANITIZE_ADDRESS__",
    "__SANITIZE_THREAD__",
    "__PIE__",
    "__PIC__",
    "__ELF__",
    "GLM_ENABLE_EXPERIMENTAL",
    "GLM_FORCE_CTOR_INIT",
};

/// Whether the conditions switch their owner off. Blank defines are passed over.
bool ResolveState(std::span<const ScriptingDefineCondition> conditions, std::span<const std::string> currentDefines);

}  // namespace RuntimeDefineUtils

}  // namespace Korrin

template <>
struct std::hash<Korrin::ScriptingDefineCondition> {
    size_t operator()(const Korrin::ScriptingDefineCondition& condition) const {
        return std::hash<std::string>()(condition.Define()) * 31 + (condition.Invert() ? 1 : 0);
    }
};
