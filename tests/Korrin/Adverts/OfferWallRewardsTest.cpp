/*
 * Runs the offer wall reward service against a scripted wall and checks what the player's wallet
 * holds afterwards. A wall states running totals, and the service keeps a mirror of the totals
 * already paid, so a payment is the gap between the two and a repeated report pays nothing.
 * Reports come in two ways: the wall's signal, which the service hears while async updates are on,
 * or a caller that asks for the difference and then claims it. Boot has to build the currency,
 * claimer, ads and reward services before a report is made. The remaining tests cover where paid
 * currencies fly in from, and the two buttons that check and open the wall.
 */
#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Button.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/OfferWallUtils/OfferWallButtons.h"
#include "Korrin/Adverts/OfferWallUtils/OfferWallManager.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Rewards/Claiming/GlobalCurrencyClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
namespace {

/// An offer wall whose reports the test makes.
class ScriptedWall final : public Component, public IOfferWallAds {
    REFLECTED(ScriptedWall);

public:
    bool IsVisible() const override { return false; }
    bool IsLoaded(std::string_view = {}) const override { return Loaded; }
    std::optional<std::string> CurrentPlacementID() const override { return std::nullopt; }
    // Refuses every request to open, even while Loaded is true, so a button's failure path can be
    // reached in both loaded states. The count shows whether the wall was asked at all.
    bool ShowIfReady(const std::string&) override {
        ++ShowRequests;
        return false;
    }
    // Makes a new promise per request and keeps a reference to it, so the test decides when and
    // how the answer comes: Dispatch for a report, ReportFail for an error. A second request
    // replaces Pending, so an earlier promise can no longer be answered through this field.
    Ref<Promise<OfferWallCurrencyUpdates>> GetCurrencyUpdate() override {
        return Pending = New<Promise<OfferWallCurrencyUpdates>>();
    }

    // Null until the first request; a test may use it only after something has called
    // GetCurrencyUpdate.
    Ref<Promise<OfferWallCurrencyUpdates>> Pending;
    bool Loaded = true;
    int ShowRequests = 0;
};

// Stands on the same scene object as ScriptedWall. The ads manager's Adverts list names that
// object as #Wall.
class ScriptedWallAdverts final : public AAdverts {
    REFLECTED(ScriptedWallAdverts);
};

/// Records where each paid change would fly in from.
class FlightWatcher final : public Object {
public:
    bool Launch(CurrencyPocketChangeEntry& change, std::optional<Vector2> from, float) {
        // The watcher takes the place of the animation, so it brings the displayed value up to
        // date itself.
        change.ApplyToDisplayValue();
        Starts.push_back(from);
        return true;
    }
    // One entry per launched change, in order. An entry is empty when the change came without a
    // starting point, so tests check the optional before they read it.
    std::vector<std::optional<Vector2>> Starts;
};

// The templates below create both components by these type names.
REFLECT(ScriptedWall, Component) {}
REFLECT(ScriptedWallAdverts, AAdverts) {}

/// How a report reaches the service: pushed by the wall to its listener, or pulled by a button that asks and claims
/// in the documented order. A restart comes before its report; a claimer that is gone makes the claim fail.
enum class Way { Pushed, Pulled, RestartThenPulled, PulledWithoutClaimer };

struct Step {
    Way How;
    OfferWallCurrencyUpdates Report;
    // The whole balance and not the gain of this step: 30 followed by 45 means that the second
    // step paid 15.
    int Gems;  ///< In the player's wallet afterwards.
    int Coins;
};

struct Case {
    const char* Name;
    // Pasted into the service's YAML as it stands, so it must be empty or end with a comma and a
    // space.
    const char* ClaimerField;  ///< The service's own mirror claimer, if any.
    std::vector<Step> Steps;
};

// Change repeats the whole total on purpose. Once a mirror exists only the total may count:
// Credits(45) after Credits(30) must pay 15, although its change says 45.
OfferWallCurrencyUpdate Credits(int64_t total) {
    return {.CurrencyID = "credits", .Change = total, .Total = total};
}
OfferWallCurrencyUpdate Stars(int64_t total) {
    return {.CurrencyID = "stars", .Change = total, .Total = total};
}

class OfferWallRewardsTest : public KorrinTest {
protected:
    OfferWallRewardsTest() {
        AddContent("Settings", "!Settings {}");
        AddContent("Money", R"(
assets:
  Gems: !CurrencyDefinitionInt {}
  Coins: !CurrencyDefinitionInt {})");
    }

