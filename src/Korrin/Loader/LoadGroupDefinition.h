#pragma once

#include "Korrin/Loader/ALoadItemDefinition.h"
#include "Korrin/Loader/RuntimeDefines.h"

namespace Korrin {

/// Load items that start together, once the groups that this one depends on have finished.
class LoadGroupDefinition final : public ALoadStep {
    REFLECTED(LoadGroupDefinition);

public:
    const std::vector<Ref<ALoadItemDefinition>>& LoadItems() const { return _LoadItems; }
    const std::vector<Weak<LoadGroupDefinition>>& Dependencies() const { return _Dependencies; }
    bool IsAvailable() const { return !_Disabled && !_IsCurrentlyDisabledByDefines; }
    /// The valid items; the others are logged.
    std::vector<Ref<ALoadItemDefinition>> GetLoadItems() const;
    /// The list without its holes.
    std::vector<Ref<ALoadItemDefinition>> GetPresentItems() const;

    void Initialize() override;
    void Terminate() override;
    Task<> Load();
    void PrepareSorting();

protected:
    void OnWake() override;

private:
    std::vector<ScriptingDefineCondition> _RequiredDefines;
    std::vector<Ref<ALoadItemDefinition>> _LoadItems;
    std::string _Folder;  ///< Every load item in this folder of the content belongs to the group too.
    std::vector<Weak<LoadGroupDefinition>> _Dependencies;
    bool _Disabled = false;
    /// The stored answer of the required defines. Content has no separate tool to refresh it, so a group that names
    /// required defines works it out again when it is read.
    bool _IsCurrentlyDisabledByDefines = false;
};

}  // namespace Korrin
