#pragma once

#include <vector>

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class CurrencyPocket;
struct CurrencyChange;
class GlobalNotificationHolder;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class LoadoutSaveData;
class LoadoutSaveDataVariable;
class RedadCategoryDefinition;
struct RedadPlacedEvent;

/// Owns the player's towers between runs: which are equipped, and their upgrades.
class LoadoutManager final : public ALoadableServiceManager<LoadoutManager> {
    REFLECTED(LoadoutManager);

public:
    using Towers = std::vector<Ref<ARedadDefinition<>>>;

    static Towers AllTowers();
    static Towers UnlockedTowers();
    static std::vector<Ref<RedadCategoryDefinition>> AllRedadCategories();

    LoadoutSaveData& SaveData() const { return *_saveData; }
    const Ref<WindowDefinition>& RedadWindow() const { return _RedadWindow; }

    Towers AllEquippedTowers() const;
    Towers GetEquippedTowers(const RedadCategoryDefinition& category) const;
    /// Null for an empty slot, and for one that the category does not have.
    Ref<ARedadDefinition<>> GetRedadInCategory(const RedadCategoryDefinition& category, int index) const;
    void SetRedadEquipped(int index, ARedadDefinition<>& redad);

    /// Does nothing unless the player can pay.
    void UpgradeRedad(ARedadDefinition<>& redad);
    void OnRedadMaterialsChanged(ARedadDefinition<>& redad);

    Signal<> StateChangedSignal;

protected:
    void OnDestroy() override;

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void UpdateRedadUpgradeAvailableNotification();
    void FillEmptyEquipSlots();
    bool FillEmptyEquipSlotsOf(RedadCategoryDefinition& category);
    void OnRedadPlaced(const RedadPlacedEvent& event);
    void OnUpgradeCurrencyChanged(CurrencyPocket& pocket, CurrencyChange change);

    Ref<LoadoutSaveDataVariable> _SaveDataVariable;
    Ref<WindowDefinition> _RedadWindow;
    std::vector<Ref<ABaseCurrencyDefinition>> _UpgradeCurrencies;  ///< A change of these refreshes the badge.
    Ref<GlobalNotificationHolder> _RedadUpgradeAvailableNotification;

    Ref<LoadoutSaveData> _saveData;
    bool _loaded = false;
};

}  // namespace Entities
