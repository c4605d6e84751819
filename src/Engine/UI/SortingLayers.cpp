/*
 * Turns a layer's name into a signed rank, counted from the default layer in the settings' list.
 */
#include "Engine/UI/SortingLayers.h"

#include <algorithm>

#include "Engine/Assets/Settings.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(SortingLayers, Object) {
    FIELD(_Names);
}

int SortingLayers::RankOf(std::string_view name) {
    if (name == DEFAULT) return 0;
    const std::vector<std::string>& names = Settings::Get<SortingLayers>()._Names;
    const auto layer = std::ranges::find(names, name);
    // Layers listed before the default one get negative ranks.
    return layer == names.end() ? 0 : static_cast<int>(layer - std::ranges::find(names, DEFAULT));
}

}  // namespace Engine
