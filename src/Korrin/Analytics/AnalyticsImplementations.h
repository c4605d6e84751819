#pragma once

#include "Korrin/Analytics/AnalyticsEvent.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

enum class AvailabilityState { Uninitialized, Initialized, Failed };

/// A back end: what hands analytics data to an outside service.
class AAnalyticsImplementation : public Component {
    REFLECTED(AAnalyticsImplementation);

public:
    virtual AvailabilityState Availability() const = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
    /// The analytics service waits for it while it loads.
    virtual Task<> Initialize() { return {}; }

    Signal<AvailabilityState> AvailabilityStateChangeSignal;
};

/// Drops everything.
class MockAnalyticsImplementation : public AAnalyticsImplementation {
    REFLECTED(MockAnalyticsImplementation);

public:
    AvailabilityState Availability() const override { return _Availability; }
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const AnalyticsParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetCurrentScreen(const std::string&, const std::string&) override {}

protected:
    AvailabilityState _Availability = AvailabilityState::Initialized;
};

/// Forwards everything to several back ends, and is ready as soon as one of them is.
class MultiAnalyticsManager final : public AAnalyticsImplementation {
    REFLECTED(MultiAnalyticsManager);

public:
    AvailabilityState Availability() const override;
    Task<> Initialize() override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;

private:
    void OnWake() override;
    void OnMemberChanged() { AvailabilityStateChangeSignal.Dispatch(Availability()); }
    /// The failure of one is logged, and costs the others nothing.
    void ForEachMember(const std::function<void(AAnalyticsImplementation&)>& call) const;

    std::vector<Weak<AAnalyticsImplementation>> _Implementations;
};

/// The analytics of the app platform, an outside service. Values are 64-bit integers, doubles and text.
class IAppPlatformAnalytics : public virtual Object {
public:
    /// The service that the application has installed; null when there is none.
    static Ref<IAppPlatformAnalytics>& Installed();

    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    /// For both advert storage and analytics storage.
    virtual void SetConsent(bool granted) = 0;
};

/// The back end of the app platform. What comes before it is ready is logged and dropped.
class AppPlatformAnalyticsImplementation final : public AAnalyticsImplementation, public IDependencyOwner {
    REFLECTED(AppPlatformAnalyticsImplementation);

public:
    AvailabilityState Availability() const override { return _availability; }
    Task<> Initialize() override;
    TypeSet GetDependencies() const override;

    void LogEvent(const std::string& eventName) override;
    /// Throws for a kind of value that the platform does not take.
    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
    void SetConsent(bool consented) { IAppPlatformAnalytics::Installed()->SetConsent(consented); }

private:
    bool IsReadyFor(std::string_view kind, std::string_view name) const;
    void Convert(const AnalyticsParameters& parameters);

    AvailabilityState _availability = AvailabilityState::Uninitialized;
    /// One list serves every event, so that the platform's parameters are not made anew each time.
    AnalyticsParameters _converted;
};

/// A second service, which is not connected in this build: it fails to initialise, and drops everything.
class AltAnalyticsImplementation final : public AAnalyticsImplementation, public IDependencyOwner {
    REFLECTED(AltAnalyticsImplementation);

public:
    AvailabilityState Availability() const override { return _availability; }
    /// Fails, and tells nobody.
    Task<> Initialize() override;
    /// None.
    TypeSet GetDependencies() const override { return {}; }

    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const AnalyticsParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetCurrentScreen(const std::string&, const std::string&) override {}

private:
    AvailabilityState _availability = AvailabilityState::Uninitialized;
};

/// The second service's id for the application on each platform.
class AltAnalyticsConfig final : public Asset {
    REFLECTED(AltAnalyticsConfig);

public:
    const std::string& AppID() const;

private:
    std::string _AndroidAppID;
    std::string _IOSAppID;
    std::string _WebGLAppID;
};

/// Holds the second service's configuration.
class AltAnalyticsManager final : public ALoadableServiceManager<AltAnalyticsManager> {
    REFLECTED(AltAnalyticsManager);

private:
    Task<> LoadRoutine(ProgressCallback) override { return {}; }

    Ref<AltAnalyticsConfig> _Config;
};

}  // namespace Korrin
