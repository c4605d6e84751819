/*
 * Describes to a web page how to load and identify the app platform. The definition combines
 * authored connection values with a key from the settings, and ConnectionConfigJson turns the
 * result into the object for the page. Each component setup builds the address of its own script
 * from a shared host, its version and its file name.
 */
#include "Korrin/AppPlatform/AppPlatformWebDefinition.h"

#include "Engine/Assets/Settings.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(AppPlatformConnectionConfig) {
    // The key is read from the settings: content that gives one is refused by the checker as a field it lacks.
    FIELD(AuthDomain).Json("authDomain");
    FIELD(ProjectId).Json("projectId");
    FIELD(StorageBucket).Json("storageBucket");
    FIELD(MessagingSenderId).Json("messagingSenderId");
    FIELD(AppId).Json("appId");
    FIELD(MeasurementId).Json("measurementId");
}

REFLECT(AppPlatformWebSettings, Object) {
    FIELD(ApiKey);
}

REFLECT(AAppPlatformComponentSetup, Object) {
    FIELD(_Enabled);
    FIELD(_Version);
}
REFLECT(AppPlatformCoreAppSetup, AAppPlatformComponentSetup) {}
REFLECT(AppPlatformAnalyticsSetup, AAppPlatformComponentSetup) {}
REFLECT(AppPlatformRemoteConfigSetup, AAppPlatformComponentSetup) {}

REFLECT(AppPlatformWebDefinition, EnhancedDataAsset) {
    FIELD(_ConnectionConfig);
    FIELD(_CoreAppSetup);
    FIELD(_AnalyticsSetup);
    FIELD(_RemoteConfigSetup);
}

REFLECT_STRUCT(RemoteValue) {
    FIELD(Source).Json("_source");
    FIELD(Value).Json("_value");
}

REFLECT_STRUCT(AppPlatformError) {
    FIELD(code).Json("code");
    FIELD(message).Json("message");
    FIELD(details).Json("details");
}

std::string AAppPlatformComponentSetup::Link() const {
    // SCRIPT_HOST already ends in a slash, so the pattern adds one only after the version.
    // Trimming keeps blanks around an authored version out of the address.
    return fmt::format("{}{}/{}", SCRIPT_HOST, Strings::Trim(_Version), Filename());
}

AppPlatformConnectionConfig AppPlatformWebDefinition::ConnectionConfig() const {
    // The key goes into a copy, so the authored asset never holds it.
    AppPlatformConnectionConfig config = _ConnectionConfig;
    config.ApiKey = Settings::Get<AppPlatformWebSettings>().ApiKey;
    return config;
}

// The members are written by hand because ApiKey is not a reflected field. The other names repeat
// those in the reflection above, so a new or renamed field has to be changed in both places. An
// empty value is still written, as an empty string.
Json AppPlatformWebDefinition::ConnectionConfigJson() const {
    const AppPlatformConnectionConfig config = ConnectionConfig();
    Json json = Json::MakeObject();
    json.Set("apiKey", config.ApiKey);
    json.Set("authDomain", config.AuthDomain);
    json.Set("projectId", config.ProjectId);
    json.Set("storageBucket", config.StorageBucket);
    json.Set("messagingSenderId", config.MessagingSenderId);
    json.Set("appId", config.AppId);
    json.Set("measurementId", config.MeasurementId);
    return json;
}

}  // namespace Korrin
