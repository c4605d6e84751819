/*
 * Adjusts season currency balances when a season starts and when it ends. At the start, the regen
 * module reads the pocket, works out a capped balance and writes it back. At the end,
 * ClearCurrencies takes a snapshot of the balances while resetting the pockets,
 * GenerateCompensationReward turns that snapshot into one reward, and ProcessCompensation claims
 * it and marks the save data. The snapshot matters because the pockets no longer tell what was
 * held once they are reset. Two flags guard this path: _cleared lives in the module object, while
 * WasCompensated belongs to the save data and is set here only after a successful claim.
 */
#include "Entities/Seasons/CurrencySeasonModules.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/CurrencyAmountField.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
inline namespace Seasonality {

REFLECT(CurrencyRegenOnSeasonStartModule, ASeasonModule) {
    type.JsonName("CurrencyRegenOnSeasonStartModule");
    FIELD(_CurrencyDefinition).Json("currency");
    FIELD(_MaxRegenAmount).Json("amount");
    FIELD(_Limit).Json("limit");
}

REFLECT(ResetCurrencyModuleData, ASeasonModuleSaveData) {
    type.JsonName("ResetCurrencyModuleData");
    FIELD(_WasCompensated).Json("wasCompensated");
}

// No fields are reflected: the code that pays a compensation fills a new context just before it
// opens the window.
REFLECT(SeasonCompensationWindowContext, Object) {}

REFLECT_STRUCT(ResetCurrencyOnSeasonEndModule::CurrencyResetRecord) {
    FIELD(_CurrencyDefinition).Json("currencyDef");
    FIELD(_ResetToAmount).Json("resetToAmount");
    FIELD(_CompensateOnReset).Json("compensateOnReset");
    FIELD(_CompensationPerUnit).Json("compensation");
}

REFLECT(ResetCurrencyOnSeasonEndModule, UniqueSeasonModule) {
    type.JsonName("ResetCurrencyOnSeasonEndModule");
    FIELD(_Currencies).Json("currencies");
    FIELD(_ClearManually);
    FIELD(_OpenCompensationWindow);
    FIELD(_CompensationWindow);
}

namespace {

// A missing manager or currency gives null, the same result as a missing pocket, so callers need
// only one check.
Ref<CurrencyPocket> IntPocket(ICurrencyManager* currencies, const Ref<CurrencyDefinitionInt>& currency) {
    if (!currencies || !currency) return nullptr;
    return Ref<CurrencyPocket>(currencies->GetCurrencyPocket(currency).Get());
}

// The balance is set before the display value is synced, so that the sync works from the new
// balance and not the old one.
void SetPocket(CurrencyPocket& pocket, int value) {
    pocket.Set(value, DirtyFlag::OnEndOfFrame);
    pocket.SyncDisplayValue(true);
}

}  // namespace

// Regeneration.

std::string CurrencyRegenOnSeasonStartModule::UniqueID() const {
    return "Regen_" + (_CurrencyDefinition ? _CurrencyDefinition->UniqueID() : std::string());
}

void CurrencyRegenOnSeasonStartModule::OnSeasonStarting() {
    if (!_CurrencyDefinition) {
        const SeasonInstance* season = ParentSeason();
        Debug::LogError("CurrencyDefinition is not set for CurrencyRegenOnSeasonStartModule.",
                        season ? season->Definition().Get() : nullptr);
        return;
    }
    const Ref<CurrencyPocket> pocket = IntPocket(AGame::Service<ICurrencyManager>().Get(), _CurrencyDefinition);
    if (!pocket) {
        Debug::LogErrorFormat("[CurrencyRegenOnSeasonStartModule] There is no pocket of {} to top up",
                              _CurrencyDefinition->UniqueID());
        return;
    }
    const int balance = pocket->Value();
    // A balance at or over the limit is left alone; without this check the cap below would pull it
    // down. With a limit of 100, a player holding 150 keeps 150.
    if (_Limit.IsToggled() && balance >= _Limit.Value()) return;
    // Without an amount, the limit itself is added and the cap trims the sum: a balance of 30 with
    // a limit of 100 gives 130, then 100. With an amount of 50 the same balance becomes 80.
    const int amount = _MaxRegenAmount.IsToggled() ? _MaxRegenAmount.Value() : _Limit.Value();
    int value = balance + amount;
    if (_Limit.IsToggled() && value > _Limit.Value()) value = _Limit.Value();
    SetPocket(*pocket, value);
}

void CurrencyRegenOnSeasonStartModule::PopulateDependencies(TypeSet& dependencies) const {
    ASeasonModule::PopulateDependencies(dependencies);
    dependencies.Add<ICurrencyManager>();
}

// Reset.

void ResetCurrencyModuleData::SetWasCompensated(bool value) {
    // Setting the value it already has returns here, so the save data is not marked dirty for
    // nothing.
    if (value == _WasCompensated) return;
    _WasCompensated = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// The ids follow the order of _Currencies, so reordering the records changes the module's id.
// Records without a currency are skipped; if none has one, the id is just "ResetCurrency_".
std::string ResetCurrencyOnSeasonEndModule::UniqueID() const {
    std::vector<std::string> currencies;
    for (const CurrencyResetRecord& record : _Currencies) {
        if (record.CurrencyDefinition()) currencies.push_back(record.CurrencyDefinition()->GetAnalyticsID().ToString());
    }
    return "ResetCurrency_" + Strings::Join(currencies, "_");
}

void ResetCurrencyOnSeasonEndModule::OnSeasonStateChanged(SeasonState newState) {
    // Modules that clear by hand are left out here and in the offline path;
    // TryClearSeasonCurrenciesAndCompensate pays for those.
    if (newState == SeasonState::Ended && !_ClearManually) ClearCurrencies(true);
}

void ResetCurrencyOnSeasonEndModule::OnOfflineSeasonEnd() {
    if (!_ClearManually) ClearCurrencies(true);
}

void ResetCurrencyOnSeasonEndModule::PopulateDependencies(TypeSet& dependencies) const {
    UniqueSeasonModule::PopulateDependencies(dependencies);
    dependencies.Add<ICurrencyManager, IGlobalRewardClaimer>();
}

// The flag is set before any work, so a call with compensate false uses up the one reset as well:
// a later call with true returns at once and pays nothing.
void ResetCurrencyOnSeasonEndModule::ClearCurrencies(bool compensate) {
    // At a start-up that finds the season over, both the state change and the offline end arrive.
    if (std::exchange(_cleared, true)) return;
    const std::vector<CurrencyAmount> before = ProcessCurrencyPockets(true);
    const ResetCurrencyModuleData* data = SaveData();
    if (compensate && data && !data->WasCompensated()) ProcessCompensation(before);
}

// Each balance is read just before its own pocket is written. Records without a currency or a
// pocket leave no entry, so positions in the result need not match positions in _Currencies.
std::vector<CurrencyAmount> ResetCurrencyOnSeasonEndModule::ProcessCurrencyPockets(bool resetPockets) const {
    std::vector<CurrencyAmount> balances;
    for (const CurrencyResetRecord& record : _Currencies) {
        const Ref<CurrencyPocket> pocket = IntPocket(CurrencyManager(), record.CurrencyDefinition());
        if (!pocket) continue;
        balances.push_back(CurrencyAmountInt(record.CurrencyDefinition(), pocket->Value()));
        if (resetPockets) SetPocket(*pocket, record.ResetToAmount());
    }
    return balances;
}

// Works from the balances passed in and not from the pockets, so it serves both after a reset and
// while the pockets are still untouched. For a balance of 3 and a bundle that rolls 10 of a
// currency plus one other item, the result holds 30 of the currency and three copies of the item.
Ref<IRewardInstance> ResetCurrencyOnSeasonEndModule::GenerateCompensationReward(
    const std::vector<CurrencyAmount>& currenciesBeforeReset) const {
    RewardList parts;
    for (const CurrencyResetRecord& record : _Currencies) {
        if (!record.CurrencyDefinition() || !record.CompensateOnReset()) continue;
        // Matched by currency and not by index, since the balances can have fewer entries than
        // there are records.
        const auto held = std::ranges::find_if(currenciesBeforeReset, [&](const CurrencyAmount& amount) {
            return amount.CurrencyDefinition().Get() == record.CurrencyDefinition().Get();
        });
        if (held == currenciesBeforeReset.end() || held->Value() <= 0) continue;
        const int balance = held->Value();
        const Ref<IRewardInstance> perUnit = record.CompensationPerUnit().TryGenerateReward(true, nullptr);
        if (!perUnit) continue;
        // One roll for the whole balance: its currencies grow by the balance, anything else comes once a unit.
        for (const Ref<IRewardInstance>& part :
             CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrenciesToList(perUnit)) {
            if (const auto* currency = Cast<ACurrencyRewardInstance>(part.Get())) {
                // The multiplied amount goes into a copy, which leaves the rolled part as it was.
                const Ref<IRewardInstance> copy = part->GetCopy(true);
                Cast<ACurrencyRewardInstance>(copy.Get())
                    ->SetCurrencyAmount(currency->GetCurrencyAmount().Multiply(static_cast<double>(balance)));
                parts.push_back(copy);
            } else if (!Cast<IEmptyRewardInstance>(part.Get())) {
                for (int i = 0; i < balance; ++i) parts.push_back(part->GetCopy(true));
            }
        }
    }
    // The flattening above saw one record's bundle at a time; this one runs over the parts of all
    // records together.
    RewardList flat =
        CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrenciesToList(New<MultiRewardInstance>(parts));
    if (flat.empty()) return New<EmptyRewardInstance>();
    return SingleOrMulti(std::move(flat));
}

void ResetCurrencyOnSeasonEndModule::ProcessCompensation(const std::vector<CurrencyAmount>& currenciesBeforeReset) {
    const Ref<IRewardInstance> reward = GenerateCompensationReward(currenciesBeforeReset);
    if (Cast<IEmptyRewardInstance>(reward.Get())) return;
    IGlobalRewardClaimer* claimer = GlobalRewardClaimer();
    if (!claimer) {
        Debug::LogError("[ResetCurrencyOnSeasonEndModule] No reward claimer to pay the compensation");
        return;
    }
    auto* multi = Cast<MultiRewardInstance>(reward.Get());
    // The window is used only for a MultiRewardInstance that has something in it. Any other reward
    // takes the ordinary claim at the end, even with _OpenCompensationWindow set.
    if (_OpenCompensationWindow && _CompensationWindow && multi && !multi->IsEmpty()) {
        const SilentClaim claim = claimer->TryClaimSilently(*reward, true);
        if (!claim) return;
        // Marked as soon as the claim succeeds and before the window is opened, so the payment is
        // recorded even when there is no window manager to show it.
        MarkAsCompensated();
        const auto context = New<SeasonCompensationWindowContext>();
        context->CurrenciesBeforeReset = currenciesBeforeReset;
        context->CompensationReward = reward;
        context->ClaimResultContext = claim.Context;
        context->ParentSeason = ParentSeason();
        if (const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>()) {
            windows->OpenWindowOnRoot(_CompensationWindow, context);
        }
        return;
    }
    // A claim that fails leaves the save data unmarked.
    if (claimer->TryClaim(*reward, New<OpenWindowClaimMetaData>(), true)) MarkAsCompensated();
}

ICurrencyManager* ResetCurrencyOnSeasonEndModule::CurrencyManager() const {
    if (!_currencyManager) _currencyManager = AGame::Service<ICurrencyManager>();
    return _currencyManager.Get();
}

IGlobalRewardClaimer* ResetCurrencyOnSeasonEndModule::GlobalRewardClaimer() const {
    if (!_globalRewardClaimer) _globalRewardClaimer = AGame::Service<IGlobalRewardClaimer>();
    return _globalRewardClaimer.Get();
}

void ResetCurrencyOnSeasonEndModule::MarkAsCompensated() {
    if (ResetCurrencyModuleData* data = SaveData(); data && !data->WasCompensated()) data->SetWasCompensated(true);
}

}  // namespace Seasonality
}  // namespace Entities