    // Brings the services up in the order they need each other and sets _wall and _rewards. It is
    // called again after a restart, when both have to point at the new objects. The format string
    // puts a comma after asyncField but none after claimerField.
    void Boot(const std::string& claimerField, const std::string& asyncField = "AllowAsyncCreditUpdates: true") {
        LoadGlobalData();
        AddService<BaseCurrencyManager>();
        AddService<GlobalCurrencyClaimer>();
        // The ads manager and its wall come before the reward service, which declares IAds as a
        // dependency and has to find the wall in order to hear its signal.
        SceneObject& ads = LoadTemplate(R"(
components: [!MultiSourceAdsManager {Adverts: ["#Wall"]}]
children: [{name: Wall, components: [!ScriptedWallAdverts {}, !ScriptedWall {}]}])");
        _wall = ads.Child(0).GetComponent<ScriptedWall>();
        _rewards = &AddService<OfferWallManager>(
            fmt::format("{{{}, {}TranslationEntries: [{{ID: credits, CurrencyDefinition: Money/Gems}}, "
                        "{{ID: stars, CurrencyDefinition: Money/Coins}}]}}",
                        asyncField, claimerField));
        RunFrames();
    }

    // Delivers one step's report. A push returns straight after the dispatch, as the service
    // claims by itself. The other ways share the tail of the method: ask for the difference, and
    // claim only if there is one.
    void Report(const Step& step, const std::string& claimerField) {
        switch (step.How) {
            case Way::Pushed: return _wall->OnOfferWallCurrencyChangeSignal.Dispatch(step.Report, "OfferWallW");
            case Way::RestartThenPulled:
                // Wallet and mirror must both outlive this. If the mirror were lost, the same
                // total of 30 would be paid a second time; if the wallet were lost, the 30 gems
                // would be gone.
                Restart();
                Boot(claimerField);
                break;
            case Way::PulledWithoutClaimer:
                // Removed before the difference is asked for, so that a reward is still found and
                // the claim is the part that fails.
                AGame::TryGetServiceAndCast<IGlobalCurrencyClaimer, GlobalCurrencyClaimer>()->Owner().Destroy();
                RunFrames();
                break;
            case Way::Pulled: break;
        }
        Ref<IRewardInstance> reward;
        if (_rewards->TryGetRewardDifference(&step.Report, reward)) _rewards->TryClaimReward(reward, "");
        // Put back for the steps that follow, which must be able to pay the amount that failed
        // here.
        if (step.How == Way::PulledWithoutClaimer) AddService<GlobalCurrencyClaimer>();
    }

    // Counts a currency without a pocket as zero, so a test may ask before anything was paid.
    static int Held(const char* currency) {
        const auto pocket =
            AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Assets::Load<ABaseCurrencyDefinition>(currency));
        return pocket ? pocket->Value() : 0;
    }

    // Weak, since the scene and its services own these objects and a restart replaces them. Boot
    // sets both again.
    Weak<ScriptedWall> _wall;
    Weak<OfferWallManager> _rewards;
};

class OfferWallPayOnceTest : public OfferWallRewardsTest, public testing::WithParamInterface<Case> {};

TEST_P(OfferWallPayOnceTest, EachCreditIsPaidOnceHoweverTheTotalsArrive) {
    const Case& each = GetParam();
    Boot(each.ClaimerField);
    for (size_t i = 0; i < each.Steps.size(); ++i) {
        const Step& step = each.Steps[i];
        Report(step, each.ClaimerField);
        // Lets work that the claim left for later frames finish before the balances are read.
        RunFrames();
        EXPECT_EQ(Held("Money/Gems"), step.Gems) << "step " << i + 1;
        EXPECT_EQ(Held("Money/Coins"), step.Coins) << "step " << i + 1;
        // Taking the errors also empties the list, so that a later step counts its own.
        if (step.How == Way::PulledWithoutClaimer) EXPECT_EQ(TakeErrors().size(), 1) << "the missing claimer is told";
    }
}

