/*
 * Translates between layer names and numbers, and reads layer masks from content. A layer's number
 * is its index in the list that LayerNames builds afresh on each call from the built-in names and
 * the settings.
 */
#include "Engine/Scene/Layers.h"

#include "Engine/Assets/Settings.h"
#include "Engine/Json/Json.h"

namespace Engine {
namespace {

std::vector<std::string> LayerNames() {
    std::vector<std::string> names = {"Default", "UI"};
    for (const std::string& name : Settings::Get<ApplicationSettings>().Layers) {
        // Two places are taken already, so the first 30 names from the settings fit and the rest
        // are dropped.
        if (names.size() < Layers::COUNT) names.push_back(name);
    }
    return names;
}

}  // namespace

std::optional<int> Layers::Find(std::string_view name) {
    const std::vector<std::string> names = LayerNames();
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? std::nullopt : std::optional(static_cast<int>(found - names.begin()));
}

std::string Layers::NameOf(int layer) {
    const std::vector<std::string> names = LayerNames();
    return layer >= 0 && layer < std::ssize(names) ? names[layer] : std::to_string(layer);
}

LayerMask LayerMask::FromJson(const Json& node) {
    if (node.IsNull()) return {};
    // An integer is the bits themselves, not a layer number: 5 means layers 0 and 2.
    if (node.IsInteger()) return {static_cast<uint32_t>(node.AsInt64())};
    if (node.IsArray()) {
        LayerMask mask;
        // Items are read recursively and joined: "Default" and "UI" give 1 | 2 = 3.
        for (const Json& item : node.Items()) mask = mask | FromJson(item);
        return mask;
    }
    const std::string name = node.AsString();
    if (name == "Everything") return Everything();
    if (const auto layer = Layers::Find(name)) return Of(*layer);
    throw JsonException("there is no layer '{}'", name);
}

Json LayerMask::ToJson() const {
    return Bits;
}

}  // namespace Engine
