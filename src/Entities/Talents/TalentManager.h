#pragma once

#include "Entities/Prelude.h"
#include "Entities/Talents/TalentDefinition.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Korrin {
class ALevelPricingDefinition;
class CurrencyPocket;
class GlobalNotificationHolder;
}  // namespace Korrin

namespace Entities {

class TalentsSaveDataVariable;

using TalentList = std::vector<Ref<TalentDefinition>>;

/// A talent has risen.
struct TalentUpgradeEvent {
    std::string TalentID;
    int Level = 0;
    TalentList AllTalents;
};

/// The talents. The player buys a level, and this chooses whose: first in a fixed order, then by a roll that favours
/// those that lag behind.
class TalentManager final : public ALoadableServiceManager<TalentManager>, public IModifierProvider {
    REFLECTED(TalentManager);

public:
    const TalentList& AllTalents() const { return _ActiveTalents; }
    TalentList GetTalents(const std::function<bool(TalentDefinition&)>& filter) const;
    TalentList GetTalentsWithMinLevel(int minLevel) const;
    const TalentRarityVisualConfig& GetTalentRarityVisualConfig() const { return *_TalentRarityVisualConfig; }

    bool AnyUpgradableTalents() const;
    bool CanUpgradeTalents() const { return AnyUpgradableTalents(); }
    bool IsNextTalentLevelAllowed() const { return true; }
    int TotalLevel() const;
    /// None without talents.
    std::optional<int> MinLevel() const;
    CurrencyAmount GetCurrentPrice() const;

    /// Null, with an error in the log, when none can rise.
    Ref<TalentDefinition> GetTalentForUpgrade() const;
    /// Takes no payment and raises no event.
    void UpgradeTalent(const Ref<TalentDefinition>& talent);
    /// Chooses a talent, raises it and announces that. It takes no payment either: the talents screen calls it once
    /// the price is paid.
    Ref<TalentDefinition> UpgradeTalents();
    /// The modifiers and the badge follow only with the next change of level.
    void ResetAllTalents();

    ModifierList GetCurrentModifiers() override;

    Signal<> TalentsChangedSignal;

private:
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnWake() override;
    Task<> LoadRoutine(ProgressCallback progress) override;
    void OnDestroy() override;

    void OnTalentLevelChanged();
    void OnCurrencyChanged(CurrencyPocket& pocket, CurrencyChange change);
    void UpdateBadge();

    Ref<TalentsSaveDataVariable> _SaveData;
    Ref<ALevelPricingDefinition> _PricingDefinition;  ///< By the number of the purchase.
    TalentList _ActiveTalents;
    TalentList _FixedInitialTalentOrder;
    Ref<GlobalNotificationHolder> _TalentAvailableNotification;
    Ref<TalentRarityVisualConfig> _TalentRarityVisualConfig;
};

/// The sum of their levels.
int TotalLevelOf(const TalentList& talents);

}  // namespace Entities