// Balances are running totals. In ARestart the totals 30, 30, 50 and 60 pay 30, 0, 20 and 10 gems,
// with two restarts between them. In TwoCurrencies the third step pushes 60 credits beside
// unchanged stars and leaves the wallet at 40 and 10; the pull after it pays the open 20 gems and
// 2 coins, so the difference is kept until then. In AFailedClaim the first 30 is not paid, and the
// mirror must not move either, or the second step would find nothing.
INSTANTIATE_TEST_SUITE_P(Cases, OfferWallPayOnceTest,
                         testing::Values(Case{"PushedThenPulled",
                                              "",
                                              {{Way::Pushed, {Credits(30)}, 30, 0},
                                               {Way::Pulled, {Credits(30)}, 30, 0},
                                               {Way::Pulled, {Credits(45)}, 45, 0}}},
                                         Case{"ARestart",
                                              "",
                                              {{Way::Pulled, {Credits(30)}, 30, 0},
                                               {Way::RestartThenPulled, {Credits(30)}, 30, 0},
                                               {Way::Pulled, {Credits(50)}, 50, 0},
                                               {Way::RestartThenPulled, {Credits(60), Stars(5)}, 60, 5}}},
                                         Case{"AnAuthoredClaimer",
                                              "CustomWalletRewardClaimer: {WalletID: OfferWallW}, ",
                                              {{Way::Pushed, {Credits(30)}, 30, 0},
                                               {Way::Pushed, {Credits(50)}, 50, 0},
                                               {Way::Pushed, {Credits(50)}, 50, 0},
                                               {Way::RestartThenPulled, {Credits(50)}, 50, 0}}},
                                         Case{"TwoCurrencies",
                                              "",
                                              {{Way::Pushed, {Credits(40), Stars(10)}, 40, 10},
                                               {Way::Pushed, {Credits(40), Stars(10)}, 40, 10},
                                               {Way::Pushed, {Credits(60), Stars(10)}, 40, 10},
                                               {Way::Pulled, {Credits(60), Stars(12)}, 60, 12},
                                               {Way::RestartThenPulled, {Credits(60), Stars(12)}, 60, 12}}},
                                         Case{"AFailedClaim",
                                              "",
                                              {{Way::PulledWithoutClaimer, {Credits(30)}, 0, 0},
                                               {Way::Pulled, {Credits(30)}, 30, 0},
                                               {Way::Pushed, {Credits(30)}, 30, 0}}}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

// A mirror made by its first report starts at the total less the change, so credits that were
// there before are not paid out. Later reports are measured by total alone: 130 against a mirror
// of 100 pays 30 although its change is 0.
TEST_F(OfferWallRewardsTest, TheFirstReportForANewMirrorPaysItsChange) {
    Boot("");
    const std::pair<OfferWallCurrencyUpdate, int> cases[] = {
        {{.CurrencyID = "credits", .Change = 30, .Total = 100}, 30},  // The mirror starts at 70.
        {{.CurrencyID = "credits", .Change = 0, .Total = 100}, 0},
        {{.CurrencyID = "credits", .Change = 0, .Total = 130}, 30},
    };
    for (const auto& [update, expected] : cases) {
        Ref<IRewardInstance> reward;
        const OfferWallCurrencyUpdates report{update};
        EXPECT_EQ(_rewards->TryGetRewardDifference(&report, reward), expected > 0) << update.Total;
        // Confirming moves the mirror up to the reported total. Without it the second row would
        // find the same 30 again.
        if (reward) EXPECT_TRUE(_rewards->ConfirmRewardsAsClaimed(reward)) << update.Total;
    }
    const OfferWallCurrencyUpdates unknown{{.CurrencyID = "moons", .Change = 5, .Total = 5}};
    Ref<IRewardInstance> reward;
    EXPECT_FALSE(_rewards->TryGetRewardDifference(&unknown, reward));
    EXPECT_EQ(TakeErrors().size(), 1) << "an unknown wall currency is reported";

    // Another wallet id is a mirror of its own; a first report that says more changed than it holds pays it all.
    const OfferWallCurrencyUpdates overstated{{.CurrencyID = "credits", .Change = 50, .Total = 20}};
    // Here 20 less 50 would put the start below zero; the start is held at zero, so the reward is
    // the full 20 and not 50.
    ASSERT_TRUE(_rewards->TryGetRewardDifference(&overstated, reward, "Elsewhere"));
    EXPECT_EQ(Cast<ACurrencyRewardInstance>(reward)->Amount(), 20);
    // A reward already marked as claimed is refused by the confirmation, and the mirror stays
    // where it was. The next request therefore finds the 20 again and hands out a reward that can
    // be confirmed.
    reward->SetClaimed(true);
    EXPECT_FALSE(_rewards->ConfirmRewardsAsClaimed(reward, "Elsewhere")) << "paid but not reset: nothing is confirmed";
    EXPECT_TRUE(_rewards->TryGetRewardDifference(&overstated, reward, "Elsewhere")) << "and so it is still owed";
    EXPECT_TRUE(_rewards->ConfirmRewardsAsClaimed(reward, "Elsewhere"));
    EXPECT_FALSE(_rewards->TryGetRewardDifference(&overstated, reward, "Elsewhere"));
    // The own mirror stands at 130 after the rows above. Had the confirmation for Elsewhere moved
    // it to 20, this report would show a difference of 110.
    const OfferWallCurrencyUpdates same{{.CurrencyID = "credits", .Change = 0, .Total = 130}};
    EXPECT_FALSE(_rewards->TryGetRewardDifference(&same, reward)) << "the service's own mirror is untouched";
}

// Without a mirror a report pays what it says changed; a confirmation needs the mirror that a difference made.
TEST_F(OfferWallRewardsTest, ReportsTurnIntoRewardsByTheirChangeAndAConfirmationNeedsItsMirror) {
    Boot("");
    const Ref<IRewardInstance> gems = CurrencyRewardsExtensionMethods::CreateCurrencyRewardInstance(
        Assets::Load<ABaseCurrencyDefinition>("Money/Gems"), 5);
    // No difference was ever asked for under this wallet id, so there is no mirror to move, and
    // the confirmation fails with an error and does not create one.
    EXPECT_FALSE(_rewards->ConfirmRewardsAsClaimed(gems, "Nowhere"));
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(
                    "[OfferWallManager] OfferWall CustomWallet does not exist. Call TryGetRewardDifference first"));

    Ref<IRewardInstance> reward;
    // The total of 900 plays no part in this conversion; only the change of 7 becomes the amount.
    const OfferWallCurrencyUpdates one{{.CurrencyID = "credits", .Change = 7, .Total = 900}};
    ASSERT_TRUE(OfferWallCurrencyExtensions::TryGetReward(&one, reward));
    EXPECT_EQ(Cast<ACurrencyRewardInstance>(reward)->Amount(), 7);
    // Two currencies come back wrapped in one MultiRewardInstance, while a single currency comes
    // back as a plain currency reward.
    const OfferWallCurrencyUpdates two{{.CurrencyID = "credits", .Change = 7, .Total = 900},
                                       {.CurrencyID = "stars", .Change = 3, .Total = 3}};
    ASSERT_TRUE(OfferWallCurrencyExtensions::TryGetReward(&two, reward));
    EXPECT_EQ(Cast<MultiRewardInstance>(reward)->Rewards().size(), 2u);
    const OfferWallCurrencyUpdates none;
    // An empty report succeeds with a null reward, so a caller has to test the reward as well as
    // the result. It also clears the reward left by the call before.
    EXPECT_TRUE(OfferWallCurrencyExtensions::TryGetReward(&none, reward));
    EXPECT_FALSE(reward);
    const OfferWallCurrencyUpdates unknown{{.CurrencyID = "credits", .Change = 7, .Total = 900},
                                           {.CurrencyID = "moons", .Change = 1, .Total = 1}};
    // The reverse of the empty report: the result is false, yet a usable reward is set. False
    // means that some entry could not be translated, not that there is nothing to give.
    EXPECT_FALSE(OfferWallCurrencyExtensions::TryGetReward(&unknown, reward));
    EXPECT_EQ(Cast<ACurrencyRewardInstance>(reward)->Amount(), 7) << "the known currency is still given";
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("[OfferWallCurrencyExtensions].ToReward - IOfferWallManager was unable to "
                                     "translate 'moons' to CurrencyDefinition"));
    EXPECT_FALSE(OfferWallCurrencyExtensions::TryGetReward(nullptr, reward));
    EXPECT_EQ(Held("Money/Gems"), 0) << "nothing here pays";
}

