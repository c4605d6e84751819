#pragma once

#include <vector>

#include "Entities/Base/Skins/ABuildingSkinModule.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Korrin::inline Modifiers {
class ModifierManager;
}  // namespace Korrin::inline Modifiers

namespace Entities {

class LevelManager;
class MapBuildingManager;
class UpgradingModule;

using WallSkinModuleBase = ABuildingSkinModule<WallSkinDefinition, WallSkinSaveData>;

/// The wall's skins and their talents. The worn skin gives the base's maximum health by the wall's level and the
/// modifiers of its unlocked talents; its behaviour talents run in every battle between the level's loaded and unloaded
/// signals.
class WallSkinModule final : public WallSkinModuleBase, public IDependencyOwner, public IModifierProvider {
    REFLECTED(WallSkinModule);

public:
    static constexpr const char* UNIQUE_ID = "SkinWithTalents";

    std::string UniqueID() const override { return UNIQUE_ID; }
    TypeSet GetDependencies() const override;
    /// Evaluated afresh: the active talents' modifiers, then the skin's maximum health.
    ModifierList GetCurrentModifiers() override;

    /// The wall's level; 0 when the wall has no upgrading module.
    int BuildingLevel() const;
    /// The worn skin's talents that the wall's level has reached, in list order.
    std::vector<Ref<ASkinTalentDefinition>> GetActiveTalents() const;
    int GetTalentLevel(const ASkinTalentDefinition& talent) const;
    int GetTalentMaxLevel(const ASkinTalentDefinition&) const { return static_cast<int>(_UpgradeCost.size()) + 1; }
    bool IsMaxLevel(const ASkinTalentDefinition& talent) const {
        return GetTalentLevel(talent) >= GetTalentMaxLevel(talent);
    }
    /// The price of the talent's next level; none at the maximum.
    std::optional<CurrencyAmount> TryGetUpgradeCost(const ASkinTalentDefinition& talent) const;
    /// Pays and raises the talent's level. Whether the talent is worn or unlocked is for the views to judge.
    bool TryUpgradeTalent(const ASkinTalentDefinition& talent);

    /// The behaviours of the worn skin's active behaviour talents.
    const std::vector<Ref<IModBehaviourInstance>>& ActiveModBehaviours() const { return _activeModBehaviours; }

    /// Follows the battles and the wall's level, registers with the modifier service and applies the worn skin.
    Task<> LoadRoutine() override;
    void OnSkinChanged() override { UpdateSelectedSkin(); }

private:
    void OnDestroy() override;

    /// Talents, modifiers and maximum health use level 1 for a wall without an upgrading module.
    int EffectiveBuildingLevel() const;
    void UpdateSelectedSkin();
    void OnWallLevelChanged();
    void ConnectLevel(Weak<LevelManager> level);
    void ConnectModifiers(Weak<ModifierManager> modifiers);
    void OnLevelLoaded();
    void OnLevelUnloaded();
    void AddBehaviours();
    void RemoveBehaviours();

    std::vector<CurrencyAmount> _UpgradeCost;  ///< Entry i raises a talent from level i + 1 to i + 2.

    std::vector<Ref<IModBehaviourInstance>> _activeModBehaviours;
    Weak<UpgradingModule> _upgradingModule;
    Weak<LevelManager> _level;
    Weak<ModifierManager> _modifiers;
    bool _isLevelLoaded = false;
};

}  // namespace Entities
