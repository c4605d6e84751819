/*
 * Runs a season from its saved dates and keeps the list of seasons in the save tree. Initialize
 * builds the timer and modules, then RefreshCurrentState derives the state from the UTC clock and
 * arms the timer, whose expiry leads back to RefreshCurrentState. State changes go through
 * SetState, which informs the modules, then the outside listeners, and marks the node dirty.
 * Terminate undoes the running part but leaves the saved fields alone. Save nodes are registered
 * and unregistered along with their owner.
 */
#include "Entities/Seasons/SeasonInstance.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonDefinition.h"
#include "Entities/Seasons/SeasonModule.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {
inline namespace Seasonality {

REFLECT(ASeasonModuleSaveData, APersistentSaveNode) {}

ASeasonModuleSaveData::~ASeasonModuleSaveData() = default;

// The timer, the modules and _initialized are not listed here, so they are not saved and
// Initialize has to set them up again in each session.
REFLECT(SeasonInstance, APersistentSaveNode) {
    FIELD(_id).Json("id");
    FIELD(_definition).Json("def");
    FIELD(_state).Json("state");
    FIELD(_startDate).Json("start");
    FIELD(_duration).Json("dur");
    FIELD(_announceOffset).Json("annOffs");
    FIELD(_moduleSaveData).Json("modData");
    FIELD(_hasStarted).Json("hasStarted");
}

REFLECT(SeasonalitySaveData, APersistentSaveRoot) {
    FIELD(_seasons).Json("Seasons");
}

REFLECT(SeasonalitySaveDataContainer, APersistentTreeVariable) {}

namespace {

/// Timers keep milliseconds: a boundary is never reported before it has passed for good.
TimeSpan UntilAfter(DateTime target, DateTime now) {
    // If a timer still fires a fraction early, RefreshCurrentState finds the same state, sends no
    // notification and arms it again for at least one millisecond.
    return std::max(target - now, TimeSpan::FromMilliseconds(1));
}

}  // namespace

bool ModuleHasID(const ASeasonModule& module, const SeasonModuleID& id) {
    const auto* unique = Cast<UniqueSeasonModule>(&module);
    // Compares addresses: the module must refer to the very same id object, not to one with equal
    // content.
    return unique && unique->ID().Get() == &id;
}

SeasonInstance::SeasonInstance(const SeasonPrototype& prototype, Ref<SeasonDefinition> definition)
    : _id(prototype.ID),
      _definition(std::move(definition)),
      _startDate(prototype.StartDate),
      _duration(prototype.Duration) {
    if (prototype.AnnounceOffset) _announceOffset = *prototype.AnnounceOffset;
}

std::optional<TimeSpan> SeasonInstance::AnnounceOffset() const {
    return _announceOffset ? std::optional<TimeSpan>(*_announceOffset) : std::nullopt;
}

DateTime SeasonInstance::AnnounceDate() const {
    return _announceOffset ? StartDate() - *_announceOffset : StartDate();
}

std::string SeasonInstance::TimerID() const {
    // An indexed identifier "spring" with index 3 gives "SeasonEvent_spring:3", so cycles of one
    // preset get separate timers.
    return fmt::format("SeasonEvent_{0}", _id ? _id->ToString() : "");
}

ITimerListener* SeasonInstance::TimerListener() const {
    return _timer.Get();
}

bool SeasonInstance::IsValid() const {
    return _id && _id->IsValid() && _definition && _definition->IsValid();
}

bool SeasonInstance::IsEnabled() const {
    return _definition && _definition->Enabled();
}

bool SeasonInstance::Validate() {
    if (IsValid()) return true;
    SetState(SeasonState::Invalid);
    return false;
}

DateTime SeasonInstance::GetAnchorDate(TimeAnchor anchor) const {
    switch (anchor) {
        case TimeAnchor::Start: return StartDate();
        case TimeAnchor::End: return EndDate();
    }
    throw std::out_of_range("anchor");
}

// Needs a definition, which is dereferenced without a check; Validate turns a season without one
// Invalid, and that state returns at once.
void SeasonInstance::Initialize() {
    if (_state == SeasonState::Invalid) return;
    // This early exit creates neither timer nor modules. A season that ended more recently goes
    // on, so its modules are built and can still extend it into Overtime.
    if (TimerUtils::UtcNow() > EndDate() + LATE_TIME_INITIALIZATION) {
        SetState(SeasonState::Ended);
        return;
    }
    _timer = New<TimerHandler>(TimerID());
    _timer->SignalOnTimerStateChange.AddListener(this, &SeasonInstance::OnTimerStateChanged);
    _timer->Enable();

    _modules.clear();
    for (Ref<ASeasonModule> module : _definition->GetModuleInstances()) _modules.push_back(std::move(module));
    // Later calls to the modules follow this order; equal priorities keep the order of the
    // definition.
    std::ranges::stable_sort(_modules, {}, [](const Ref<ASeasonModule>& module) { return module->InitPriority(); });
    for (const Ref<ASeasonModule>& module : _modules) module->SetParentSeason(this);

    // The parents must be set by now, because this call asks timed modules for their frames and
    // may send OnSeasonStateChanged, which thus arrives before a module's own Initialize.
    RefreshCurrentState();
    // Set only after the refresh, so EnsureSeasonStarted did nothing during it. A season that
    // comes up in InProgress gets its start sent by a later call to EnsureSeasonStarted.
    _initialized = true;
    if (_state == SeasonState::Ended) {
        Terminate();
        return;
    }
    // Loops over a copy of the list, so a module that causes _modules to change does not
    // invalidate the iteration.
    for (const Ref<ASeasonModule>& module : std::vector(_modules)) module->Initialize();
}

void SeasonInstance::Terminate() {
    if (_timer) {
        _timer->SignalOnTimerStateChange.RemoveListener(this, &SeasonInstance::OnTimerStateChanged);
        _timer->Dispose();
        _timer = nullptr;
    }
    _initialized = false;
    // Outside listeners are dropped here and must subscribe again if the season is initialized
    // anew. The modules stay in _modules and can still be found.
    StateChanged.RemoveAllListeners();
    for (const Ref<ASeasonModule>& module : std::vector(_modules)) module->Terminate();
}

void SeasonInstance::EnsureSeasonStarted(std::optional<SeasonState> state) {
    // _hasStarted is saved, so a reload does not send the start a second time.
    if (!_initialized || _hasStarted || state.value_or(_state) != SeasonState::InProgress) return;
    for (const Ref<ASeasonModule>& module : std::vector(_modules)) module->OnSeasonStarting();
    _hasStarted = true;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void SeasonInstance::HandleOfflineSeasonEnd() {
    for (const Ref<ASeasonModule>& module : std::vector(_modules)) module->OnOfflineSeasonEnd();
}

// Take a season from 10 to 20 June, announced 3 days ahead, with a timed module from 8 to 22 June.
// On 5 June it is Upcoming with the timer set for 7 June, then Announced until the 10th,
// InProgress until the 20th, Overtime until the 22nd, and then Ended with no timer. Without an
// offset or an earlier module, Announced is skipped.
void SeasonInstance::RefreshCurrentState() {
    const DateTime now = TimerUtils::UtcNow();
    const auto [totalStart, totalEnd] = ResolveTotalTimeFrame();
    SeasonState state = SeasonState::Ended;
    std::optional<DateTime> target;
    if (now < totalStart && (!_announceOffset || now < AnnounceDate())) {
        state = SeasonState::Upcoming;
        target = _announceOffset ? AnnounceDate() : totalStart;
    } else if (now < StartDate()) {
        state = SeasonState::Announced;
        target = StartDate();
    } else if (now < EndDate()) {
        state = SeasonState::InProgress;
        target = EndDate();
    } else if (now < totalEnd) {
        state = SeasonState::Overtime;
        target = totalEnd;
    }
    SetState(state);
    // Checked after SetState, since a listener called there could have terminated the season and
    // cleared the timer.
    if (target && _timer) _timer->StartTimer(UntilAfter(*target, now));
}

std::pair<DateTime, DateTime> SeasonInstance::ResolveTotalTimeFrame() const {
    DateTime start = StartDate();
    DateTime end = EndDate();
    for (const Ref<ASeasonModule>& module : _modules) {
        const auto* timed = Cast<ITimedSeasonModule>(module.Get());
        if (!timed) continue;
        const auto [moduleStart, moduleEnd] = timed->ResolveTimeFrame(*this);
        start = std::min(start, moduleStart);
        end = std::max(end, moduleEnd);
    }
    return {start, end};
}

// Changes the dates only; the state and the running timer follow at the next RefreshCurrentState.
bool SeasonInstance::TryRefreshFromPrototype(const SeasonPrototype& prototype) {
    if (!IsFromPrototype(prototype)) return false;
    _startDate = prototype.StartDate;
    _duration = prototype.Duration;
    _announceOffset = prototype.AnnounceOffset ? std::optional<UTimeSpan>(*prototype.AnnounceOffset) : std::nullopt;
    SetDirty(DirtyFlag::OnEndOfFrame);
    return true;
}

void SeasonInstance::TryUpdateDefinition(Ref<SeasonDefinition> definition) {
    if (_state != SeasonState::Upcoming) {
        Debug::LogWarningFormat(
            "[{0}] Cannot update definition of season {1} in state {2}. It needs to be in state {3}.", "SeasonInstance",
            _id ? _id->ToString() : "", EnumName(_state), EnumName(SeasonState::Upcoming));
        return;
    }
    _definition = std::move(definition);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

bool SeasonInstance::IsFromPrototype(const SeasonPrototype& prototype) const {
    // A prototype without an id matches nothing, although SameSeason alone would call two nulls
    // equal.
    return prototype.ID && SameSeason(_id.Get(), prototype.ID.Get());
}

ASeasonModule* SeasonInstance::FindModule(const std::function<bool(ASeasonModule&)>& predicate) const {
    for (const Ref<ASeasonModule>& module : _modules) {
        if (module && predicate(*module)) return module.Get();
    }
    return nullptr;
}

void SeasonInstance::StoreModuleData(const std::string& moduleID, Ref<ASeasonModuleSaveData> data) {
    // The old node must leave before the assignment below, which overwrites the reference that the
    // pointer leads to.
    if (const Ref<ASeasonModuleSaveData>* old = _moduleSaveData.Find(moduleID); old && *old) UnregisterNode(*old);
    _moduleSaveData[moduleID] = data;
    RegisterNode(data);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void SeasonInstance::OnRegistered() {
    APersistentSaveNode::OnRegistered();
    for (const Ref<ASeasonModuleSaveData>& data : _moduleSaveData.Values()) {
        if (data) RegisterNode(data);
    }
}

void SeasonInstance::OnUnregistered() {
    APersistentSaveNode::OnUnregistered();
    for (const Ref<ASeasonModuleSaveData>& data : _moduleSaveData.Values()) {
        if (data) UnregisterNode(data);
    }
}

void SeasonInstance::SetState(SeasonState state) {
    if (state == _state) return;
    _state = state;
    // Runs before the loop, so modules hear OnSeasonStarting ahead of the change to InProgress.
    EnsureSeasonStarted(state);
    for (const Ref<ASeasonModule>& module : std::vector(_modules)) module->OnSeasonStateChanged(state);
    StateChanged.Dispatch(this, state);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void SeasonInstance::OnTimerStateChanged(TimerState state) {
    // The state is computed afresh from the clock, not advanced by one step, so a late expiry can
    // skip states.
    if (state == TimerState::Expired) RefreshCurrentState();
}

// The save.

void SeasonalitySaveData::AddSeasons(const std::vector<Ref<SeasonInstance>>& seasons) {
    for (const Ref<SeasonInstance>& season : seasons) {
        _seasons.push_back(season);
        if (season) RegisterNode(season);
    }
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void SeasonalitySaveData::RemoveSeasons(const std::function<bool(const SeasonInstance&)>& predicate) {
    // Walking backwards keeps the indices still to be visited valid after an erase. The local
    // reference keeps the season alive until it is unregistered.
    for (size_t i = _seasons.size(); i-- > 0;) {
        const Ref<SeasonInstance> season = _seasons[i];
        if (season && !predicate(*season)) continue;
        _seasons.erase(_seasons.begin() + static_cast<std::ptrdiff_t>(i));
        if (season) UnregisterNode(season);
    }
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void SeasonalitySaveData::RefreshSeasons(std::vector<Ref<SeasonInstance>> seasons) {
    // All old seasons leave before the new ones enter; in the reverse order, a season present in
    // both lists would end up unregistered.
    for (const Ref<SeasonInstance>& season : _seasons) {
        if (season) UnregisterNode(season);
    }
    _seasons = std::move(seasons);
    for (const Ref<SeasonInstance>& season : _seasons) {
        if (season) RegisterNode(season);
    }
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void SeasonalitySaveData::Initialize() {
    APersistentSaveRoot::Initialize();
    for (const Ref<SeasonInstance>& season : _seasons) {
        if (season) RegisterNode(season);
    }
}

void SeasonalitySaveData::Dispose() {
    // Mirrors Initialize in reverse: the seasons leave the tree before the base is disposed.
    for (const Ref<SeasonInstance>& season : _seasons) {
        if (season) UnregisterNode(season);
    }
    APersistentSaveRoot::Dispose();
}

}  // namespace Seasonality
}  // namespace Entities
