/*
 * Draws a set of deals from the configured tracks, keeps it in the save and replaces it when the
 * cycle timer expires or the player uses a refresh. Every draw goes through RefreshOffers(), which
 * stores the deals, marks them unseen, updates the notification and then tells listeners. The
 * saved refresh count decides what the next refresh costs: adverts come first, then the configured
 * prices in order, and the end of a cycle sets it back to zero. Missing save data is tolerated
 * almost everywhere, but _Config is used unchecked and must be set.
 */
#include "Entities/Shop/DailyShop.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/UniversalOffers/OfferRollTable.h"

namespace Entities {

REFLECT_STRUCT(DailyDealsOfferTrack) {
    FIELD(_OfferRollTable).Json("OfferRollTable");
    FIELD(_SwapCondition).Json("SwapCondition");
    FIELD(_ConditionalTrack).Json("ConditionalTrack");
}

namespace {
// A cycle shorter than a minute would draw the deals again every frame (each draw a new set of offers to save), and
// one past a year runs beyond what a player waits for.
constexpr double SHORTEST_CYCLE_SECONDS = 60;
// The product is 31,622,400, which still fits in an int before it becomes a double.
constexpr double LONGEST_CYCLE_SECONDS = 366 * 24 * 60 * 60;
}  // namespace

REFLECT(DailyShopConfig, Asset) {
    FIELD(_RefreshTime).Json("DailyDealsRefreshTime").Min(SHORTEST_CYCLE_SECONDS).Max(LONGEST_CYCLE_SECONDS);
    FIELD(_Tracks).Json("DailyDealsTracks");
    FIELD(_RefreshForAdvertCount);
    FIELD(_RefreshForVirtualCurrencyPrices);
}

REFLECT(DailyShopData, APersistentVariableSaveObjectDirty) {
    FIELD(_currentOffers).Json("CurrentOffers");
    FIELD(_hasSeenNewOffers).Json("HasSeenNewOffers");
    FIELD(_refreshCount).Json("RefreshCount");
}

REFLECT(DailyShopVariable, ABasePersistentVariable) {}

REFLECT(DailyShopManager, ALoadableServiceManager<>) {
    FIELD(_Config).Required();
    FIELD(_NewOffersNotificationHolder);
    FIELD(_SaveData).Required();
}

// The condition is evaluated on each call, so a track can change tables from one draw to the next
// while deals already drawn stay as they are. The chosen table may be null, which RefreshOffers()
// handles by skipping the track.
const Ref<OfferRollTableDefinition>& DailyDealsOfferTrack::GetTrack() const {
    return HasSwapCondition() && _SwapCondition->Evaluate() ? _ConditionalTrack : _OfferRollTable;
}

void DailyShopData::SetCurrentOffers(std::vector<Ref<Economy::GameOfferInstance>> offers) {
    _currentOffers = std::move(offers);
    // The setters mark the save themselves. Code that changes the data without them has to do so
    // too, as OnOfferPurchased() does.
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void DailyShopData::SetHasSeenNewOffers(bool seen) {
    _hasSeenNewOffers = seen;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void DailyShopData::SetRefreshCount(int count) {
    _refreshCount = count;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void DailyShopManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // LoadRoutine() uses both services, so they are declared as dependencies.
    dependencies.Add<ITimerManager, OfferManager>();
}

DailyShopData* DailyShopManager::Data() const {
    return _SaveData ? &_SaveData->Data() : nullptr;
}

Task<> DailyShopManager::LoadRoutine(ProgressCallback) {
    _expirationTimer = New<TimerHandler>(EXPIRATION_TIMER_ID);
    _expirationTimer->Enable();
    // Added after Enable(), so a state change signalled while enabling does not reach
    // OnTimerState(). The check below finds a cycle that ended between sessions instead.
    _expirationTimer->SignalOnTimerStateChange.AddListener(this, &DailyShopManager::OnTimerState);
    // Has to come before the test for an empty list. If all three saved deals are gone, new ones
    // are drawn at once; if only one is gone, the other two stay until the next refresh.
    DropUnresolvedOffers();
    DailyShopData* data = Data();
    // Without a cycle the timer never runs: the deals that there are stay, as they would until a cycle ends.
    const bool cycleEnded = HasCycle() ? !_expirationTimer->IsRunning() : false;
    if (cycleEnded || !data || data->CurrentOffers().empty()) {
        ResetRefreshCount();
        RefreshOffers(true);
    }
    if (const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>()) {
        offers->OfferPurchased.AddListener(this, &DailyShopManager::OnOfferPurchased);
    } else {
        Log::Error("[DailyShopManager] OfferManager not found!");
    }
    RefreshNewOffersNotification();
    return {};
}

void DailyShopManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    if (const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>())
        offers->OfferPurchased.RemoveListener(this, &DailyShopManager::OnOfferPurchased);
    if (_expirationTimer) {
        // Removed before Dispose(), so that no state change from the dying timer can draw new
        // deals.
        _expirationTimer->SignalOnTimerStateChange.RemoveListener(this, &DailyShopManager::OnTimerState);
        _expirationTimer->Dispose();
    }
}

void DailyShopManager::DropUnresolvedOffers() {
    DailyShopData* data = Data();
    if (!data) return;
    // Works on a copy, so the save is written and marked only if something was dropped.
    std::vector<Ref<Economy::GameOfferInstance>> offers = data->CurrentOffers();
    const size_t dropped = std::erase_if(
        offers, [](const Ref<Economy::GameOfferInstance>& offer) { return !offer || !offer->BaseOfferDefinition(); });
    if (dropped == 0) return;
    Log::Warning("[DailyShopManager] {} saved offers no longer exist and are dropped", dropped);
    data->SetCurrentOffers(std::move(offers));
}

std::vector<Ref<Economy::GameOfferInstance>> DailyShopManager::CurrentOffers() const {
    DailyShopData* data = Data();
    return data ? data->CurrentOffers() : std::vector<Ref<Economy::GameOfferInstance>>{};
}

void DailyShopManager::SetCurrentOffers(std::vector<Ref<Economy::GameOfferInstance>> offers) {
    if (DailyShopData* data = Data()) data->SetCurrentOffers(std::move(offers));
}

int DailyShopManager::MaxRefreshAvailable() const {
    // Each price in the list stands for one refresh: 2 adverts and 3 prices allow 5 refreshes in a
    // cycle.
    return static_cast<int>(_Config->_RefreshForVirtualCurrencyPrices.size()) + _Config->_RefreshForAdvertCount;
}

int DailyShopManager::RefreshRemaining() const {
    if (!_SaveData) return MaxRefreshAvailable();
    const DailyShopData* data = Data();
    // Can be negative if the config now allows fewer refreshes than the save has counted, for
    // example 4 - 5 = -1. Callers should therefore test for more than zero, not for a value other
    // than zero.
    return data ? MaxRefreshAvailable() - data->RefreshCount() : 0;
}

bool DailyShopManager::IsRefreshForAdAvailable() const {
    const DailyShopData* data = Data();
    // The count is shared by both kinds of refresh, and adverts take its first places: with 2
    // adverts, counts 0 and 1 can be refreshed by advert and count 2 needs currency.
    return data && RefreshRemaining() >= 1 && data->RefreshCount() < _Config->_RefreshForAdvertCount;
}

bool DailyShopManager::IsRefreshForVirtualCurrencyAvailable() const {
    return !IsRefreshForAdAvailable() && RefreshRemaining() > 0;
}

std::optional<CurrencyAmount> DailyShopManager::TryGetRefreshForVirtualCurrencyPrice() const {
    if (!IsRefreshForVirtualCurrencyAvailable()) return std::nullopt;
    const auto& prices = _Config->_RefreshForVirtualCurrencyPrices;
    // Counts back from the end of the list. With 2 adverts and 3 prices, a count of 2 leaves 3
    // refreshes and gives index 0, the first price; a count of 3 leaves 2 and gives index 1.
    const int index = static_cast<int>(prices.size()) - RefreshRemaining();
    // Without a save container RefreshRemaining() returns the full number, so 2 adverts and 3
    // prices would give 3 - 5 = -2.
    if (index < 0 || index >= static_cast<int>(prices.size())) return std::nullopt;
    return prices[static_cast<size_t>(index)];
}

void DailyShopManager::RefreshForAd() {
    if (RefreshRemaining() < 1) return Log::Warning("[DailyShopManager] No refresh for ad available!");
    if (DailyShopData* data = Data()) data->SetRefreshCount(data->RefreshCount() + 1);
    // The timer is left alone, so the new deals last only until the current cycle ends.
    RefreshOffers(false);
}

void DailyShopManager::RefreshForVirtualCurrency() {
    // Read before the count goes up, because the count selects the price.
    const std::optional<CurrencyAmount> price = TryGetRefreshForVirtualCurrencyPrice();
    if (!price) return Log::Warning("[DailyShopManager] No refresh for virtual currency available!");
    const Weak<ICurrencyManager> wallet = AGame::TryGetService<ICurrencyManager>();
    if (!wallet) return Log::Error("[DailyShopManager] CurrencyManager not found!");
    // Payment comes before any change, so a failed one leaves both the count and the deals as they
    // were.
    if (!wallet->TrySpendCurrency(*price))
        return Log::Warning("[DailyShopManager] Not enough currency to refresh offers!");
    if (DailyShopData* data = Data()) data->SetRefreshCount(data->RefreshCount() + 1);
    RefreshOffers(false);
}

// restartTimer concerns only the cycle. New deals are drawn in either case, even when the config
// has no valid cycle.
void DailyShopManager::RefreshOffers(bool restartTimer) {
    if (restartTimer) {
        const TimeSpan cycle = _Config->_RefreshTime;
        if (!HasCycle()) {
            // A cycle of no length would end at once, for ever: the deals stay until one is authored.
            if (!_loggedNoCycle)
                Log::Error("[DailyShopManager] The refresh time is not positive; the deals keep no cycle");
            _loggedNoCycle = true;
        } else {
            const DateTime now = TimerUtils::Now();
            const DateTime end = TimerUtils::GetNextCycleExpiration(now, cycle);
            // A cycle cut short ends as any other does: its refreshes are given back and its deals drawn anew.
            if (!_expirationTimer->IsExpired() && _expirationTimer->State() != TimerState::NotRunning &&
                _expirationTimer->State() != TimerState::Undefined)
                _expirationTimer->ExpireTimer(true, true);
            // Runs for the time left until the computed expiration, not for the cycle's length: if
            // that expiration is 5 hours away, the timer gets 5 hours even if the cycle is longer.
            _expirationTimer->StartTimer(end - now);
        }
    }
    std::vector<Ref<Economy::GameOfferInstance>> offers;
    for (const DailyDealsOfferTrack& track : _Config->_Tracks) {
        const Ref<OfferRollTableDefinition>& table = track.GetTrack();
        const Ref<ABaseOfferDefinitionProvider<>> provider = table ? table->TryGenerateOffer() : nullptr;
        const Ref<IOffer> offer = provider ? provider->GetCurrentOffer<IOffer>() : nullptr;
        // A track without a table, provider or offer adds nothing, so an offer's position in the
        // list need not match its track's.
        if (offer) offers.push_back(Economy::GameOfferInstance::CreateInstance(offer, true));
    }
    // One missing offer is enough for this error, for example 2 offers from 3 tracks. The offers
    // that were found are still stored.
    if (offers.size() < _Config->_Tracks.size()) Log::Error("[Bazaar] No Offers generated!");
    SetCurrentOffers(std::move(offers));
    // Cleared before the notification is refreshed, since that reads this flag. The signal comes
    // last, so listeners find the new deals and the notification in place.
    if (DailyShopData* data = Data()) data->SetHasSeenNewOffers(false);
    RefreshNewOffersNotification();
    OffersRefreshed.Dispatch();
}

void DailyShopManager::ResetRefreshCount() {
    if (DailyShopData* data = Data()) data->SetRefreshCount(0);
}

void DailyShopManager::OnTimerState(TimerState state) {
    if (state != TimerState::Expired) return;
    // Reset before the draw, so listeners to OffersRefreshed already see the new cycle's full
    // number of refreshes.
    ResetRefreshCount();
    RefreshOffers(true);
}

void DailyShopManager::OnOfferPurchased(const Ref<IBaseOffer>&, const Ref<PurchaseContext>&) {
    // The purchase is not compared with the current deals, so any purchase the OfferManager
    // reports marks the save. This covers changes inside a stored offer, which pass none of the
    // setters.
    if (DailyShopData* data = Data()) data->SetDirty(DirtyFlag::OnEndOfFrame);
}

void DailyShopManager::MarkOffersSeen() {
    DailyShopData* data = Data();
    // Stops a repeated visit from marking the save again when nothing has changed.
    if (!data || data->HasSeenNewOffers()) return;
    data->SetHasSeenNewOffers(true);
    RefreshNewOffersNotification();
}

void DailyShopManager::RefreshNewOffersNotification() {
    const DailyShopData* data = Data();
    // Counts the whole set of new deals as one notification, however many offers it holds. Without
    // save data the holder keeps its last count.
    if (_NewOffersNotificationHolder && data)
        _NewOffersNotificationHolder->SetOwnNotificationsCount(data->HasSeenNewOffers() ? 0 : 1);
}

}  // namespace Entities
