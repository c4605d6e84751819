/*
 * Tests the offer-wall network component and its ads format against a scripted service. The
 * fixture installs the service, spawns both components on one object and runs the frames in which
 * the network connects; the outcome is then up to the test, which dispatches signals such as
 * ConnectSucceeded itself. Most calls into the service are kept as short texts in Asked, while
 * placements count their requests and shows. The wall service and the consent service sit in
 * global slots and are taken out again after use.
 */
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/OfferWallNetwork/OfferWallNetworkAdverts.h"
#include "Korrin/Consent/ConsentManager.h"
#include "Korrin/Consent/IConsentSdk.h"
#include "Korrin/Data/Variables/Variables.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Purchasing/IAPManager.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

// Showing this placement only counts; it raises no shown or dismissed report, so a test dispatches
// those signals itself when it needs them.
class ScriptedPlacement final : public IOfferWallPlacement {
public:
    explicit ScriptedPlacement(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const override { return _name; }
    void RequestContent() override { ++Requests; }
    bool IsContentReady() const override { return Ready; }
    void ShowContent() override { ++Shows; }

    bool Ready = false;
    int Requests = 0;
    int Shows = 0;

private:
    std::string _name;
};

/// An offer-wall service that records what it is asked and reports what the test says.
class ScriptedWallSdk final : public IOfferWallSdk {
public:
    // The key is left out of the record, so a connection without a user id reads "connect " with a
    // trailing blank.
    void Connect(const std::string&, const std::string& userId) override { Asked.push_back("connect " + userId); }
    bool IsConnected() const override { return Connected; }
    void SetUserId(const std::string& userId) override { Asked.push_back("user " + userId); }
    void SetAdvertisingIdOptOut(bool) override {}
    void SetPrivacy(std::optional<bool> consent, std::optional<bool> gdpr, std::optional<bool>) override {
        Asked.emplace_back("privacy");
        Privacy = {consent, gdpr};
    }
    void ReportPurchase(const std::string& currency, double price) override {
        Asked.push_back(fmt::format("purchase {} {}", currency, price));
    }
    void RequestBalance() override { Asked.emplace_back("balance"); }
    Ref<IOfferWallPlacement> CreatePlacement(const std::string& name) override {
        const auto placement = New<ScriptedPlacement>(name);
        Placements.push_back(placement);
        return placement;
    }

    // Changed only by a test: dispatching ConnectSucceeded leaves it as it is.
    bool Connected = false;
    std::vector<std::string> Asked;
    std::pair<std::optional<bool>, std::optional<bool>> Privacy;
    std::vector<Ref<ScriptedPlacement>> Placements;
};

class OfferWallNetworkTest : public KorrinTest {
protected:
    OfferWallNetworkTest() {
        // Has to come before the spawn, since the network connects through the installed service
        // in the frames run below.
        IOfferWallSdk::Installed() = _sdk;
        SceneObject& network = Spawn(R"(
components: [!OfferWallNetworkAdverts {InitializeOnStart: true, TrackIAPs: false}, !OfferWallNetworkAds {}])");
        _format = network.GetComponent<OfferWallNetworkAds>();
        RunFrames();
    }
    ~OfferWallNetworkTest() override { IOfferWallSdk::Installed() = nullptr; }

    // The network creates the main page first and the message second, and these two accessors rely
    // on that order; at() throws while the placement does not exist.
    ScriptedPlacement& Main() const { return *_sdk->Placements.at(0); }
    ScriptedPlacement& Message() const { return *_sdk->Placements.at(1); }