// Content written under the fields' older names still reads.
TEST_F(OfferWallRewardsTest, ContentUnderAnOlderFieldNameReadsIntoTheField) {
    // CustomWalletID and _allowAsyncCreditUpdates are the older names. Each is checked by its
    // effect: the push below is paid only if async updates were read as on, and the wallet bears
    // the name Mirror only if the id was read.
    Boot("CustomWalletID: Mirror, ", "_allowAsyncCreditUpdates: true");
    _wall->OnOfferWallCurrencyChangeSignal.Dispatch({Credits(10)}, "OfferWallW");
    EXPECT_EQ(Held("Money/Gems"), 10) << "the reports are heard";
    Ref<IRewardInstance> reward;
    const OfferWallCurrencyUpdates report{Credits(10)};
    // The result does not matter here; the check that follows looks only for the wallet.
    _rewards->TryGetRewardDifference(&report, reward);
    EXPECT_TRUE(AGame::Service<ICurrencyManager>()->ContainsCustomWallet("Mirror")) << "the service's own mirror";
}

// With a claim window the paid currencies do not fly in: the window shows them.
TEST_F(OfferWallRewardsTest, AnOlderNamedClaimWindowTakesThePlaceOfTheFlight) {
    AddContent("Windows/OfferWallClaimView", "{name: Claim, components: [!BaseWindowController {}]}");
    AddContent("Windows/OfferWallClaim", "!WindowDefinition {TemplateReference: Windows/OfferWallClaimView}");
    Boot("ClaimRewardWindow: Windows/OfferWallClaim, ");
    // The window manager has to exist before the credits arrive, or there would be nothing to open
    // the claim window in.
    LoadTemplate(
        "components: [!WindowManager {TopUI: '#Top', MainUI: '#Main', BottomUI: '#Bottom'}]\n"
        "children: [{name: Top}, {name: Main}, {name: Bottom}]");
    const auto watcher = New<FlightWatcher>();
    // Set before the dispatch, so that a flight would be recorded. The gems are paid all the same;
    // only their way onto the screen differs.
    AGame::Service<ICurrencyManager>()
        ->GetCurrencyPocket(Assets::Load<ABaseCurrencyDefinition>("Money/Gems"))
        ->AnimatedChangeHandler = {watcher.Get(), &FlightWatcher::Launch};
    _wall->OnOfferWallCurrencyChangeSignal.Dispatch({Credits(20)}, "OfferWallW");
    RunFrames();
    EXPECT_EQ(Held("Money/Gems"), 20);
    EXPECT_TRUE(watcher->Starts.empty());
    EXPECT_TRUE(
        AGame::Service<WindowManager>()->IsWindowOpened(*Assets::Load<WindowDefinition>("Windows/OfferWallClaim")));
}

