/*
 * Runs a ladder of special offers, one on sale at a time. TryStartOffer picks a step by weighted
 * chance, stores its pack as the active one and starts the offer timer. The sale ends either when
 * that timer expires, which OnOfferTimerStateChanged handles, or through OnSpecialOfferBought;
 * both clear the active pack and start the cooldown. Counts and times live in SpecialOffersSO, and
 * they feed back into the weights of the next choice. Changes to that data must be followed by
 * MarkDirty.
 */
#include "Korrin/SpecialOffers/ASpecialOffersManager.h"

#include <stdexcept>

#include "Engine/Core/Box.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Timer/TimerControllers.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(ASpecialOffersManager, ABaseServiceManager<>) {
    FIELD(SpecialOfferWindow);
    FIELD(ClaimRewardWindow);
    FIELD(_specialOfferTimer).Required();
    FIELD(_specialOfferCooldownTimer).Required();
}

namespace {

// Null when there is no window manager, which callers cannot tell from an offer that was not due.
Ref<WindowDetail> Open(const Ref<WindowDefinition>& window, Ref<Object> context) {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    return windows ? windows->OpenWindowOnRoot(window, std::move(context)) : nullptr;
}

}  // namespace

bool ASpecialOffersManager::IsOfferTimerRunning() const {
    return _specialOfferTimer && _specialOfferTimer->IsRunning();
}

void ASpecialOffersManager::PauseTimer() {
    if (IsOfferTimerRunning()) _specialOfferTimer->PauseIfRunning();
}

void ASpecialOffersManager::ResumeTimer() {
    if (_specialOfferTimer && _specialOfferTimer->IsPaused()) _specialOfferTimer->Unpause();
}

void ASpecialOffersManager::ClearPauseData() {
    if (_specialOfferTimer && _specialOfferTimer->IsPaused()) _specialOfferTimer->RemoveActiveTimer();
}

Ref<ISpecialOfferRewardPack> ASpecialOffersManager::GetActiveOffer() {
    return SpecialOffersSO().ActiveRewardPack();
}

Ref<ISpecialOfferDefinition> ASpecialOffersManager::TryGetOfferByID(const std::string& id) const {
    for (const Ref<ISpecialOfferDefinition>& offer : SpecialOfferGenerators()) {
        if (offer && offer->OfferID() == id) return offer;
    }
    return nullptr;
}

Ref<WindowDetail> ASpecialOffersManager::TryStartOffer() {
    if (!IsGlobalConditionMet() || IsOfferTimerRunning()) return nullptr;
    if (GetNextSpecialOfferTime() > TimerUtils::Now()) return nullptr;
    // Choosing comes after the checks because it has effects: it makes the pack active and records
    // the offer as shown.
    const Ref<ISpecialOfferRewardPack> pack = ChooseNewActiveOffer();
    if (!pack) return nullptr;
    // The timer counts seconds, so an offer of 2 hours runs for 7200. The offer's ID goes along
    // with it.
    _specialOfferTimer->StartTimer(static_cast<float>(pack->HourDuration() * 3600), pack->OfferID());
    return DisplayOffer(pack);
}

Ref<WindowDetail> ASpecialOffersManager::TryStartOrShowOffer() {
    if (!IsOfferTimerRunning()) return TryStartOffer();
    const Ref<ISpecialOfferRewardPack> pack = GetActiveOffer();
    if (!pack) {
        // A timer with nothing on sale has nothing to show: let it run out.
        _specialOfferTimer->ExpireTimer(true, false);
        return nullptr;
    }
    const std::optional<DateTime> shown = TryGetSpecialOfferLastShownTime(pack->OfferID());
    // With a delay of 4 hours, an offer shown 3 hours ago stays closed and one shown 5 hours ago
    // opens again. An offer with no recorded showing opens at once.
    if (shown && TimerUtils::Now() - *shown < TimeSpan::FromHours(MinShowDelayHours())) return nullptr;
    return ShowActiveOffer();
}

// Records no showing itself; RegisterSpecialOfferShown is a separate call, and the delay in
// TryStartOrShowOffer depends on it.
Ref<WindowDetail> ASpecialOffersManager::ShowActiveOffer() {
    return Open(SpecialOfferWindow, GetActiveOffer());
}

Ref<WindowDetail> ASpecialOffersManager::DisplayOffer(const Ref<ISpecialOfferRewardPack>& pack) {
    return Open(SpecialOfferWindow, pack);
}

void ASpecialOffersManager::RegisterSpecialOfferShown(const std::string& id) {
    SpecialOffersSO().RegisterSpecialOfferShown(id);
    MarkDirty();
}

void ASpecialOffersManager::RegisterSpecialOfferBought(const std::string& id) {
    SpecialOffersSO().RegisterSpecialOfferBought(id);
    MarkDirty();
}

int ASpecialOffersManager::GetNumTimesSpecialOfferBought(const std::string& id) {
    return SpecialOffersSO().GetNumTimesSpecialOfferBought(id);
}

std::optional<DateTime> ASpecialOffersManager::TryGetSpecialOfferLastBoughtTime(const std::string& id) {
    return SpecialOffersSO().TryGetSpecialOfferLastBoughtTime(id);
}

