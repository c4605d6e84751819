/*
 * Walks from the settings to the account window, taps Save while no player is signed in, and
 * checks the answer on the screen. The hint's text, icon and position are read from the live
 * scene, and a listener counts the device's toasts from before the tap.
 */
#include "Engine/Device/Device.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/GameTest.h"
#include "Entities/Online/ForceSaveButton.h"
#include "Entities/View/Messages/HintMessage.h"
#include "Entities/View/Messages/MessagesManager.h"

namespace Entities {
namespace {

class ForceSaveButtonTest : public GameTest {};

// Saving by hand answers beside the button that was tapped, with the icon of how it went, not in the device's toast.
TEST_F(ForceSaveButtonTest, AFailedSaveIsToldInAHintAtTheButtonWithTheWarningIcon) {
    Boot().Tap("Settings");
    Play().WaitFor("Account");
    Play().Tap("Account");
    Play().WaitFor("Save");
    ForceSaveButton* save = Scene::FindComponents<ForceSaveButton>().at(0);
    int toasts = 0;
    Device::ToastSignal().AddListener(save, [&](const std::string&, bool) { ++toasts; });
    Play().Tap("Save");
    Play().WaitForText("Not signed in");

    const std::vector<HintMessage*> hints = Scene::FindComponents<HintMessage>();
    ASSERT_EQ(hints.size(), 1u);
    // Checked for null before the comparison, or an image without a sprite could pass for the
    // warning icon.
    const Ref<Sprite> warning = AGame::Service<MessagesManager>()->WarningIcon();
    ASSERT_TRUE(warning);
    bool warned = false;
    for (const Image* image : hints[0]->Owner().GetComponentsInChildren<Image>())
        warned |= image->GetSprite() == warning;
    EXPECT_TRUE(warned);
    const Rect hint = RectTransform::Of(hints[0]->Owner()).ScreenRect();
    const Rect button = RectTransform::Of(save->Owner()).ScreenRect();
    // Only the height on the screen is compared: for a button 80 high, the two centres must lie
    // less than 160 apart.
    EXPECT_LT(std::abs(hint.Center().y - button.Center().y), button.height * 2)
        << "beside the button, not low on the screen";
    EXPECT_EQ(toasts, 0);
}

}  // namespace
}  // namespace Entities
