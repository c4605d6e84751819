/*
 * Registers the season module types with their JSON keys and implements what unique, timed and
 * sale modules share. A timed module turns its two anchored moments into a time frame. Season
 * state changes and timer expiries both lead to RefreshState, which compares that frame with the
 * UTC clock, arms the timer for the next boundary and calls OnStateChanged when the activity
 * flips. The sale module overrides that hook to switch its triggers. Saved data hangs on the
 * parent season, so it can be reached only once SetParentSeason has supplied one.
 */
#include "Entities/Seasons/SeasonModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"

namespace Entities {
inline namespace Seasonality {

REFLECT(SeasonModuleID, SavedDefinition) {}
REFLECT(SeasonModuleIDTranslator, ADefinitionsTranslator) {}

REFLECT(ASeasonModule, Object) {}

REFLECT(UniqueSeasonModule, ASeasonModule) {
    type.JsonName("UniqueSeasonModule");
    FIELD(_ID).Json("ID");
}

REFLECT_STRUCT(TimedSeasonModule::AnchoredTimeSpan) {
    FIELD(_Anchor).Json("Anchor");
    FIELD(_TimeSpan).Json("TimeSpan");
}

REFLECT(TimedSeasonModule, UniqueSeasonModule) {
    type.JsonName("TimedSeasonModule");
    FIELD(_Start).Json("Start");
    FIELD(_End).Json("End");
}

REFLECT(TitleSeasonModule, ASeasonModule) {
    type.JsonName("TitleSeasonModule");
    FIELD(_Title).Json("title");
    FIELD(_Description).Json("desc");
}

REFLECT(VisualPresetSeasonModule, UniqueSeasonModule) {
    type.JsonName("VisualPresetSeasonModule");
    FIELD(_Presets).Json("presets");
}

REFLECT_STRUCT(SaleTriggerSeasonModule::SaleRecord) {
    FIELD(_OfferProvider).Json("offerProvider");
    FIELD(_SaleTrigger).Json("saleTrigger");
}

REFLECT(SaleTriggerSeasonModule, TimedSeasonModule) {
    type.JsonName("SaleTriggerSeasonModule");
    FIELD(_Records).Json("records");
}

std::string UniqueSeasonModule::UniqueID() const {
    return _ID ? _ID->UniqueID() : "UNDEFINED";
}

// Guards GetOrCreateSaveData, which dereferences the parent season straight after. TryGetSaveData
// makes its own check and returns null without logging.
bool UniqueSeasonModule::CanReachSaveData() const {
    if (ParentSeason()) return true;
    Debug::LogError("Parent season is null, cannot get save data. Maybe the module is not initialized yet?");
    return false;
}

// Appends "/modData/" and the save key to the season's own path: a season path "S" and a save id
// "shop" give "S/modData/shop". The result is empty without the service or a parent season.
std::string UniqueSeasonModule::LedgerPath() const {
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    return seasons && ParentSeason() ? seasons->LedgerPath(*ParentSeason()) + "/modData/" + SaveKey() : std::string();
}

// Reading, creating and the ledger path all go through this key, so they must keep agreeing on it.
// It is the id's SaveID, not the UniqueID that names the timers.
std::string UniqueSeasonModule::SaveKey() const {
    return _ID ? _ID->SaveID() : "UNDEFINED";
}

// Timed modules.

std::pair<DateTime, DateTime> TimedSeasonModule::ResolveTimeFrame(const SeasonInstance& season) const {
    // Spans are signed offsets from their anchors. For a season from 10:00 to 20:00, a start of
    // Start - 1 h and an end of End + 2 h give 09:00 to 22:00.
    return {_Start.In(season), _End.In(season)};
}

// Until _isInitialized is set, RefreshState returns at once, so an expiry raised while the
// handlers are being enabled does nothing. The closing RefreshState then catches up with the
// clock.
void TimedSeasonModule::Initialize() {
    _timerHandler = New<TimerHandler>(UniqueID());
    _startTimerHandler = New<TimerHandler>(UniqueID() + START_TIMER_SUFFIX);
    for (const Ref<TimerHandler>& handler : {_timerHandler, _startTimerHandler}) {
        handler->SignalOnTimerStateChange.AddListener(this, &TimedSeasonModule::OnTimerState);
        handler->Enable();
    }
    _isInitialized = true;
    RefreshState();
}

void TimedSeasonModule::Terminate() {
    // Goes through pointers to the members so that the assignment below clears the members
    // themselves. Null handlers are skipped because Terminate may come without Initialize.
    for (Ref<TimerHandler>* handler : {&_timerHandler, &_startTimerHandler}) {
        if (!*handler) continue;
        (*handler)->SignalOnTimerStateChange.RemoveListener(this, &TimedSeasonModule::OnTimerState);
        (*handler)->Dispose();
        *handler = nullptr;
    }
    _isInitialized = false;
}

// The new state itself is not used: activity depends only on the anchored dates and the clock.
void TimedSeasonModule::OnSeasonStateChanged(SeasonState) {
    RefreshState();
}

void TimedSeasonModule::RefreshState() {
    if (!_isInitialized || !ParentSeason() || !_timerHandler) return;
    const bool wasActive = _isActive;
    const DateTime now = TimerUtils::UtcNow();
    const auto [start, end] = ResolveTimeFrame(*ParentSeason());
    // The frame is half-open: for 10:00 to 12:00 the module is active at 10:00 and no longer at
    // 12:00, so a refresh exactly at the end turns it off.
    _isActive = start <= now && now < end;
    // The named timer is shared by the seasons of one definition; only the copy whose frame runs may touch it, or
    // the next cycle's copy would take the running countdown away.
    if (_isActive) {
        // A remainder below a millisecond is rounded up: 0.4 ms left starts a 1 ms countdown.
        _timerHandler->StartTimer(std::max(end - now, TimeSpan::FromMilliseconds(1)));
    } else if (now < start) {
        // The next cycle's copy shares this timer too: the nearest start keeps it.
        const TimeSpan until = std::max(start - now, TimeSpan::FromMilliseconds(1));
        // With 5 h left on the running timer, a start 2 h away replaces the countdown and one 9 h
        // away leaves it alone.
        if (!_startTimerHandler->IsRunning() || _startTimerHandler->GetRemainingTimeSpan() > until) {
            _startTimerHandler->StartTimer(until);
        }
    }
    // Comes last, so overrides find IsActive already updated and the timers armed. Repeated
    // refreshes within one phase notify nobody.
    if (_isActive != wasActive) OnStateChanged(_isActive);
}

// Reacting to expiry alone also keeps any state change raised by StartTimer from leading back into
// RefreshState.
void TimedSeasonModule::OnTimerState(TimerState state) {
    if (state == TimerState::Expired) RefreshState();
}

// Sales.

void SaleTriggerSeasonModule::OnStateChanged(bool isActive) {
    // Records lacking a trigger or a provider are skipped. The same call switches a sale on and
    // off, with this module as its owner.
    for (const SaleRecord& record : _Records) {
        if (record.SaleTrigger() && record.OfferProvider()) {
            record.SaleTrigger()->Set(*record.OfferProvider(), SaleTriggerMetadata{Weak<ISaleTriggerOwner>(this)},
                                      isActive);
        }
    }
    // This override replaces the base hook, whose whole work is this dispatch; without it, views
    // would miss the change.
    DispatchStateChanged();
}

}  // namespace Seasonality
}  // namespace Entities
