/*
 * Turns an offer's authored reward into an instance and pays out a running offer. GrantContent
 * runs its checks first, then claims without display, then hands the collected updates to the
 * offers manager to show. The purchase count is read back from that manager, less a purchase that
 * has only just been made.
 */
#include "Korrin/SpecialOffers/SpecialOfferDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Claiming/GlobalCurrencyClaimer.h"
#include "Korrin/SpecialOffers/ASpecialOffersManager.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Korrin {

namespace {
/// How long a purchase is left out of the count.
constexpr TimeSpan RECENT_PURCHASE = TimeSpan::FromTicks(90 * TimeSpan::TICKS_PER_SECOND);
}  // namespace

// The Json names are the keys in the data and are separate from the C++ names, so a field can be
// renamed here as long as its key stays.
REFLECT(SpecialOfferDefinition, Object) {
    FIELD(_offerID).Json("ID");
    FIELD(_offerName).Json("LocString");
    FIELD(_hourDuration).Json("duration");
    FIELD(_percentDiscount).Json("discount");
    FIELD(RewardDefinition);
}

REFLECT(SpecialOfferRewardPack, Object) {
    type.JsonName("SpOfRewPack");
    FIELD(_offerID).Json("ID");
    FIELD(_offerName).Json("LocString");
    FIELD(_hourDuration).Json("duration");
    FIELD(_percentDiscount).Json("discount");
    FIELD(_rewardInstance).Json("rew");
}

// Null when no reward is authored. A pack given that null refuses to grant its content.
Ref<IRewardInstance> SpecialOfferDefinition::GetRewardInstance() {
    return RewardDefinition ? RewardDefinition->CreateReward(false) : nullptr;
}

bool SpecialOfferRewardPack::GrantContent() {
    // The manager itself is not used below; its presence is a condition for claiming.
    if (!AGame::TryGetService<ICurrencyManager>()) {
        Debug::LogErrorFormat("[{}] Cannot find Currency manager service", TypeName());
        return false;
    }
    const Weak<IGlobalCurrencyClaimer> claimer = AGame::TryGetService<IGlobalCurrencyClaimer>();
    if (!claimer) {
        Debug::LogErrorFormat("[{}] Cannot find IGlobalCurrencyClaimer service", TypeName());
        return false;
    }
    if (!_rewardInstance || !claimer->CanBeFullyClaimed(*_rewardInstance)) {
        Debug::LogErrorFormat("[{}] Unable to claim entire reward", TypeName());
        return false;
    }
    DisplayUpdates updates;
    // Nothing may fail past this point: the reward is claimed, so the result is true even when no
    // offers manager is there to show the updates.
    claimer->TryClaimSilently(*_rewardInstance, false, updates);
    if (const Weak<ASpecialOffersManager> offers = AGame::TryGetService<ASpecialOffersManager>())
        offers->ShowClaimRewardWindow(updates);
    return true;
}

int SpecialOfferRewardPack::GetNumTimesBought() const {
    const Weak<ASpecialOffersManager> offers = AGame::TryGetService<ASpecialOffersManager>();
    if (!offers) return 0;
    const int count = offers->GetNumTimesSpecialOfferBought(_offerID);
    const std::optional<DateTime> last = offers->TryGetSpecialOfferLastBoughtTime(_offerID);
    // With 3 purchases, the last 30 seconds ago, the answer is 2; from 90 seconds on it is 3.
    // Testing the count first keeps the answer from falling to -1.
    return count > 0 && last && TimerUtils::Now() - *last < RECENT_PURCHASE ? count - 1 : count;
}

}  // namespace Korrin
