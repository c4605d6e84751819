#pragma once

#include <unordered_set>

#include "Korrin/Loader/TemplateChildLoadableProvider.h"

namespace Korrin {

class ALoadItemDefinition;
class LoadGroupDefinition;

namespace LoaderUtils {

inline constexpr const char* DISABLE_PARALLEL_LOAD_PREFS_KEY = "GameLoader.DisableParallelLoad";

/// Whether this device loads the items one at a time.
bool DisableParallelLoad();
void SetDisableParallelLoad(bool disable);

/// Whole milliseconds since a reading of Time::RealtimeSinceStartup.
float MillisecondsSince(double startTime);

/// The groups' items, each after those that it depends on.
std::vector<Ref<ALoadItemDefinition>> SortLoadItems(const std::vector<Ref<LoadGroupDefinition>>& groups);

/// One visit of that sort: the item goes into `result` after what it depends on, unless it was visited already.
void TopologicalSortUtil(const Ref<ALoadItemDefinition>& item, std::unordered_set<const ALoadItemDefinition*>& visited,
                         std::vector<Ref<ALoadItemDefinition>>& result);

/// Logs each dependency that would hang a run of these groups, and has its owner ignore it.
void IgnoreImpossibleDependencies(const std::vector<Ref<LoadGroupDefinition>>& groups);

/// The object's own components, then those that its TemplateChildLoadableProvider names.
template <class T>
std::vector<T*> GetLoadableComponents(const SceneObject* object) {
    if (!object) return {};
    std::vector<T*> found = object->GetComponents<T>();
    if (const auto* provider = object->GetComponent<TemplateChildLoadableProvider>()) {
        for (T* component : provider->GetLoadableComponents<T>()) found.push_back(component);
    }
    return found;
}

}  // namespace LoaderUtils

}  // namespace Korrin
