#pragma once

#include <vector>

#include "Entities/Base/BuildingModules.h"
#include "Entities/Base/Skins/ABuildingSkinModule.h"
#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Entities {

/// The skins of the base's buildings: it loads each skin module, one after another in list order, from one save.
class BuildingSkinManager final : public ALoadableServiceManager<BuildingSkinManager> {
    REFLECTED(BuildingSkinManager);

public:
    const std::vector<Weak<ABuildingSkinModule<>>>& SkinModules() const { return _SkinModules; }
    /// The first module of that type, in list order; null when none.
    template <class T>
    T* TryGetModule() const {
        for (const Weak<ABuildingSkinModule<>>& module : _SkinModules) {
            if (auto* typed = Cast<T>(module.Get())) return typed;
        }
        return nullptr;
    }
    /// The first module that dresses that building; null when none.
    ABuildingSkinModule<>* TryGetModuleWithBuilding(const BuildingDefinition& building) const;
    /// The first module that takes the skin; null when none.
    ABuildingSkinModule<>* TryGetModuleForSkin(const ABaseSkinDefinition& skin) const;

    /// Initialises the save, then loads the modules one after another in list order.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// What the modules need, besides what every loadable service needs.
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    void OnDestroy() override;

    std::vector<Weak<ABuildingSkinModule<>>> _SkinModules;
    Ref<BuildingSkinDataVariable> _BuildingSkinDataVariable;

    Ref<BuildingSkinSaveData> _saveData;
};

/// Met while some skin module that takes the skin has it unlocked.
class BuildingSkinOwnedRequirement final : public ABoolRequirement {
    REFLECTED(BuildingSkinOwnedRequirement);

public:
    bool GetValue() const override;
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    void Connect(Weak<BuildingSkinManager> skins);

    Ref<ABaseSkinDefinition> _SkinDefinition;
};

/// Lights its building's badge while one of the building's skins is owned and has never been worn.
class BuildingSkinNotificationModule final : public ABuildingModule, public INotificationProviderModule {
    REFLECTED(BuildingSkinNotificationModule);

public:
    std::string UniqueID() const override { return "BuildingSkinNotificationModule"; }
    void Initialize(BuildingDefinition& building) override;
    void Terminate() override;
    NotificationDisplayMode GetNotificationDisplayMode() const override { return NotificationDisplayMode::All; }
    bool IsNotificationEnabled() const override { return _isNotificationEnabled; }

private:
    void Connect(Weak<BuildingSkinManager> skins);
    void RefreshNotification();

    Weak<ABuildingSkinModule<>> _skinModule;
    bool _isNotificationEnabled = false;
};

}  // namespace Entities
