/*
 * Boots the whole game, adds currency to the global wallet silently with an animation, and checks
 * what the player sees and hears, and what the save holds after a restart in mid-flight.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Time/Clock.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/GameTest.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectPlayer.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Entities {
namespace {

using testing::IsSupersetOf;

using WalletGameTest = GameTest;

Wallet& Purse() {
    return AGame::Service<ICurrencyManager>()->GlobalWallet();
}

bool ACoinRings() {
    const SceneObject& player = AGame::Service<ISoundManager>()->GetSoundEffectPlayer().Owner();
    return std::ranges::any_of(player.GetComponentsInChildren<AudioSource>(), [](AudioSource* source) {
        return source->IsPlaying() && source->Clip()->AssetName() == "Coin";
    });
}

TEST_F(WalletGameTest, CoinsRingAsTheyReachTheMenusCounter) {
    Boot();
    Purse().SetCurrency({CurrencyGlobalData::Instance()->SoftCurrency, 0});
    Purse().AddCurrencySilent({CurrencyGlobalData::Instance()->SoftCurrency, 777})->Animate();
    // The sound must be absent here, or the last check would not show that the arrival starts it.
    EXPECT_FALSE(ACoinRings());

    EXPECT_TRUE(Play().RunUntil([] { return std::ranges::count(App::GameState::VisibleTexts(), "777") == 1; }));
    EXPECT_TRUE(ACoinRings());
}

TEST_F(WalletGameTest, QuittingInMidFlightLosesNothingAndEnergyRefillsMeanwhile) {
    Boot();
    Purse().SetCurrency({CurrencyGlobalData::Instance()->Energy, 0});
    Purse().SetCurrency({CurrencyGlobalData::Instance()->Gems, 0});
    Purse().AddCurrencySilent({CurrencyGlobalData::Instance()->Gems, 777})->Animate();
    // Sixteen minutes from zero energy bring back three units and not yet a fourth, hence the 3/30
    // after the restart. The skip falls before the restart, so the saved time has to count too.
    Clock::Skip(TimeSpan::FromMinutes(16));

    Restart();

    EXPECT_THAT(App::GameState::VisibleTexts(), IsSupersetOf({"777", "3/30"}));
    EXPECT_EQ(App::GameState::Field("wallet")["Gems"], Json(777));
}

}  // namespace
}  // namespace Entities
