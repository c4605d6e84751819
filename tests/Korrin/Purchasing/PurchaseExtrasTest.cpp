/*
 * Exercises the parts around purchasing without a real store: the saved purchase log and the
 * button that sends it, the net price, the has-bought condition, the tracker of started purchases
 * and the web manager. The fixture supplies saved variables that share one data container, and the
 * tests read results back through those assets. Purchases are simulated by calling the manager or
 * by dispatching its events by hand, and time passes through RunFrames and Clock::Skip.
 */
#include "Engine/Assets/Settings.h"
#include "Engine/Device/Http.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/GameServicesManager.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Purchasing/IAPManager.h"
#include "Korrin/Purchasing/PurchaseLogs.h"
#include "Korrin/Purchasing/PurchaseTracking.h"
#include "Korrin/Purchasing/WebIAPManager.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"

namespace Korrin {
namespace {

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

class PurchaseExtrasTest : public KorrinTest {
public:
    PurchaseExtrasTest() {
        AddContent("Saves/File", "!DataContainerDefinition {UniqueFilePath: purchases}");
        AddContent("Saves/Log", "!PersistentStringVariable {SaveID: log, DataContainerDefinition: Saves/File}");
        AddContent("Saves/History",
                   "!PurchasingHistorySaveVariable {SaveID: history, DataContainerDefinition: Saves/File}");
    }

