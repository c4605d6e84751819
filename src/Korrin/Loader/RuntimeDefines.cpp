/*
 * Answers which defines are current and whether a set of conditions switches its owner off. The
 * defines come from one global asset, found through the loaded global data or, before that, by
 * searching the assets.
 */
#include "Korrin/Loader/RuntimeDefines.h"

#include <algorithm>

#include "Engine/Assets/Assets.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(ScriptingDefineCondition) {
    type.Shorthand("Define");
    FIELD(_Define).Alias("Define");
    FIELD(_Invert).Alias("Invert");
}

REFLECT(GlobalRuntimeDefines, EnhancedDataAsset) {
    FIELD(_CurrentDefines);
}

// The span views the asset's own list and copies nothing, so it must not outlive the asset. Before
// the global data has loaded, the last asset found counts.
std::span<const std::string> GlobalRuntimeDefines::CurrentDefines() {
    Weak<GlobalRuntimeDefines> defines;
    if (GlobalData::IsRuntimeLoaded()) {
        defines = Instance();
    } else if (const auto authored = Assets::LoadAll<GlobalRuntimeDefines>(); !authored.empty()) {
        defines = authored.back();
    }
    return defines ? defines->_CurrentDefines : std::span<const std::string>();
}

bool GlobalRuntimeDefines::IsDefined(std::string_view define) {
    return std::ranges::count(CurrentDefines(), define) > 0;
}

bool RuntimeDefineUtils::ResolveState(std::span<const ScriptingDefineCondition> conditions,
                                      std::span<const std::string> currentDefines) {
    return std::ranges::any_of(conditions, [&](const ScriptingDefineCondition& condition) {
        const bool found = std::ranges::count(currentDefines, condition.Define()) > 0;
        // True means the condition is broken, and one broken condition is enough. Without Invert,
        // a missing define gives false == false, so the owner goes off; with Invert, a present one
        // gives true == true. No conditions leave it on.
        return !Strings::IsBlank(condition.Define()) && found == condition.Invert();
    });
}

}  // namespace Korrin