std::optional<DateTime> ASpecialOffersManager::TryGetSpecialOfferLastShownTime(const std::string& id) {
    return SpecialOffersSO().TryGetSpecialOfferLastShownTime(id);
}

int ASpecialOffersManager::GetTotalTimesSpecialOfferBought() {
    return SpecialOffersSO().GetTotalTimesSpecialOfferBought();
}

void ASpecialOffersManager::ResetAll() {
    // The data goes before the timers, so that an expiry reported by the offer timer is not
    // counted for the pack that was on sale. The cooldown timer is ended last because such an
    // expiry can start it.
    SpecialOffersSO().WipeData();
    MarkDirty(DirtyFlag::Immediate);
    if (_specialOfferTimer) _specialOfferTimer->ExpireTimer(true, false);
    if (_specialOfferCooldownTimer) _specialOfferCooldownTimer->ExpireTimer(true, false);
}

bool ASpecialOffersManager::GrantActiveOfferRewards() {
    // The pack is held in a local because expiring the timer can clear the active pack, and its
    // content is still to be granted.
    const Ref<ISpecialOfferRewardPack> pack = GetActiveOffer();
    if (!pack) return false;
    _specialOfferTimer->ExpireTimer(true, false);
    return pack->GrantContent();
}

Ref<WindowDetail> ASpecialOffersManager::ShowClaimRewardWindow(const DisplayUpdates& updates) {
    // The updates are a plain value, while a window context must be an Object, hence the box.
    return Open(ClaimRewardWindow, Boxed(updates));
}

Ref<WindowDetail> ASpecialOffersManager::ShowClaimRewardWindow(const Ref<IRewardInstance>& reward) {
    return Open(ClaimRewardWindow, reward);
}

void ASpecialOffersManager::OnSpecialOfferBought(const Ref<ISpecialOfferRewardPack>& pack,
                                                 const Ref<StoreProduct>& product) {
    SpecialOffersSO().SetActiveRewardPack(nullptr);
    // A bought offer has not run out: its paused timer goes without expiring.
    ClearPauseData();
    if (pack) {
        // The showing is recorded before StartCooldown, which works from the last shown time.
        // Without a pack nothing is recorded, but the cooldown is still considered.
        RegisterSpecialOfferShown(pack->OfferID());
        RegisterSpecialOfferBought(pack->OfferID());
    }
    StartCooldown();
    MarkDirty();
}

DateTime ASpecialOffersManager::GetNextSpecialOfferTime() {
    const std::optional<DateTime> shown = SpecialOffersSO().LastShownSpecialOfferTime();
    // An offer shown at 10:00 with a delay of 4 hours allows the next at 14:00. With none shown
    // yet the earliest date is returned, so the first offer does not have to wait.
    return shown ? shown->AddHours(MinDelayHours()) : DateTime::MIN;
}

Ref<ISpecialOfferRewardPack> ASpecialOffersManager::ChooseNewActiveOffer() {
    std::vector<float> weights;
    // The weights must hold something above 0 before an index is drawn. Null entries keep a weight
    // of 0, which the use of the drawn offer relies on.
    if (SpecialOfferGenerators().empty() || !GetOfferWeights(weights)) return nullptr;
    const Ref<ISpecialOfferDefinition>& offer = SpecialOfferGenerators()[RandomHelper::RandomWeightedIndex(weights)];
    Ref<ISpecialOfferRewardPack> pack = offer->CreateSpecialOfferPack();
    SpecialOffersSO().SetActiveRewardPack(pack);
    RegisterSpecialOfferShown(offer->OfferID());
    return pack;
}

// A step is open up to one above the highest shown and the highest bought, so a new player can get
// only step 0. Take three available steps with highest shown 1 and highest bought 0: step 2 is
// closed. Step 1, expired 3 times and never bought, weighs 2 / 5 = 0.4. Step 0, bought once and
// expired once, weighs 1 * 0.5, giving 0.5, 0.4 and 0. Returns false when no step weighs anything.
bool ASpecialOffersManager::GetOfferWeights(std::vector<float>& weights) {
    const std::vector<Ref<ISpecialOfferDefinition>>& ladder = SpecialOfferGenerators();
    const std::vector<float> rates = GetOfferSuccessRates();
    const int highestShown = GetHighestShownOfferIndex();
    const int highestBought = GetHighestBoughtOfferIndex();
    weights.assign(ladder.size(), 0);
    // From the top down: a lower step weighs only when it sells better than every open step above it.
    float bestRate = -1;
    for (int i = std::ssize(ladder) - 1; i >= 0; --i) {
        const float rate = rates[i];
        if (!ladder[i] || !ladder[i]->IsAvailable() || i > highestShown + 1 || i > highestBought + 1 ||
            rate <= bestRate)
            continue;
        // An offer that has only expired keeps a shrinking chance: 2/3 after one expiry, 1/2 after
        // two. It leaves bestRate alone, so it does not shut out the steps below it.
        if (rate == 0) {
            const int expired = SpecialOffersSO().GetNumTimesSpecialOfferExpired(ladder[i]->OfferID());
            weights[i] = 2.0f / static_cast<float>(expired + 2);
            continue;
        }
        // Higher steps count for more at the same rate: 0.5 weighs 1.5 at index 2 and 0.5 at index
        // 0. A lower step with an equal rate is passed over.
        weights[i] = static_cast<float>(i + 1) * rate;
        bestRate = rate;
    }
    LogSpecialOffersData(weights, rates);
    return std::ranges::any_of(weights, [](float weight) { return weight > 0; });
}