TEST_F(OfferWallRewardsTest, PaidCurrenciesFlyInFromAPointInFrontOfTheCamera) {
    Boot("");
    // The camera stands off the origin, so the world point (0, 0, 30) and a point 30 units
    // straight ahead of the camera fall on different places on the screen. The test would
    // otherwise not tell them apart.
    const Camera* camera = Spawn("{position: [3, 4, -10], components: [!Camera {}]}").GetComponent<Camera>();
    RunFrames();
    // The expected point is computed with this camera, so it must also be the main one.
    ASSERT_EQ(Camera::Main(), camera);
    const auto watcher = New<FlightWatcher>();
    AGame::Service<ICurrencyManager>()
        ->GetCurrencyPocket(Assets::Load<ABaseCurrencyDefinition>("Money/Gems"))
        ->AnimatedChangeHandler = {watcher.Get(), &FlightWatcher::Launch};
    _wall->OnOfferWallCurrencyChangeSignal.Dispatch({Credits(20)}, "OfferWallW");
    RunFrames();
    ASSERT_EQ(watcher->Starts.size(), 1);
    // Stops the test before the empty optional would be read.
    ASSERT_TRUE(watcher->Starts[0]);
    EXPECT_EQ(*watcher->Starts[0], Vector2(camera->WorldToScreenPoint({0, 0, 30})));
    EXPECT_NE(*watcher->Starts[0], Vector2(camera->WorldToScreenPoint(_rewards->Owner().Position())))
        << "not from the service's own object";
    EXPECT_EQ(Held("Money/Gems"), 20);
}

