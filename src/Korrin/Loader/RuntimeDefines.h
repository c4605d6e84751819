#pragma once

#include <span>

#include "Korrin/Data/GlobalData.h"

namespace Korrin {

/// A define that must be current, or with Invert must not be. In content, a plain name will do for the former.
struct ScriptingDefineCondition {
    REFLECTED_STRUCT(ScriptingDefineCondition);

    std::string Define;
    bool Invert = false;

    bool operator==(const ScriptingDefineCondition&) const = default;
};

/// The defines that this build counts as current, such as "REMOVE_IAPS".
class GlobalRuntimeDefines final : public AGlobalDataObject<GlobalRuntimeDefines> {
    REFLECTED(GlobalRuntimeDefines);

public:
    /// None when the content has no such asset. It may be asked before the global data has loaded.
    static std::span<const std::string> CurrentDefines();
    static bool IsDefined(std::string_view define);

private:
    std::vector<std::string> _CurrentDefines;
};

namespace RuntimeDefineUtils {

/// Whether the conditions switch their owner off. Blank defines are passed over.
bool ResolveState(std::span<const ScriptingDefineCondition> conditions, std::span<const std::string> currentDefines);

}  // namespace RuntimeDefineUtils

}  // namespace Korrin
