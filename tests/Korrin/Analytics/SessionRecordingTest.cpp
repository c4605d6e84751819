#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Analytics/SessionRecording.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {
namespace {

class SessionRecordingTest : public KorrinTest {};

// A trigger is told apart from another by its kind alone, whatever its chance, so that a set of them holds one of each.
TEST_F(SessionRecordingTest, TriggersAreTheSameWhenTheyAreOfOneKind) {
    const FirstSessionSessionRecordingTrigger first;
    const FirstSessionSessionRecordingTrigger likelier(0.5f);
    const LaterSessionSessionRecordingTrigger later;
    EXPECT_TRUE(first.Equals(likelier));
    EXPECT_EQ(first.Hash(), likelier.Hash());
    EXPECT_FALSE(first.Equals(later));
    EXPECT_NE(first.Hash(), later.Hash());
    EXPECT_FLOAT_EQ(likelier.ChanceToTrigger(), 0.5f);
    EXPECT_EQ(likelier.SessionCooldown(), 4) << "a trigger made with a chance keeps the usual cooldown";
}

// The settings' JSON, as remote data would override them: the account's key stays out of it, and each trigger is
// written under its kind with its short member names.
TEST_F(SessionRecordingTest, TheSettingsJsonLeavesOutTheKeyAndNamesEachTriggersKind) {
    LoadGlobalData();
    const Ref<SessionRecordingSettings> settings = LoadText<SessionRecordingSettings>(
        "!SessionRecordingSettings {APIKey: key-1, Enabled: true, Triggers: [!PurchaseSessionRecordingTrigger "
        "{ChanceToTrigger: 0.25, SessionCooldown: 2}]}");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->APIKey(), "key-1");
    JsonSerializer& serializer = JsonDataStorageUtils::GetJsonSerializer();
    const Json json = serializer.WriteBody(*settings);
    EXPECT_EQ(json.Dump(),
              R"({"Enabled":true,"ChanceToRecordUser":0.0002,"Triggers":[{"$type":"PurchaseSessionRecordingTrigger",)"
              R"("Chnc":0.25,"SsnCld":2}]})");

    SessionRecordingSettings read;
    serializer.Populate(json, read);
    ASSERT_EQ(read.Triggers().size(), 1u);
    EXPECT_TRUE(Cast<PurchaseSessionRecordingTrigger>(read.Triggers()[0]));
    EXPECT_FLOAT_EQ(read.Triggers()[0]->ChanceToTrigger(), 0.25f);
    EXPECT_EQ(read.Triggers()[0]->SessionCooldown(), 2);
    EXPECT_TRUE(read.APIKey().empty());
}

}  // namespace
}  // namespace Korrin
