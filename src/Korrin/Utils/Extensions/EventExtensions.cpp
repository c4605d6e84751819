#include "Korrin/Utils/Extensions/EventExtensions.h"

#include "Engine/Assets/Asset.h"
#include "Engine/Scene/SceneObject.h"

namespace Korrin::inline Utils {
namespace {

/// What an author calls the object: a scene object's name, that of a component's object, an asset's key.
std::string NameOf(const Object& target) {
    if (const auto* object = dynamic_cast<const SceneObject*>(&target)) return object->Name();
    if (const auto* component = dynamic_cast<const Component*>(&target)) return component->Owner().Name();
    if (const auto* asset = dynamic_cast<const Asset*>(&target)) return asset->AssetName();
    return target.TypeName();
}

}  // namespace

std::string EventExtensions::GetSummary(const AuthoredEvent& event) {
    std::string summary;
    for (const AuthoredCall& call : event.Calls) {
        if (!summary.empty()) summary += ", ";
        const Object* target = call.Target.Get();
        summary += fmt::format(" {}: {}", target ? NameOf(*target) : "no target", call.Method);
    }
    return summary;
}

}  // namespace Korrin::inline Utils
