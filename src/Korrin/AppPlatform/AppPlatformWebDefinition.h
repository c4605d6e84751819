#pragma once

#include <string>

#include "Engine/Json/Json.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {

/// The web app's identification with the app platform, as the page hands it to the platform's scripts.
struct AppPlatformConnectionConfig {
    REFLECTED_STRUCT(AppPlatformConnectionConfig);

    /// The key is a setting (AppPlatformWebSettings), never authored beside the rest: this one is filled from there.
    std::string ApiKey;
    std::string AuthDomain;
    std::string ProjectId;
    std::string StorageBucket;
    std::string MessagingSenderId;
    std::string AppId;
    std::string MeasurementId;
};

/// The app platform's settings that stay out of the content, in their section of the settings.
class AppPlatformWebSettings final : public Object {
    REFLECTED(AppPlatformWebSettings);

public:
    std::string ApiKey;  ///< The web app's key; empty: the web build runs without the platform.
};

/// One of the platform's scripts that a web build loads.
class AAppPlatformComponentSetup : public Object {
    REFLECTED(AAppPlatformComponentSetup);

public:
    /// Where the scripts of each version lie.
    static constexpr std::string_view SCRIPT_HOST = "https://scripts.lanternkeep.app/app-platform/";

    virtual std::string Filename() const = 0;
    /// A script that the others need is loaded whatever its switch says.
    virtual bool Required() const { return false; }
    bool Enabled() const { return Required() || _Enabled; }
    /// The host, the version and the file: `…/10.1.0/app-platform-app.js`.
    std::string Link() const;

private:
    bool _Enabled = false;
    std::string _Version = "10.1.0";
};

/// The platform's core, which every other script needs.
class AppPlatformCoreAppSetup final : public AAppPlatformComponentSetup {
    REFLECTED(AppPlatformCoreAppSetup);

public:
    std::string Filename() const override { return "app-platform-app.js"; }
    bool Required() const override { return true; }
};

class AppPlatformAnalyticsSetup final : public AAppPlatformComponentSetup {
    REFLECTED(AppPlatformAnalyticsSetup);

public:
    std::string Filename() const override { return "app-platform-analytics.js"; }
};

class AppPlatformRemoteConfigSetup final : public AAppPlatformComponentSetup {
    REFLECTED(AppPlatformRemoteConfigSetup);

public:
    std::string Filename() const override { return "app-platform-remote-config.js"; }
};

/// What a web build needs to load the app platform; the phone builds do not read it.
class AppPlatformWebDefinition final : public EnhancedDataAsset {
    REFLECTED(AppPlatformWebDefinition);

public:
    /// The authored identification with the key from the settings.
    AppPlatformConnectionConfig ConnectionConfig() const;
    /// The JSON object that the page hands to the platform.
    Json ConnectionConfigJson() const;
    const Ref<AppPlatformCoreAppSetup>& CoreAppSetup() const { return _CoreAppSetup; }
    const Ref<AppPlatformAnalyticsSetup>& AnalyticsSetup() const { return _AnalyticsSetup; }
    const Ref<AppPlatformRemoteConfigSetup>& RemoteConfigSetup() const { return _RemoteConfigSetup; }

private:
    AppPlatformConnectionConfig _ConnectionConfig;
    Ref<AppPlatformCoreAppSetup> _CoreAppSetup;
    Ref<AppPlatformAnalyticsSetup> _AnalyticsSetup;
    Ref<AppPlatformRemoteConfigSetup> _RemoteConfigSetup;
};

/// One remote-config value as the web page's bridge hands it over: where it came from and its text.
struct RemoteValue {
    REFLECTED_STRUCT(RemoteValue);

    std::string Source;
    std::string Value;
};

/// A failure as the web page's bridge reports it.
struct AppPlatformError {
    REFLECTED_STRUCT(AppPlatformError);

    std::string code;
    std::string message;
    std::string details;
};

}  // namespace Korrin
