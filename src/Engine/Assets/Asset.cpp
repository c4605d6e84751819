/*
 * Describes Asset for reflection and labels it by key, else by name, else by type alone.
 */
#include "Engine/Assets/Asset.h"

#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Asset, Object) {}

std::string Asset::ToString() const {
    const std::string& label = _key.empty() ? _assetName : _key;
    return label.empty() ? TypeName() : fmt::format("{} ({})", label, TypeName());
}

}  // namespace Engine
