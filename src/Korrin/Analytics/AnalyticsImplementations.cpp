/*
 * Passes analytics calls on to outside services through interchangeable back ends.
 * MultiAnalyticsManager fans each call out to its members and sums up their states, while the app
 * platform's back end converts parameters and hands them to the installed service. That back end
 * sends data only after its Initialize has found the service and set the state to Initialized;
 * until then IsReadyFor turns calls away. State changes travel the other way, by signal from a
 * member to the manager that listens to it.
 */
#include "Korrin/Analytics/AnalyticsImplementations.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Device/RuntimePlatform.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(AAnalyticsImplementation, Component) {}

REFLECT(MockAnalyticsImplementation, AAnalyticsImplementation) {
    FIELD(_Availability);
}

REFLECT(MultiAnalyticsManager, AAnalyticsImplementation) {
    FIELD(_Implementations);
}

REFLECT(AppPlatformAnalyticsImplementation, AAnalyticsImplementation) {}

REFLECT(AltAnalyticsImplementation, AAnalyticsImplementation) {}

REFLECT(AltAnalyticsConfig, Asset) {
    FIELD(_AndroidAppID);
    FIELD(_IOSAppID);
    FIELD(_WebGLAppID);
}

REFLECT(AltAnalyticsManager, ALoadableServiceManager<>) {
    FIELD(_Config);
}

// Several back ends

AvailabilityState MultiAnalyticsManager::Availability() const {
    // The best state among the members wins, since Initialized is looked for before Uninitialized:
    // one Failed and one Uninitialized give Uninitialized. Failed is left for when all have
    // failed, none is alive or the list is empty.
    for (const auto state : {AvailabilityState::Initialized, AvailabilityState::Uninitialized}) {
        const auto isSo = [&](const auto& member) { return member && member->Availability() == state; };
        if (std::ranges::any_of(_Implementations, isSo)) return state;
    }
    return AvailabilityState::Failed;
}

Task<> MultiAnalyticsManager::Initialize() {
    co_await AAnalyticsImplementation::Initialize();
    // One after another, in list order: a member starts only when the one before it has finished.
    for (const Weak<AAnalyticsImplementation>& member : _Implementations) {
        if (member) co_await member->Initialize();
    }
}

void MultiAnalyticsManager::LogEvent(const std::string& eventName) {
    ForEachMember([&](AAnalyticsImplementation& member) { member.LogEvent(eventName); });
}

void MultiAnalyticsManager::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    ForEachMember([&](AAnalyticsImplementation& member) { member.LogEvent(eventName, parameters); });
}

void MultiAnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& value) {
    ForEachMember([&](AAnalyticsImplementation& member) { member.SetUserProperty(propertyName, value); });
}

void MultiAnalyticsManager::SetUserId(const std::string& userId) {
    ForEachMember([&](AAnalyticsImplementation& member) { member.SetUserId(userId); });
}

void MultiAnalyticsManager::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    ForEachMember([&](AAnalyticsImplementation& member) { member.SetCurrentScreen(screenName, screenClass); });
}

void MultiAnalyticsManager::OnWake() {
    ForEachMember([this](AAnalyticsImplementation& member) {
        // A member that is already up is not watched, since it alone makes Availability() answer
        // Initialized.
        if (member.Availability() == AvailabilityState::Initialized) return;
        member.AvailabilityStateChangeSignal.AddListener(this, &MultiAnalyticsManager::OnMemberChanged);
    });
}

void MultiAnalyticsManager::ForEachMember(const std::function<void(AAnalyticsImplementation&)>& call) const {
    for (const Weak<AAnalyticsImplementation>& member : _Implementations) {
        if (member) Guarded([&] { call(*member); }, member.Get());
    }
}

// The app platform

Ref<IAppPlatformAnalytics>& IAppPlatformAnalytics::Installed() {
    static EngineLocal<Ref<IAppPlatformAnalytics>> analytics;
    return *analytics;
}