    Ref<ScriptedWallSdk> _sdk = New<ScriptedWallSdk>();
    Weak<OfferWallNetworkAds> _format;
};

/// A consent service that requires privacy options, as in a country that has such rules.
class RegulatedConsentSdk final : public IConsentSdk {
public:
    void RequestConsentInfoUpdate(ConsentFormCallback) override {}
    bool CanRequestAds() const override { return true; }
    ConsentStatus GetConsentStatus() const override { return ConsentStatus::Obtained; }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override {
        return PrivacyOptionsRequirementStatus::Required;
    }
    void LoadAndShowConsentFormIfRequired(ConsentFormCallback) override {}
    void ShowPrivacyOptionsForm(ConsentFormCallback) override {}
};

TEST_F(OfferWallNetworkTest, TheWallIsToldTheConsentThatTheConsentStepSettled) {
    ConsentManager::SetPersonalizedAdsConsentReceived(true);
    _sdk->ConnectSucceeded.Dispatch();
    // The pair is consent, then gdpr. The second value is false here and turns true below, once a
    // consent service that requires privacy options is installed.
    EXPECT_EQ(_sdk->Privacy, std::pair(std::optional(true), std::optional(false)));

    IConsentSdk::Installed() = New<RegulatedConsentSdk>();
    ConsentManager::SetPersonalizedAdsConsentReceived(false);
    _sdk->ConnectSucceeded.Dispatch();
    EXPECT_EQ(_sdk->Privacy, std::pair(std::optional(false), std::optional(true))) << "asked again on each report";
    IConsentSdk::Installed() = nullptr;
}

TEST_F(OfferWallNetworkTest, ASecondConnectionReportStartsTheWallOnlyOnce) {
    _sdk->ConnectSucceeded.Dispatch();
    _sdk->ConnectSucceeded.Dispatch();
    EXPECT_EQ(_sdk->Placements.size(), 2) << "the main page and the message, once";
    EXPECT_EQ(Main().Requests, 1);

    std::vector<int64_t> totals;
    _format->OnOfferWallCurrencyChangeSignal.AddListener(
        _format, [&](const OfferWallCurrencyUpdates& updates, const std::string& wallet) {
            EXPECT_EQ(wallet, "OfferWallW") << "the same mirror as the reward service's";
            totals.push_back(updates.at(0).Total);
        });
    // Had the second report subscribed the format again, this one answer would put 40 in the list
    // twice.
    _sdk->BalanceAnswered.Dispatch("credits", 40);
    EXPECT_THAT(totals, ElementsAre(40)) << "heard once";
}

TEST_F(OfferWallNetworkTest, RequestsBeforeTheAnswerShareOnePromiseAndAFailureFailsIt) {
    _sdk->ConnectSucceeded.Dispatch();
    const Ref<Promise<OfferWallCurrencyUpdates>> first = _format->GetCurrencyUpdate();
    // Until an answer comes, a second caller gets the same promise. The answer settles it, so the
    // next call returns a new one, which the failure report then fails.
    EXPECT_EQ(_format->GetCurrencyUpdate(), first);
    _sdk->BalanceAnswered.Dispatch("credits", 25);
    ASSERT_TRUE(first->Fulfilled());
    const Ref<Promise<OfferWallCurrencyUpdates>> second = _format->GetCurrencyUpdate();
    EXPECT_NE(second, first);
    _sdk->BalanceFailed.Dispatch("offline");
    EXPECT_TRUE(second->Failed());
}

TEST_F(OfferWallNetworkTest, TheMessageComesFirstAndNeverOverAVisibleWall) {
    _sdk->ConnectSucceeded.Dispatch();
    Main().Ready = Message().Ready = true;
    EXPECT_TRUE(_format->ShowIfReady("menu"));
    EXPECT_EQ(Message().Shows, 1);
    EXPECT_EQ(Main().Shows, 0);
    // Both placements are still ready, so the refusal below comes from the visible wall alone.
    _sdk->ContentShown.Dispatch(Message());
    EXPECT_FALSE(_format->ShowIfReady("menu")) << "not over a visible wall";
    _sdk->ContentDismissed.Dispatch(Message());
    EXPECT_FALSE(_format->IsVisible());
    EXPECT_EQ(_format->CurrentPlacementID(), std::nullopt);
}

TEST_F(OfferWallNetworkTest, EachFailureReportOfTheWallIsLoggedWithWhatItCarries) {
    _sdk->ConnectFailed.Dispatch(3, "no network");
    EXPECT_THAT(TakeErrors(), ElementsAre("[OfferWallNetworkAdverts] Initialize failed (3): no network"));
    _sdk->ConnectWarning.Dispatch(4, "slow");
    _sdk->UserIdFailed.Dispatch(5, "taken");
    OfferWallNetworkAdverts& network = *_format->GetComponent<OfferWallNetworkAdverts>();
    // These two handlers are called directly and carry no code or no details. They log warnings,
    // whereas a failed connection with its details is logged as an error.
    network.HandleConnectFailedWithoutDetails();
    network.HandleSetUserIDFailureMessage("taken");
    EXPECT_THAT(TakeWarnings(), ElementsAre("[OfferWallNetworkAdverts] Initialize warning (4): slow",
                                            "[OfferWallNetworkAdverts] Unable to set UserID (5): taken",
                                            "[OfferWallNetworkAdverts] Initialize failed",
                                            "[OfferWallNetworkAdverts] Unable to set UserID: taken"));
    EXPECT_FALSE(network.IsInitialized());
}

// A failed request names the placement that the game last showed, or none.
TEST_F(OfferWallNetworkTest, AFailedRequestNamesTheLastPlacementShown) {
    _sdk->ConnectSucceeded.Dispatch();
    _sdk->RequestFailed.Dispatch(Main(), "no fill");
    Main().Ready = true;
    ASSERT_TRUE(_format->ShowIfReady("shop"));
    // The message fails here, yet the warning says 'shop': the name is the one last given to
    // ShowIfReady, whichever placement reports the failure. Before the first showing it is 'null'.
    _sdk->RequestFailed.Dispatch(Message(), "timeout");
    EXPECT_THAT(TakeWarnings(),
                ElementsAre("[OfferWallNetworkAds] Offer wall 'null' Placement request failed! Error: no fill",
                            "[OfferWallNetworkAds] Offer wall 'shop' Placement request failed! Error: timeout"));
}

// The player's id goes with a connection that the component starts, and follows one that was made before it.
TEST_F(OfferWallNetworkTest, TheUserIdGoesWithTheConnectionOrFollowsOneMadeElsewhere) {
    // Picks out the calls that carry the player's id and empties the whole record, so a later use
    // sees only the calls made since.
    const auto identity = [&] {
        std::vector<std::string> asked;
        std::ranges::copy_if(_sdk->Asked, std::back_inserter(asked), [](const std::string& call) {
            return call.starts_with("connect") || call.starts_with("user");
        });
        _sdk->Asked.clear();
        return asked;
    };
    EXPECT_THAT(identity(), ElementsAre("connect ")) << "without an id, nothing but the key";
    AddContent("Tests/UserID", "!StringVariable {}");
    Assets::Load<StringVariable>("Tests/UserID")->SetValue("keeper-9");

    Spawn(
        "components: [!OfferWallNetworkAdverts {InitializeOnStart: true, TrackIAPs: false, CustomUserID: "
        "Tests/UserID}]");
    RunFrames();
    // The fixture's network hears this report as well. No "user" call follows from either, since
    // the id already went with the connection.
    _sdk->ConnectSucceeded.Dispatch();
    EXPECT_THAT(identity(), ElementsAre("connect keeper-9")) << "the connection carried it";

    // The service now counts as connected and the next component is not set to connect at the
    // start, so the id is sent on its own.
    _sdk->Connected = true;
    Spawn("components: [!OfferWallNetworkAdverts {TrackIAPs: false, CustomUserID: Tests/UserID}]");
    RunFrames();
    EXPECT_THAT(identity(), ElementsAre("user keeper-9"));
}

// The wall hears of purchases only when the network is set to report them and the player agreed to personalised ads
// when it connected.
TEST_F(OfferWallNetworkTest, PurchasesAreReportedOnlyWhenTrackedAndConsentedAtTheConnection) {
    IAPManager& purchases = AddService<IAPManager>("{InitializeOnAwake: false}");
    const auto product = New<StoreProduct>();
    product->Metadata.IsoCurrencyCode = "EUR";
    product->Metadata.LocalizedPrice = 4.99;
    // Counts the purchase reports and empties the record, so a look at the text of a report has to
    // come before this call.
    const auto reported = [&] {
        const auto count =
            std::ranges::count_if(_sdk->Asked, [](const std::string& call) { return call.starts_with("purchase"); });
        _sdk->Asked.clear();
        return count;
    };
    // Networks from earlier steps stay in the scene and hear each new ConnectSucceeded too, so the
    // counts below cover them as well as the newest one.
    const auto connectNetwork = [&](const std::string& fields) {
        Spawn("components: [!OfferWallNetworkAdverts " + fields + "]");
        RunFrames();
        _sdk->ConnectSucceeded.Dispatch();
        RunFrames();
    };
    ConsentManager::SetPersonalizedAdsConsentReceived(false);
    connectNetwork("{InitializeOnStart: true}");
    // Consent given after the connection comes too late for the first network. It stays silent
    // even after the next ConnectSucceeded, which is why the second count is 0 as well.
    ConsentManager::SetPersonalizedAdsConsentReceived(true);
    purchases.OnPurchaseClaimedEvent.Dispatch(product);
    EXPECT_EQ(reported(), 0) << "no consent when it connected";

    connectNetwork("{InitializeOnStart: true, TrackIAPs: false}");
    purchases.OnPurchaseClaimedEvent.Dispatch(product);
    EXPECT_EQ(reported(), 0) << "not set to report";

    // TrackIAPs is left out and the purchase is reported, so tracking is on by default. Four
    // networks are listening by now, and only this one reports.
    connectNetwork("{InitializeOnStart: true}");
    purchases.OnPurchaseClaimedEvent.Dispatch(product);
    EXPECT_THAT(_sdk->Asked, testing::Contains("purchase EUR 4.99"));
    EXPECT_EQ(reported(), 1);
    ConsentManager::SetPersonalizedAdsConsentReceived(false);
}

TEST_F(OfferWallNetworkTest, ReportedTextsThatAreNoWholeNumbersCountNothing) {
    // "totalCredits" is taken as the total of "credits", so the two entries make one update. "12"
    // becomes the change, while "4.5" is no whole number and leaves the total at 0 with one
    // warning.
    const auto updates = OfferWallNetworkAds::ProcessCurrencies({{"credits", "12"}, {"totalCredits", "4.5"}});
    EXPECT_EQ(updates.at(0).Change, 12);
    EXPECT_EQ(updates.at(0).Total, 0);
    EXPECT_EQ(TakeWarnings().size(), 1);
    EXPECT_EQ(OfferWallNetworkAds::PrintCurrencyUpdates(updates), "[credits-Change:12 Total:0]");
}

}  // namespace
}  // namespace Korrin
