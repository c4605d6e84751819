#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmountField.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Korrin {
class IClaimMetaData;
class IRewardGeneratorContextProvider;
}  // namespace Korrin

namespace Entities {
inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace BattlePass {

/// One track of battle passes: the free one, a premium one. A higher index is a better track.
class BattlePassTrackDefinition final : public SavedDefinition {
    REFLECTED(BattlePassTrackDefinition);

public:
    int Index() const { return _Index; }
    const LocalizedString& Name() const { return _NameLocalized; }
    /// How views show the track: its name, its colour.
    const VisualPresetDefinedBundle& Visual() const { return _Visual; }
    /// Its unique id.
    std::string ToString() const override { return UniqueID(); }
    /// By rank: 0 for the same track, 1 against none.
    int CompareTo(const BattlePassTrackDefinition* other) const;

private:
    /// Older tracks kept their colours and pictures apart; they move into the look once loaded.
    void MigrateLegacyPresets();

    int _Index = 0;
    LocalizedString _NameLocalized;
    VisualPresetDefinedBundle _Visual;
    Ref<ColorVisualPreset> _Colors;
    Ref<SpriteVisualPreset> _Sprites;
};

class BattlePassTrackDefinitionTranslator final
    : public ADefinitionsTranslator<BattlePassTrackDefinition, BattlePassTrackDefinitionTranslator> {
    REFLECTED(BattlePassTrackDefinitionTranslator);
};

/// Announces battle-pass points that the game has earned. Every pass works on copies of its template's sources, which
/// watch the game between Initialize and Terminate.
class ABattlePassPointsListener : public virtual Object {
    REFLECTED(ABattlePassPointsListener);

public:
    /// Once each; none is ignored.
    void AddListener(const Action<int>& listener) {
        if (listener) _listeners.AddUnique(listener);
    }
    void RemoveListener(const Action<int>& listener) {
        if (listener) _listeners.Remove(listener);
    }
    void Dispatch(int points) const { _listeners(points); }

    virtual void Initialize() {}
    virtual void Terminate() {}
    virtual void PopulateDependencies(TypeSet& dependencies) const {}
    /// A fresh copy with the same settings, listening to nobody.
    virtual Ref<ABattlePassPointsListener> GetCopy() const = 0;

private:
    ListenerList<int> _listeners;
};

/// The shape of a battle pass: its tiers, the bonus bank after them, the price of a skip and where points come from.
/// Tiers count from 0, which needs no points; entry t of the list leads from tier t to t + 1. After the last track tier
/// each block of bank points is one bank tier.
class BattlePassSeasonTemplate final : public SavedDefinition {
    REFLECTED(BattlePassSeasonTemplate);

public:
    /// The list's length + 1.
    int TotalTrackTiers() const { return static_cast<int>(_RequiredTrackTierPoints.size()) + 1; }
    int TotalTiers() const { return TotalTrackTiers() + BonusBankTierCount(); }
    int BonusBankTierCount() const { return _UseBonusBank ? std::max(_BonusBankTiers, 0) : 0; }
    int BonusBankRequiredTierPoints() const { return _UseBonusBank ? _BonusBankRequiredTierPoints : 0; }
    int TotalTrackRequiredPoints() const;
    int TotalRequiredPoints() const {
        return TotalTrackRequiredPoints() + BonusBankTierCount() * BonusBankRequiredTierPoints();
    }
    const std::vector<int>& RequiredTrackTierPoints() const { return _RequiredTrackTierPoints; }
    /// Entry t: the points of tier t, from 0.
    const std::vector<int>& CumulativeRequiredTrackTierPoints() const;
    const Ref<IClaimMetaData>& ClaimMetaData() const { return _ClaimMetaData; }
    /// Gives the context in which the tiers' rewards are generated; null for none.
    const Ref<IRewardGeneratorContextProvider>& RewardGeneratorContextProvider() const {
        return _RewardGeneratorContextProvider;
    }
    bool AreTiersSkippable() const { return static_cast<bool>(_SkipTierCost); }

    int CalculateTier(int points) const;
    /// From tier t to t + 1; -1 beyond the top.
    int GetRequiredTierPoints(int tier) const;
    int GetCumulativeRequiredPoints(int tier) const;
    /// The price of one point times the points of the tier, then rounded for a whole currency; no amount when skips
    /// have no price.
    CurrencyAmount GetTierSkipCost(int tier) const;
    std::vector<Ref<ABattlePassPointsListener>> GetPointsListeners() const;
    void PopulateDependencies(TypeSet& dependencies) const;

private:
    std::vector<Ref<ABattlePassPointsListener>> _PointsListeners;
    CurrencyAmountField _SkipTierCost;  ///< Of one point.
    std::vector<int> _RequiredTrackTierPoints;
    bool _UseBonusBank = true;
    int _BonusBankTiers = 0;
    int _BonusBankRequiredTierPoints = 0;
    Ref<IRewardGeneratorContextProvider> _RewardGeneratorContextProvider;
    Ref<IClaimMetaData> _ClaimMetaData;
    mutable std::optional<std::vector<int>> _cumulativeRequiredTrackTierPoints;
};

class BattlePassSeasonTemplateTranslator final
    : public ADefinitionsTranslator<BattlePassSeasonTemplate, BattlePassSeasonTemplateTranslator> {
    REFLECTED(BattlePassSeasonTemplateTranslator);
};

}  // namespace BattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality
}  // namespace Entities