Task<> AppPlatformAnalyticsImplementation::Initialize() {
    co_await AAnalyticsImplementation::Initialize();
    const Weak<AppPlatformCoreManager> core = co_await AGame::WaitForService<AppPlatformCoreManager>();
    const bool ready = core->GetDependencyStatus() == DependencyStatus::Available && IAppPlatformAnalytics::Installed();
    _availability = ready ? AvailabilityState::Initialized : AvailabilityState::Failed;
    // The state is stored before the signal goes out, because a listening MultiAnalyticsManager
    // takes no value from the signal and asks Availability() again.
    AvailabilityStateChangeSignal.Dispatch(_availability);
}

TypeSet AppPlatformAnalyticsImplementation::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<AppPlatformCoreManager>();
    return dependencies;
}

void AppPlatformAnalyticsImplementation::LogEvent(const std::string& eventName) {
    if (IsReadyFor("Event", eventName)) IAppPlatformAnalytics::Installed()->LogEvent(eventName, {});
}

void AppPlatformAnalyticsImplementation::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (!IsReadyFor("Event", eventName)) return;
    // Convert only appends, so without this the last event's parameters would be sent again, as
    // would those left behind when it threw halfway.
    _converted.clear();
    Convert(parameters);
    IAppPlatformAnalytics::Installed()->LogEvent(eventName, _converted);
}

// A group's members take its place, in order; one without a value is left out.
void AppPlatformAnalyticsImplementation::Convert(const AnalyticsParameters& parameters) {
    for (const AnalyticsParameter& parameter : parameters) {
        if (const auto* group = std::get_if<AnalyticsParameters>(&parameter.Value)) {
            Convert(*group);
        } else if (const int* narrow = std::get_if<int>(&parameter.Value)) {
            // The platform's integers are 64 bits wide, so an int of 4 goes out as an int64_t of 4
            // under the same name.
            _converted.emplace_back(parameter.ParameterName, int64_t{*narrow});
        } else if (std::holds_alternative<bool>(parameter.Value)) {
            // Thrown before the service is called, so one flag loses the whole event, not just
            // itself. Under MultiAnalyticsManager the other members still get the event.
            throw std::invalid_argument("parameter type not supported (add branch in enum)");
        } else if (parameter.HasValue()) {
            _converted.push_back(parameter);
        }
    }
}

void AppPlatformAnalyticsImplementation::SetUserProperty(const std::string& propertyName, const std::string& value) {
    if (IsReadyFor("Property", propertyName)) IAppPlatformAnalytics::Installed()->SetUserProperty(propertyName, value);
}

void AppPlatformAnalyticsImplementation::SetUserId(const std::string& userId) {
    if (IsReadyFor("UserId", userId)) IAppPlatformAnalytics::Installed()->SetUserId(userId);
}

void AppPlatformAnalyticsImplementation::SetCurrentScreen(const std::string& screenName,
                                                          const std::string& screenClass) {
    if (!IsReadyFor("Screen", screenName)) return;
    // IAppPlatformAnalytics has no call for screens, so one goes out as an ordinary event. Both
    // values are text and need no Convert.
    IAppPlatformAnalytics::Installed()->LogEvent("screen_view",
                                                 {{"screen_name", screenName}, {"screen_class", screenClass}});
}

// When this is true, callers use Installed() without a null check: Initialize sets the state to
// Initialized only if a service was installed, so one must stay installed from then on.
bool AppPlatformAnalyticsImplementation::IsReadyFor(std::string_view kind, std::string_view name) const {
    if (_availability == AvailabilityState::Initialized) return true;
    Debug::LogErrorFormat(
        "[AppPlatformAnalyticsImplementation] AppPlatform not initialized! {} '{}' will not be logged", kind, name);
    return false;
}

// The second service

Task<> AltAnalyticsImplementation::Initialize() {
    // Set at the call itself, not when the returned task is awaited, since this is not a
    // coroutine.
    _availability = AvailabilityState::Failed;
    return AAnalyticsImplementation::Initialize();
}

const std::string& AltAnalyticsConfig::AppID() const {
    if (CURRENT_PLATFORM == RuntimePlatform::Web) return _WebGLAppID;
    // Every platform other than Web and iOS gets the Android id.
    return CURRENT_PLATFORM == RuntimePlatform::Ios ? _IOSAppID : _AndroidAppID;
}

}  // namespace Korrin