std::vector<float> ASpecialOffersManager::GetOfferSuccessRates() {
    std::vector<float> rates;
    for (int i = 0; i < std::ssize(SpecialOfferGenerators()); ++i) rates.push_back(GetOfferSuccessRate(i));
    return rates;
}

float ASpecialOffersManager::GetOfferSuccessRate(int index) {
    const Ref<ISpecialOfferDefinition>& offer = SpecialOfferGenerators().at(index);
    if (!offer) return 0;
    const int bought = SpecialOffersSO().GetNumTimesSpecialOfferBought(offer->OfferID());
    const int expired = SpecialOffersSO().GetNumTimesSpecialOfferExpired(offer->OfferID());
    // An offer that has never expired rates 1, even if it was never bought, which also avoids
    // dividing by zero. Bought once and expired 3 times gives 0.25.
    return expired == 0 ? 1.0f : static_cast<float>(bought) / static_cast<float>(bought + expired);
}

int ASpecialOffersManager::GetHighestShownOfferIndex() {
    const std::vector<Ref<ISpecialOfferDefinition>>& ladder = SpecialOfferGenerators();
    for (int i = std::ssize(ladder) - 1; i >= 0; --i) {
        if (ladder[i] && SpecialOffersSO().TryGetSpecialOfferLastShownTime(ladder[i]->OfferID())) return i;
    }
    // With -1 for none, the limit of one step further in GetOfferWeights comes to index 0.
    return -1;
}

int ASpecialOffersManager::GetHighestBoughtOfferIndex() {
    const std::vector<Ref<ISpecialOfferDefinition>>& ladder = SpecialOfferGenerators();
    for (int i = std::ssize(ladder) - 1; i >= 0; --i) {
        if (ladder[i] && SpecialOffersSO().TryGetSpecialOfferLastBoughtTime(ladder[i]->OfferID())) return i;
    }
    return -1;
}

void ASpecialOffersManager::OnEnable() {
    if (!_specialOfferTimer) return;
    _specialOfferTimer->SignalOnTimerStateChange.AddListener(this, &ASpecialOffersManager::OnOfferTimerStateChanged);
    // The current state is handled at once, so that a change made while nothing listened is caught
    // up with. Meeting Expired twice counts one expiry, since the first pass clears the active
    // pack.
    OnOfferTimerStateChanged(_specialOfferTimer->State());
}

void ASpecialOffersManager::OnDisable() {
    if (_specialOfferTimer)
        _specialOfferTimer->SignalOnTimerStateChange.RemoveListener(this,
                                                                    &ASpecialOffersManager::OnOfferTimerStateChanged);
}

void ASpecialOffersManager::OnOfferTimerStateChanged(TimerState state) {
    switch (state) {
        case TimerState::Undefined:
        case TimerState::NotRunning:
        // A paused offer is still on sale, so its pack stays active and no cooldown starts.
        case TimerState::Paused: return;
        case TimerState::Running:
            if (_specialOfferCooldownTimer && _specialOfferCooldownTimer->IsRunning()) {
                Debug::LogErrorFormat(
                    "[SpecialOfferManager] Cooldown timer still had {} seconds left when new offer started!",
                    _specialOfferCooldownTimer->GetRemainingTime());
                _specialOfferCooldownTimer->ExpireTimer(true, false);
                MarkDirty();
            }
            return;
        case TimerState::Expired:
            // The expiry is counted before the pack is cleared, because its ID is needed for the
            // count.
            if (const Ref<ISpecialOfferRewardPack> pack = GetActiveOffer())
                SpecialOffersSO().RegisterSpecialOfferExpired(pack->OfferID());
            SpecialOffersSO().SetActiveRewardPack(nullptr);
            StartCooldown();
            MarkDirty();
            return;
    }
    // Each case above returns, so only a value outside them gets here.
    throw std::out_of_range("newState");
}

// Starts only for the time that is left: with a delay of 24 hours and a showing 20 hours ago, the
// timer runs 14400 seconds. When the delay has already passed it is not started. TryStartOffer
// checks the computed time itself and not this timer.
void ASpecialOffersManager::StartCooldown() {
    const TimeSpan untilNext = GetNextSpecialOfferTime() - TimerUtils::Now();
    if (untilNext > TimeSpan() && _specialOfferCooldownTimer)
        _specialOfferCooldownTimer->StartTimer(untilNext.TotalSeconds());
}

void ASpecialOffersManager::MarkDirty(DirtyFlag flag) {
    RootSaveObject().SetDirty(flag);
}

}  // namespace Korrin
