/*
 * Compares two sets of keys: those that the cloud save's configuration lists and those of all the
 * variable assets whose type can be saved. A saved variable must be in the configuration or in the
 * test's own list of device-only keys, so a newly added one fails here until somebody decides
 * where it belongs. The check runs on the content itself, with no backend or upload.
 */
#include "Engine/Assets/Assets.h"
#include "Entities/Prelude.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/GameServices/CloudSave/CloudSaveConfig.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Saving/DataContainers/IPersistentDataContainer.h"

namespace Entities {
namespace {

class CloudSaveContentTest : public KorrinTest {
public:
    CloudSaveContentTest() : KorrinTest(true) {}
};

// A player's progress follows them to another device: every saved variable of the game is in the cloud save, but for
// the few that describe this device.
TEST_F(CloudSaveContentTest, EveryProgressVariableIsSynchronised) {
    const std::set<std::string> deviceOnly = {"Saves/Analytics/AbTest",
                                              "Saves/Analytics/SecondsInGame",
                                              "Saves/Analytics/TrackingStart",
                                              "Saves/Analytics/VideosWatched",
                                              "Saves/Analytics/InterstitialsShown",
                                              "Saves/Analytics/UserTrackedState",
                                              "Saves/Analytics/SessionCooldown",
                                              "Saves/Shell/AppOpenCount",
                                              "Saves/Shell/PlayedVersions",
                                              "Saves/Store/Log",
                                              "Saves/CloudSave/Metadata",
                                              "Saves/Notifications/Data"};
    const auto config = Assets::Load<Korrin::CloudSaveConfig>("Online/CloudSave/Config");
    std::set<std::string> synchronised;
    // Both sets must spell a variable the same way, as its full asset key, for the lookup below to
    // match.
    for (const Ref<Korrin::AVariable<>>& variable : config->VariablesToSyncWithServer()) {
        synchronised.insert(variable->Key());
    }
    // Gathered first and checked once, so that one failure names every forgotten key.
    std::vector<std::string> missing;
    for (const std::string& key : Assets::KeysOf(TypeOf<Korrin::AVariable<>>())) {
        // A variable that is no persistent container has nothing to save, so it needs no place in
        // either list.
        if (!Cast<Korrin::IPersistentDataContainer>(Assets::Load<Korrin::AVariable<>>(key).Get())) continue;
        if (!synchronised.contains(key) && !deviceOnly.contains(key)) missing.push_back(key);
    }
    EXPECT_THAT(missing, testing::IsEmpty())
        << "list them in Online/CloudSave.yaml, or here if they stay on the device";
}

}  // namespace
}  // namespace Entities
