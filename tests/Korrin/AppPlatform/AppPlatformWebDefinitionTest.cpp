#include <gmock/gmock.h>

#include "Engine/Assets/Settings.h"
#include "Korrin/AppPlatform/AppPlatformWebDefinition.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {
namespace {

class AppPlatformWebDefinitionTest : public KorrinTest {};

// A web build's scripts: the core is always loaded, the others by their switch, each from its version's folder; the
// page gets the authored identification with the key from the settings, never from the content.
TEST_F(AppPlatformWebDefinitionTest, TheWebSettingsGiveLinksAndTheKeyComesFromTheSettings) {
    Settings::Get<AppPlatformWebSettings>().ApiKey = "key-from-settings";
    const Ref<AppPlatformWebDefinition> web = LoadText<AppPlatformWebDefinition>(R"(!AppPlatformWebDefinition
ConnectionConfig: {ProjectId: lanternkeep, AppId: "1:2:web:3"}
CoreAppSetup: !AppPlatformCoreAppSetup {}
AnalyticsSetup: !AppPlatformAnalyticsSetup {Enabled: true, Version: " 10.2.0 "}
RemoteConfigSetup: !AppPlatformRemoteConfigSetup {}
)");
    EXPECT_TRUE(web->CoreAppSetup()->Enabled());
    EXPECT_TRUE(web->AnalyticsSetup()->Enabled());
    EXPECT_FALSE(web->RemoteConfigSetup()->Enabled());
    EXPECT_EQ(web->CoreAppSetup()->Link(),
              std::string(AAppPlatformComponentSetup::SCRIPT_HOST) + "10.1.0/app-platform-app.js");
    EXPECT_EQ(web->AnalyticsSetup()->Link(),
              std::string(AAppPlatformComponentSetup::SCRIPT_HOST) + "10.2.0/app-platform-analytics.js");

    const Json config = web->ConnectionConfigJson();
    EXPECT_EQ(config["apiKey"].AsString(), "key-from-settings");
    EXPECT_EQ(config["projectId"].AsString(), "lanternkeep");
    EXPECT_EQ(config["appId"].AsString(), "1:2:web:3");
    EXPECT_TRUE(config.Find("authDomain") && config.Find("measurementId"));

    LoadText<AppPlatformWebDefinition>("!AppPlatformWebDefinition\nConnectionConfig: {ApiKey: built-in}");
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("no field 'ApiKey'")));
}

// The web page's bridge records read under the names the page writes.
TEST_F(AppPlatformWebDefinitionTest, TheBridgeRecordsReadThePagesNames) {
    LoadGlobalData();
    JsonSerializer& serializer = JsonDataStorageUtils::GetJsonSerializer();
    const auto value = serializer.FromJson<RemoteValue>(Json::Parse(R"({"_source": "remote", "_value": "3"})"));
    EXPECT_EQ(value.Source, "remote");
    EXPECT_EQ(value.Value, "3");
    const auto error =
        serializer.FromJson<AppPlatformError>(Json::Parse(R"({"code": "fetch", "message": "m", "details": "d"})"));
    EXPECT_EQ(error.code, "fetch");
    EXPECT_EQ(error.message, "m");
    EXPECT_EQ(error.details, "d");
}

}  // namespace
}  // namespace Korrin
