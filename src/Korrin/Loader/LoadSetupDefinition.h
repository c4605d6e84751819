#pragma once

#include "Korrin/Loader/LoadGroupDefinition.h"
#include "Korrin/Loader/RuntimeDefines.h"

namespace Korrin {

/// Everything that start-up loads, and what it shows afterwards.
class LoadSetupDefinition final : public AUniqueDefinition, public IRuntimeDefineRefreshable {
    REFLECTED(LoadSetupDefinition);

public:
    bool ApplicationRunInBackground() const { return _ApplicationRunInBackground; }
    bool UnloadSceneOnComplete() const { return _UnloadSceneOnComplete; }
    const Ref<ILoadFinalizer>& Finalizer() const { return _Finalizer; }
    const std::vector<Ref<LoadGroupDefinition>>& Groups() const { return _Groups; }

    std::vector<Ref<LoadGroupDefinition>> GetAvailableLoadGroups() const;
    std::vector<Ref<ALoadItemDefinition>> GetValidLoadItems() const;
    std::vector<Ref<ALoadItemDefinition>> GetValidLoadItemsSorted() const;

    /// Begins a run. A dependency that could never finish is logged, and is not waited for.
    void Initialize();
    Task<> Load();
    void Terminate();

private:
    bool _ApplicationRunInBackground = true;
    bool _UnloadSceneOnComplete = true;
    Ref<ILoadFinalizer> _Finalizer;
    std::vector<Ref<LoadGroupDefinition>> _Groups;
};

}  // namespace Korrin