TEST_F(OfferWallRewardsTest, SwitchingAsyncUpdatesOffAndOnLeavesOneListener) {
    Boot("");
    _rewards->SetAllowAsyncCreditUpdates(false);
    // An unheard report must leave the mirror alone as well as the wallet: the same total of 10 is
    // sent again below and has to be paid in full.
    _wall->OnOfferWallCurrencyChangeSignal.Dispatch({Credits(10)}, "OfferWallW");
    EXPECT_EQ(Held("Money/Gems"), 0) << "nobody listens";
    _rewards->SetAllowAsyncCreditUpdates(true);
    // Switching on what is already on has to be harmless.
    _rewards->SetAllowAsyncCreditUpdates(true);
    _wall->OnOfferWallCurrencyChangeSignal.Dispatch({Credits(10)}, "OfferWallW");
    EXPECT_EQ(Held("Money/Gems"), 10);
}

// A loader that brings the reward service up learns from it that the ads service, whose wall reports, comes first.
TEST_F(OfferWallRewardsTest, TheRewardServiceDeclaresTheAdsServiceAsItsDependency) {
    Boot("");
    const auto* owner = Cast<IDependencyOwner>(_rewards.Get());
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->GetDependencies().Contains(TypeOf<IAds>()));
}

TEST_F(OfferWallRewardsTest, TheCheckButtonPaysOnceAndIsReadyAgainAfterEveryAnswer) {
    Boot("");
    // With the push path off, whatever reaches the wallet was claimed by the button.
    _rewards->SetAllowAsyncCreditUpdates(false);
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children: [{name: Check, components: [!Button {}, !OfferWallCurrencyUpdateButton {button: "#"}]}])");
    // No window shows this view, so the test makes the call that tells the button its view is on
    // screen.
    root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    auto* check = root.Child(0).GetComponent<OfferWallCurrencyUpdateButton>();
    using State = AOfferWallCurrencyUpdateButton::BtnState;
    // Clicks, answers the promise that the click created, and returns the state the button settles
    // in. An empty answer stands for a request that failed. The lambda returns a value, so it can
    // use EXPECT but not ASSERT, which needs a void function.
    const auto press = [&](std::optional<OfferWallCurrencyUpdates> answer) {
        root.Child(0).GetComponent<Button>()->ClickedSignal.Dispatch();
        EXPECT_EQ(check->CurrentState(), State::WaitingForResult);
        if (answer) {
            _wall->Pending->Dispatch(*answer);
        } else {
            _wall->Pending->ReportFail(std::make_exception_ptr(std::runtime_error("offline")));
        }
        RunFrames();
        return check->CurrentState();
    };
    EXPECT_EQ(press(OfferWallCurrencyUpdates{Credits(30)}), State::Idle);
    EXPECT_EQ(Held("Money/Gems"), 30);
    EXPECT_EQ(press(OfferWallCurrencyUpdates{Credits(30)}), State::NothingNew) << "nothing new ends the wait";

    // Leaves NothingNew behind, so that the Idle expected next can only come from the failed
    // claim.
    check->SetCurrentState(State::Idle);
    AGame::TryGetServiceAndCast<IGlobalCurrencyClaimer, GlobalCurrencyClaimer>()->Owner().Destroy();
    RunFrames();
    EXPECT_EQ(press(OfferWallCurrencyUpdates{Credits(50)}), State::Idle) << "a failed claim leaves it ready";
    EXPECT_EQ(TakeErrors().size(), 1);
    AddService<GlobalCurrencyClaimer>();
    // The failed claim did not move the mirror from 30, so the same total of 50 still owes 20.
    EXPECT_EQ(press(OfferWallCurrencyUpdates{Credits(50)}), State::Idle);
    EXPECT_EQ(Held("Money/Gems"), 50) << "the same credits are found again, and paid once";
    EXPECT_EQ(press(std::nullopt), State::Failed);
}

