/*
 * Registers the shared layer mask as an asset and turns layers into text for display, going
 * through the layer numbers in ascending order.
 */
#include "Korrin/Utils/GlobalLayerMask.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Utils {

REFLECT(GlobalLayerMask, Asset) {
    type.With(AssetMenu("Korrin/Global Layer Mask", "GlobalLayerMask"));
    FIELD(_LayerMask);
}

namespace LayerExtensions {

namespace {

/// The engine calls a layer without a name by its number.
std::string NameOrEmpty(int layer) {
    const std::string name = Layers::NameOf(layer);
    // A number standing in for a missing name is not found as a name, so the result is empty.
    return Layers::Find(name) ? name : "";
}

}  // namespace

std::vector<std::pair<std::string, int>> GetLayersForDisplay() {
    std::vector<std::pair<std::string, int>> choices;
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        const std::string name = NameOrEmpty(layer);
        // The number travels with the label because unnamed layers are left out, and a position in
        // the list is therefore not a layer number.
        if (!name.empty()) choices.emplace_back(fmt::format("{0}: {1}", layer, name), layer);
    }
    return choices;
}

std::string GetCommaSeparatedLayers(LayerMask mask) {
    std::string names;
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        // The comma comes before a name, and only once there is text. An empty mask gives an empty
        // text.
        if (mask.Contains(layer)) names += (names.empty() ? "" : ",") + NameOrEmpty(layer);
    }
    return names;
}

}  // namespace LayerExtensions

}  // namespace Korrin::inline Utils
