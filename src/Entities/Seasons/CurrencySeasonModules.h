#pragma once

#include "Entities/Seasons/SeasonModule.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"
#include "Korrin/Utils/ToggleableField.h"

namespace Korrin {
class ClaimResultContext;
class CurrencyDefinitionInt;
class CurrencyPocket;
class ICurrencyManager;
class IGlobalRewardClaimer;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {
inline namespace Seasonality {
inline namespace Modules {

/// Tops a currency up when its season starts: by the amount, capped at the limit, or without an amount up to the
/// limit.
class CurrencyRegenOnSeasonStartModule final : public ASeasonModule {
    REFLECTED(CurrencyRegenOnSeasonStartModule);

public:
    /// "Regen_" and the currency's id.
    std::string UniqueID() const override;
    void OnSeasonStarting() override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    Ref<CurrencyDefinitionInt> _CurrencyDefinition;
    ToggleableField<int> _MaxRegenAmount;
    ToggleableField<int> _Limit;
};

/// Whether a season's currency reset has been made good.
class ResetCurrencyModuleData final : public ASeasonModuleSaveData {
    REFLECTED(ResetCurrencyModuleData);

public:
    bool WasCompensated() const { return _WasCompensated; }
    void SetWasCompensated(bool value);

private:
    bool _WasCompensated = false;
};

/// What the compensation window shows: the balances taken, and what they paid.
class SeasonCompensationWindowContext final : public Object {
    REFLECTED(SeasonCompensationWindowContext);

public:
    std::vector<CurrencyAmount> CurrenciesBeforeReset;
    Ref<IRewardInstance> CompensationReward;
    Ref<ClaimResultContext> ClaimResultContext;
    Weak<SeasonInstance> ParentSeason;
};

/// Takes season currencies back when the season ends, and pays for what was held. The reset runs once for a season,
/// and a compensation that has been paid is never paid again.
class ResetCurrencyOnSeasonEndModule final : public UniqueSeasonModule {
    REFLECTED(ResetCurrencyOnSeasonEndModule);

public:
    struct CurrencyResetRecord {
        REFLECTED_STRUCT(CurrencyResetRecord);

        const Ref<CurrencyDefinitionInt>& CurrencyDefinition() const { return _CurrencyDefinition; }
        int ResetToAmount() const { return _ResetToAmount; }
        bool CompensateOnReset() const { return _CompensateOnReset; }
        /// Paid for every unit held.
        const InlineBundleGenerator& CompensationPerUnit() const { return _CompensationPerUnit; }

    private:
        Ref<CurrencyDefinitionInt> _CurrencyDefinition;
        int _ResetToAmount = 0;
        bool _CompensateOnReset = false;
        InlineBundleGenerator _CompensationPerUnit;
    };

    /// "ResetCurrency_" and the analytics ids of the currencies, joined by "_".
    std::string UniqueID() const override;
    void OnSeasonStateChanged(SeasonState newState) override;
    void OnOfflineSeasonEnd() override;
    void PopulateDependencies(TypeSet& dependencies) const override;

    bool ClearManually() const { return _ClearManually; }
    /// Null without a season.
    ResetCurrencyModuleData* SaveData() const { return GetOrCreateSaveData<ResetCurrencyModuleData>(); }
    /// The balances, untouched.
    std::vector<CurrencyAmount> GetCurrenciesBeforeReset() const { return ProcessCurrencyPockets(false); }
    /// One roll of each currency's bundle, its currencies multiplied by the balance held; the empty reward for none.
    Ref<IRewardInstance> GenerateCompensationReward(const std::vector<CurrencyAmount>& currenciesBeforeReset) const;
    void MarkAsCompensated();
    /// Resets the pockets, and compensates unless that has been done. At most once for this season.
    void ClearCurrencies(bool compensate);

private:
    std::vector<CurrencyAmount> ProcessCurrencyPockets(bool resetPockets) const;
    void ProcessCompensation(const std::vector<CurrencyAmount>& currenciesBeforeReset);
    /// Looked up on first use and kept.
    ICurrencyManager* CurrencyManager() const;
    IGlobalRewardClaimer* GlobalRewardClaimer() const;

    std::vector<CurrencyResetRecord> _Currencies;
    bool _ClearManually = false;
    bool _OpenCompensationWindow = false;
    Ref<WindowDefinition> _CompensationWindow;
    mutable Weak<ICurrencyManager> _currencyManager;
    mutable Weak<IGlobalRewardClaimer> _globalRewardClaimer;
    bool _cleared = false;
};

}  // namespace Modules
}  // namespace Seasonality
}  // namespace Entities