TEST_F(OfferWallRewardsTest, CreditsFoundByTheCheckButtonFlyInFromAPointInFrontOfTheCamera) {
    Boot("");
    _rewards->SetAllowAsyncCreditUpdates(false);
    const Camera* camera = Spawn("{position: [3, 4, -10], components: [!Camera {}]}").GetComponent<Camera>();
    // The button's view stands at (-2, 1, 0), so a flight from the button's own place would miss
    // the point expected below.
    SceneObject& root = Spawn(R"(
position: [-2, 1, 0]
components: [!ParentViewBehaviour {}]
children: [{name: Check, components: [!Button {}, !OfferWallCurrencyUpdateButton {button: "#"}]}])");
    root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    RunFrames();
    const auto watcher = New<FlightWatcher>();
    AGame::Service<ICurrencyManager>()
        ->GetCurrencyPocket(Assets::Load<ABaseCurrencyDefinition>("Money/Gems"))
        ->AnimatedChangeHandler = {watcher.Get(), &FlightWatcher::Launch};
    root.Child(0).GetComponent<Button>()->ClickedSignal.Dispatch();
    // Can be read right after the click, because the button asks the wall during the click itself.
    _wall->Pending->Dispatch({Credits(20)});
    RunFrames();
    ASSERT_EQ(watcher->Starts.size(), 1);
    ASSERT_TRUE(watcher->Starts[0]);
    EXPECT_EQ(*watcher->Starts[0], Vector2(camera->WorldToScreenPoint({0, 0, 30})));
    EXPECT_EQ(Held("Money/Gems"), 20);
}

TEST_F(OfferWallRewardsTest, TheOpenButtonAsksEvenWhenNotReadyAndSaysInThePlayersWordsWhyTheWallDidNotOpen) {
    AddContent("Strings/en/Wall", "!StringTable {Entries: {Later: Free gems are not available right now.}}");
    Boot("");
    std::vector<std::string> toasts;
    // Collects the toasts in order, so that both their number and their texts can be checked.
    Device::ToastSignal().AddListener(Self(), [&](const std::string& text, bool) { toasts.push_back(text); });
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children: [{name: Open, components: [!Button {}, !OpenOfferWallButton {CurrentlyUnavailableToast: Wall/Later}]}])");
    root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    Button& button = *root.Child(0).GetComponent<Button>();
    EXPECT_TRUE(button.IsInteractable());

    // The flag changes without a signal, so the button still looks ready when it is clicked.
    _wall->Loaded = false;
    button.ClickedSignal.Dispatch();
    EXPECT_EQ(_wall->ShowRequests, 1) << "the service is asked all the same";
    // A click on a wall that is not loaded shows the authored text twice but logs one error.
    EXPECT_THAT(toasts, testing::ElementsAre("Free gems are not available right now.",
                                             "Free gems are not available right now."));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("[Offer wall button] Failed to show on Click")));
    EXPECT_FALSE(button.IsInteractable());

    // Loaded but refused: the toast that no text was authored for says the English one.
    _wall->Loaded = true;
    toasts.clear();
    button.ClickedSignal.Dispatch();
    EXPECT_THAT(toasts, testing::ElementsAre("Disabled"));
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FALSE(button.IsInteractable()) << "a click leaves it as not ready, whatever came of it";
    // Loaded has been true since before the click, so it is the signal and not the flag that makes
    // the button ready again.
    _wall->OnLoadedChangeSignal.Dispatch(true);
    EXPECT_TRUE(button.IsInteractable()) << "until the wall next reports";
}

// Boot is not called, so there is no ads service and no string table; the toast falls back to its
// built-in English text.
TEST_F(OfferWallRewardsTest, WithoutTheAdsServiceAClickSaysSoAndLeavesTheButtonNotReady) {
    std::vector<std::string> toasts;
    Device::ToastSignal().AddListener(Self(), [&](const std::string& text, bool) { toasts.push_back(text); });
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children: [{name: Open, components: [!Button {}, !OpenOfferWallButton {}]}])");
    Button& button = *root.Child(0).GetComponent<Button>();
    // Starts from interactable, so that the false found after showing the view must come from the
    // button's own check.
    button.SetInteractable(true);
    root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    EXPECT_FALSE(button.IsInteractable()) << "no service, no wall";
    // Forced on again, so that the click is what turns it off the second time.
    button.SetInteractable(true);
    button.ClickedSignal.Dispatch();
    EXPECT_THAT(toasts, testing::ElementsAre("Currently unavailable"));
    EXPECT_FALSE(button.IsInteractable()) << "a click leaves it as not ready";
}

}  // namespace
}  // namespace Korrin