    // Reads the variable that the logger and the send button are given by the same asset name, so
    // a test sees what was stored rather than what was passed in.
    std::string LogText() { return Assets::Load<PersistentStringVariable>("Saves/Log")->GetValue(); }
};

TEST_F(PurchaseExtrasTest, ThePurchaseLogKeepsItsNewestCharactersAndTheApplicationsErrors) {
    IAPPersistentLogger& logger =
        *Spawn("components: [!IAPPersistentLogger {IAPLogsVariable: Saves/Log}]").GetComponent<IAPPersistentLogger>();
    RunFrames(1);
    logger.Log("bought", nullptr, LogOption::None);
    logger.LogError("the service's own error", nullptr, LogOption::None);  // It comes through the application log.
    Log::Warning("a warning of the application");
    Log::Write(LogType::Assert, "an assertion of the application");
    Log::Error("an error of the application");
    TakeErrors();
    const std::string text = LogText();
    EXPECT_THAT(text, testing::StartsWith("Log: bought\nError: "));
    // The pattern has to match the whole text, with each dot at an entry's end standing for its
    // newline. It therefore also proves that the warning, the assertion and the error passed
    // straight to the logger left no entry.
    EXPECT_THAT(
        text,
        testing::MatchesRegex(
            R"(Log: bought.Error: [0-9][0-9]/[0-9][0-9] [0-9]+:[0-9][0-9]:[0-9][0-9] an error of the application.)"));

    // An exception keeps the trace of where it was written.
    Log::SetStackTraceLogType(LogType::Exception, true);
    Log::WriteException(std::make_exception_ptr(std::runtime_error("a failure of the application")));
    TakeErrors();
    const std::string withTrace = LogText();
    const size_t trace = withTrace.find("a failure of the application\nStackTrace:");
    ASSERT_NE(trace, std::string::npos) << withTrace;
    // Index of the first character after "StackTrace:". A newline there would mean an empty trace,
    // and at() throws if the text ends at that point.
    const size_t after = trace + std::string_view("a failure of the application\nStackTrace:").size();
    EXPECT_NE(withTrace.at(after), '\n') << "the entry's own trace follows";
    Log::SetStackTraceLogType(LogType::Exception, false);

    // Each entry is "Log: " plus 999 characters plus a newline, 1005 in all, so 40 of them make
    // 40200 and overflow the 32000 kept. The cut is by characters, not entries: 31 whole entries
    // (31155) and the last 845 characters of an older one remain.
    const std::string line(999, 'x');
    for (int i = 0; i < 40; ++i) logger.Log(line, nullptr, LogOption::None);
    const std::string full = LogText();
    EXPECT_EQ(full.size(), 32000u);
    EXPECT_TRUE(full.ends_with("Log: " + line + "\n"));
}

TEST_F(PurchaseExtrasTest, ASentLogReleasesTheButtonForTheNextOneAfterTheSharedCooldown) {
    AddContent("Support", "!DiscordWebhookChannel {UniqueID: Support}");
    Settings::Get<WebhookSettings>().Addresses["Support"] = "https://chat.example/hook";
    // The handler captures this pointer by value and so shares ownership of the counter, which
    // stays valid even if the handler outlives the test body.
    const auto posts = std::make_shared<int>(0);
    Http::AddStandIn([posts](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (request.Url != "https://chat.example/hook") return {};
        ++*posts;
        return HttpResponse::FromStatus(200);
    });
    const std::string button =
        "components: [!Button {}, !IAPLogsSendButton {WebhookChannel: Support, IAPLogsVariable: Saves/Log}]";
    Button& first = *Spawn(button).GetComponent<Button>();
    Button& second = *Spawn(button).GetComponent<Button>();
    Assets::Load<PersistentStringVariable>("Saves/Log")->SetValue("Log: bought\n");

    first.ClickedSignal.Dispatch();
    RunFrames(5);
    EXPECT_EQ(*posts, 1);
    // Ten seconds after the first send the cooldown still runs, and it holds back the second
    // button although that one has sent nothing yet.
    Clock::Skip(TimeSpan::FromSeconds(10));
    second.ClickedSignal.Dispatch();
    RunFrames(5);
    EXPECT_EQ(*posts, 1) << "the cooldown is shared";
    // Now 10 + 25 = 35 seconds have been skipped since the first send, which is past the cooldown.
    // The first button is used again to show that its own earlier send has finished.
    Clock::Skip(TimeSpan::FromSeconds(25));
    first.ClickedSignal.Dispatch();
    RunFrames(5);
    EXPECT_EQ(*posts, 2) << "a finished send no longer holds the button";
}

TEST_F(PurchaseExtrasTest, TheNetPriceLeavesOutTheStoresCutAndTheCurrencysTax) {
    // EUR is listed twice on purpose: the first entry counts. 10 less the store's 30% is 7, and
    // less 20% tax is 5.6; the second entry would give 3.5.
    const auto charges = LoadText<IAPChargesDefinition>(
        "!IAPChargesDefinition {TaxCuts: [{CurrencyIsoCode: EUR, Cut: 20}, {CurrencyIsoCode: EUR, Cut: 50}]}");
    EXPECT_NEAR(charges->GetPriceWithoutCharges(10, "EUR"), 5.6, 1e-6);
    // Codes are compared with case, so "eur" finds no tax entry and, like USD, loses only the
    // store's cut: 10 becomes 7.
    EXPECT_NEAR(charges->GetPriceWithoutCharges(10, "eur"), 7.0, 1e-6);
    EXPECT_NEAR(charges->GetPriceWithoutCharges(10, "USD"), 7.0, 1e-6);
}

TEST_F(PurchaseExtrasTest, TheHasBoughtRequirementHearsPurchasesEvenWhenAskedBeforeTheHistoryCame) {
    LoadGlobalData();
    // Created and evaluated before the purchasing service exists, so the condition has to pick up
    // the history later instead of settling on its first answer.
    const auto requirement = New<HasPlayerMadeIAPCondition>();
    int changes = 0;
    requirement->StateChangedSignal().AddListener(Self(), [&] { ++changes; });
    requirement->RegisterListeners();
    EXPECT_FALSE(requirement->Evaluate());

    AddService<GameServicesManager>();  // No backend is installed: it fails, and purchasing goes on without it.
    IAPManager& purchasing =
        AddService<IAPManager>("{InitializeOnAwake: false, PurchasingHistorySaveVariable: Saves/History}");
    // InitializeOnAwake is false, so the test starts initialization itself. The frames after it
    // give the history tracker time to register, which the purchase below depends on.
    purchasing.InitializePurchasing();
    RunFrames(3);
    ASSERT_TRUE(AGame::IsServiceRegistered<IPurchasingHistoryTracker>());
    TakeErrors();  // No store is installed either.
    purchasing.RegisterProductPurchased("gems");
    EXPECT_TRUE(requirement->Evaluate());
    // A lower bound, so further change signals do not break the test.
    EXPECT_GE(changes, 2);
    requirement->UnregisterListeners();
}

// Each start leaves one entry; a failure or a claim takes one away, and a claim with none left is a restore.
TEST_F(PurchaseExtrasTest, PurchasesStartedHereAreToldApartFromRestoresOneStartAtATime) {
    AddContent("Saves/Started", "!PlayerPrefsStringListVariable {UniqueSaveID: started}");
    // The web manager sells nothing, but it provides the IPurchasingManager events that the
    // tracker listens to, so the test can dispatch them in any order it likes.
    AddService<WebIAPManager>();
    IPurchasingManager& purchasing = *AGame::Service<IPurchasingManager>();
    Spawn("components: [!LocallyInitiatedPurchasesTracker {PurchaseIDs: Saves/Started}]");
    const auto tracker = AGame::TryGetService<ILocallyInitiatedPurchases>();
    ASSERT_TRUE(tracker) << "it registers once the purchasing service is there";
    std::vector<std::string> claims;
    tracker->OnLocallyInitializedPurchaseClaimed.AddListener(
        Self(), [&](const Ref<StoreProduct>& product) { claims.push_back("here " + product->ID); });
    tracker->OnRestorePurchaseClaimed.AddListener(
        Self(), [&](const Ref<StoreProduct>& product) { claims.push_back("restored " + product->ID); });
    const auto gems = New<StoreProduct>();
    gems->ID = "gems";
    const auto started = Assets::Load<PlayerPrefsStringListVariable>("Saves/Started");

    for (const char* id : {"gems", "gems", "gems", "crown"}) purchasing.OnInitiatingPurchaseEvent.Dispatch(id);
    EXPECT_THAT(started->LoadValue(), ElementsAre("gems", "gems", "gems", "crown"));
    // The first flag is the purchase's success. The failure takes one "gems" away, three to two;
    // the success below leaves the list alone, because its entry is taken by the later claim.
    purchasing.OnPurchaseResultEvent.Dispatch(gems, false, false, PurchaseFailureReason::UserCancelled);
    purchasing.OnPurchaseResultEvent.Dispatch(gems, true, false, PurchaseFailureReason::Unknown);
    EXPECT_THAT(started->LoadValue(), ElementsAre("gems", "gems", "crown")) << "only the failure takes one away";
    EXPECT_TRUE(tracker->IsLocallyInitiatedPurchase(*gems));

    // Two "gems" entries meet three claims: the first two each use one up and count as started
    // here, and the third finds none and is a restore. The "crown" entry is matched by ID and
    // stays.
    for (int i = 0; i < 3; ++i) purchasing.OnPurchaseClaimedEvent.Dispatch(gems);
    EXPECT_THAT(claims, ElementsAre("here gems", "here gems", "restored gems"));
    EXPECT_THAT(started->LoadValue(), ElementsAre("crown"));
    EXPECT_FALSE(tracker->IsLocallyInitiatedPurchase("gems"));
    EXPECT_TRUE(tracker->IsLocallyInitiatedPurchase("crown"));
}

TEST_F(PurchaseExtrasTest, TheWebVariantSellsNothingAndReportsEachCallAsNotImplemented) {
    WebIAPManager& web = AddService<WebIAPManager>();
    IPurchasingManager& purchasing = *AGame::Service<IPurchasingManager>();
    // The cast moves the pointer to the interface part of the object, so equal addresses prove
    // that the registry hands out this very manager.
    EXPECT_EQ(&purchasing, static_cast<IPurchasingManager*>(&web));
    purchasing.InitializePurchasing();
    purchasing.RegisterLogger(New<DefaultIAPLogger>());
    EXPECT_FALSE(purchasing.InitiatePurchase("gems"));
    EXPECT_EQ(purchasing.GetProduct("gems"), nullptr);
    EXPECT_FALSE(purchasing.GetProductIDs());
    purchasing.RestoreTransactions();
    EXPECT_FALSE(purchasing.Initialized());
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(errors.size(), 6u);
    EXPECT_THAT(errors, testing::Each(HasSubstr("not implemented")));
}

}  // namespace
}  // namespace Korrin
