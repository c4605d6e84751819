#pragma once

#include "Korrin/CurrencySystem/CurrencyPocketExtensionMethods.h"
#include "Korrin/CurrencySystem/Wallet.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Korrin {

using DisplayUpdates = std::vector<Ref<IUpdateCurrencyDisplayValue>>;

/// The gains that silent claims have yet to show. Playing it flies each to its counter. Parts of one kind of update
/// merge, so a claim result holds one however many currencies were claimed into it.
template <class TDisplayValue = IUpdateCurrencyDisplayValue>
class DisplayValueContextPart final : public AClaimResultContextPart {
public:
    explicit DisplayValueContextPart(std::vector<Ref<TDisplayValue>> updates) : DisplayValues(std::move(updates)) {}
    explicit DisplayValueContextPart(Ref<TDisplayValue> update) : DisplayValues{std::move(update)} {}

    bool TryMerge(const AClaimResultContextPart& other) override {
        const auto* same = dynamic_cast<const DisplayValueContextPart*>(&other);
        if (same && same != this)
            DisplayValues.insert(DisplayValues.end(), same->DisplayValues.begin(), same->DisplayValues.end());
        return same != nullptr;
    }
    void PerformVisualClaim(Vector3 sourceScreenPosition) override {
        for (const Ref<TDisplayValue>& update : std::vector(DisplayValues))
            CurrencyPocketExtensionMethods::AnimateFromScreenPos(*update, Vector2(sourceScreenPosition));
    }
    /// An element of an interface drawn by a camera flies in from where that camera sees it.
    void PerformVisualClaim(const SceneObject& source) override {
        const Camera* camera = TransformExtensions::TryGetCanvasCamera(&source);
        for (const Ref<TDisplayValue>& update : std::vector(DisplayValues)) {
            camera ? CurrencyPocketExtensionMethods::AnimateFromWorldPos(*update, source, *camera)
                   : update->Animate(source);
        }
    }

    std::vector<Ref<TDisplayValue>> DisplayValues;
};

class UpdatedCurrencyCollector;

/// A claimer that tells of each silent claim the display update that it leaves to be shown.
class IClaimCurrencyRewardUpdateValue : public virtual Object {
public:
    /// The claimer, and the update of one currency reward that it claimed silently.
    Signal<IClaimCurrencyRewardUpdateValue&, Ref<IUpdateCurrencyDisplayValue>> OnSilentClaimEvent;
};

/// Gives currency rewards to a wallet. A silent claim raises the real value at once, and leaves the shown one to the
/// claim's result. A currency that the wallet cannot hold is refused.
class AWalletRewardClaimer : public ARewardClaimer<ICurrencyRewardInstance>, public IClaimCurrencyRewardUpdateValue {
    REFLECTED(AWalletRewardClaimer);

public:
    /// Lets go of the listeners and the wallet: a disposed claimer claims nothing.
    void Dispose() override;
    /// Collects the updates of this claimer's silent claims until it is disposed of.
    Ref<UpdatedCurrencyCollector> GetNewUpdatedCurrencyCollector();

    bool ClaimSilently = false;

protected:
    bool CanClaim(const ICurrencyRewardInstance& reward) const override;
    bool Claim(ICurrencyRewardInstance& reward, ClaimResultContext& context) override;
    void AnnounceSilentClaim(ICurrencyRewardInstance& reward, Ref<IUpdateCurrencyDisplayValue> update);

    Weak<Wallet> _targetWallet;
};

class GlobalWalletRewardClaimer final : public AWalletRewardClaimer {
    REFLECTED(GlobalWalletRewardClaimer);

public:
    explicit GlobalWalletRewardClaimer(bool claimSilently = false) { ClaimSilently = claimSilently; }

    void Initialize() override;
};

class CustomWalletRewardClaimer final : public AWalletRewardClaimer {
    REFLECTED(CustomWalletRewardClaimer);

public:
    CustomWalletRewardClaimer() = default;
    CustomWalletRewardClaimer(Wallet& wallet, bool claimSilently);

    void Initialize() override { TrySetWallet(_WalletID); }
    /// Empty while it has no wallet.
    std::string TargetWalletID() const { return _targetWallet ? _targetWallet->WalletID() : ""; }
    /// False, with nothing changed, for the wallet that it has already and for an unknown one.
    bool TrySetWallet(const std::string& walletID);

private:
    std::string _WalletID;
};

/// Claims for show: the wallet's real values never change, and nothing is left to the claim's result.
class FakeWalletRewardClaimer final : public ARewardClaimer<ICurrencyRewardInstance>,
                                      public IClaimCurrencyRewardUpdateValue {
public:
    FakeWalletRewardClaimer(Wallet& wallet, bool claimSilently);

    /// Lets go of the listeners and the wallet.
    void Dispose() override;

    bool ClaimSilently = false;

private:
    bool CanClaim(const ICurrencyRewardInstance& reward) const override;
    bool Claim(ICurrencyRewardInstance& reward, ClaimResultContext& context) override;

    Weak<Wallet> _targetWallet;
};

/// Gathers the display updates of a claimer's silent claims until it is disposed of.
class UpdatedCurrencyCollector final : public Object {
public:
    static Ref<UpdatedCurrencyCollector> Listen(IClaimCurrencyRewardUpdateValue& claimer);
    void Dispose();

    DisplayUpdates UpdatedCurrencies;

private:
    void Add(IClaimCurrencyRewardUpdateValue&, const Ref<IUpdateCurrencyDisplayValue>& update) {
        UpdatedCurrencies.push_back(update);
    }

    Weak<IClaimCurrencyRewardUpdateValue> _targetRewardClaimer;
};

}  // namespace Korrin
