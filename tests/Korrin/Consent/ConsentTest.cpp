/*
 * Runs the consent step of the game's start against a scripted service. Start spawns a
 * ConsentManager from text and returns its load task, which stays open while a popup or an error
 * is waiting. Tests press buttons through ClickedSignal, let frames pass so that the task can go
 * on, and then read the task, the stored consent and the logged errors. ScriptedConsent answers
 * inside each call and notes the call in Asked, so the order of requests can be checked. The
 * consent flags outlast a single Start, and some tests rely on that.
 */
#include "Engine/Application/Application.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/Consent/ConsentManager.h"
#include "Korrin/GameServices/NetworkConnectivityManager.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// A consent service that answers at once as it is told.
class ScriptedConsent final : public IConsentSdk {
public:
    void RequestConsentInfoUpdate(ConsentFormCallback completed) override {
        Asked.push_back("update");
        completed(UpdateError);
    }
    bool CanRequestAds() const override { return CanRequest; }
    ConsentStatus GetConsentStatus() const override { return Status; }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override { return Privacy; }
    void LoadAndShowConsentFormIfRequired(ConsentFormCallback completed) override {
        Asked.push_back("form");
        // The status changes before the callback runs, so the code that is called back already
        // reads the new one.
        Status = StatusAfterForm;
        completed(FormError);
    }
    void ShowPrivacyOptionsForm(ConsentFormCallback completed) override {
        Asked.push_back("options");
        // Reports success and leaves the status as it was.
        completed(std::nullopt);
    }

    std::optional<ConsentFormError> UpdateError, FormError;
    // With these defaults the service asks for nothing; a test changes only what its case needs.
    ConsentStatus Status = ConsentStatus::NotRequired;
    ConsentStatus StatusAfterForm = ConsentStatus::Obtained;
    PrivacyOptionsRequirementStatus Privacy = PrivacyOptionsRequirementStatus::NotRequired;
    bool CanRequest = true;
    std::vector<std::string> Asked;
};

// One text serves both popups and holds all three buttons. That the terms show no Reject button is
// therefore decided by the code under test and not by the template.
constexpr const char* POPUP = R"(
components: [!ConsentController {AcceptButton: "#Accept", RejectButton: "#Reject", ContinueButton: "#Continue"}]
children:
  - {name: Accept, components: [!Button {}]}
  - {name: Reject, components: [!Button {}]}
  - {name: Continue, components: [!Button {}]})";

class ConsentTest : public KorrinTest {
protected:
    ConsentTest() {
        // Stored answers would carry over from an earlier test and skip the popups.
        Preferences::DeleteAll();
        // The installed service is global, so it is put in place before a manager loads and taken
        // out again by the destructor.
        IConsentSdk::Installed() = _sdk;
        AddContent("Tests/Privacy", POPUP);
        AddContent("Tests/Ads", POPUP);
        AddContent("Tests/Error", R"(
components: [!ErrorMessageDisplay {MessageText: "#Message", ErrorDetailText: "#Details", QuitButton: "#Quit"}]
children:
  - {name: Message, components: [!Text {}]}
  - {name: Details, components: [!Text {}]}
  - {name: Quit, components: [!Button {}]})");
    }
    ~ConsentTest() override { IConsentSdk::Installed() = nullptr; }

    /// Starts the consent step, which is done when its task is.
    Task<> Start(const std::string& fields = "") {
        // The extra fields are appended straight after the last one, so a caller's text has to
        // begin with a comma, as in ", SkipPersonalizedAds: true".
        SceneObject& object = Spawn(
            "components: [!ConsentManager {RootTransform: \"#\", PrivacyPolicyAndToSTemplate: Tests/Privacy, "
            "PersonalizedAdsPopup: Tests/Ads, ErrorMessageTemplate: Tests/Error" +
            fields + "}]");
        // Each start spawns another object and moves the root to it, so Find and Said look only at
        // the latest one.
        _root = &object;
        Task<> load = object.GetComponent<ConsentManager>()->Load({});
        // Gives popups time to appear. The task is handed back either way, finished or still
        // waiting.
        RunFrames(4);
        return load;
    }
    // Only active buttons count, so one that exists but is hidden is reported as missing.
    Weak<Button> Find(const std::string& name) const {
        for (Button* button : _root->GetComponentsInChildren<Button>())
            if (button->Owner().Name() == name && button->Owner().ActiveInHierarchy()) return button;
        return nullptr;
    }
    std::string Said(const std::string& name) const {
        for (Text* text : _root->GetComponentsInChildren<Text>())
            if (text->Owner().Name() == name) return text->PlainText();
        // Tells a text that is not there from one that is empty, which the second error case
        // expects of its details.
        return "-";
    }

    Ref<ScriptedConsent> _sdk = New<ScriptedConsent>();
    Weak<SceneObject> _root;
};

TEST_F(ConsentTest, TheTermsAndTheOwnQuestionAreAskedUntilAnsweredAndTheFormOnlyWhenRequired) {
    Task<> load = Start();
    ASSERT_TRUE(Find("Accept"));
    EXPECT_FALSE(Find("Reject")) << "the terms can only be accepted";
    Find("Accept")->ClickedSignal.Dispatch();
    RunFrames(3);
    EXPECT_TRUE(ConsentManager::PPToSConsentReceived());
    ASSERT_TRUE(Find("Reject")) << "the service does not ask, so the game does";
    Find("Reject")->ClickedSignal.Dispatch();
    RunFrames(3);
    EXPECT_TRUE(load.IsDone());
    // Being asked and having agreed are stored apart: a refusal sets the first and leaves the
    // second false.
    EXPECT_TRUE(ConsentManager::PersonalizedAdsConsentDisplayed());
    EXPECT_FALSE(ConsentManager::PersonalizedAdsConsentReceived());
    EXPECT_THAT(_sdk->Asked, ElementsAre("update")) << "nothing was required";

    // Required: the service's form answers, and its word is stored on every start.
    _sdk->Status = ConsentStatus::Required;
    _sdk->CanRequest = false;
    // The terms were accepted in the first start and are not asked again. Required leads to the
    // form, which moves the status to Obtained, and CanRequest then decides the stored consent.
    Task<> again = Start();
    EXPECT_TRUE(again.IsDone()) << "no popup of the game's own";
    EXPECT_THAT(_sdk->Asked, ElementsAre("update", "update", "form"));
    EXPECT_FALSE(ConsentManager::PersonalizedAdsConsentReceived()) << "the service may not request ads";
}

TEST_F(ConsentTest, AFailingServiceHoldsTheStartOnAnErrorWithAQuitButton) {
    // With the terms already accepted, the start goes straight to the service.
    ConsentManager::SetPPToSConsentReceived(true);
    struct Case {
        int Code;
        std::string Message, Details;
    };
    // A missing connection gets a readable message, with the service's own text as the detail. For
    // another code both go into the message, so 7 and "offline" become "CMP error 7:offline" and
    // the detail stays empty.
    for (const Case& each : {Case{ConsentFormError::NO_INTERNET,
                                  "Internet connection is necessary to continue. Please "
                                  "restart the game when the connection is established.",
                                  "offline"},
                             Case{7, "CMP error 7:offline", ""}}) {
        _sdk->UpdateError = ConsentFormError{each.Code, "offline"};
        Task<> load = Start();
        // More frames than a start needs, to show that the task is held and not just slow.
        RunFrames(10);
        EXPECT_FALSE(load.IsDone());
        EXPECT_EQ(Said("Message"), each.Message);
        EXPECT_EQ(Said("Details"), each.Details);
        ASSERT_TRUE(Find("Quit"));
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(fmt::format("Consent form error {}", each.Code))));
    }
    // The root is that of the last case, so this presses the button of the second error.
    Find("Quit")->ClickedSignal.Dispatch();
    EXPECT_TRUE(Application::QuitRequest().has_value());

    // Not mandatory: the game's own popup stands in.
    _sdk->UpdateError = ConsentFormError{ConsentFormError::NO_INTERNET, "offline"};
    // The same service error as in the first case; only the field differs, and it turns the error
    // screen into the game's own question.
    Task<> load = Start(", TCFConsentRequired: false");
    EXPECT_FALSE(Find("Quit"));
    ASSERT_TRUE(Find("Accept"));
    Find("Accept")->ClickedSignal.Dispatch();
    RunFrames(3);
    EXPECT_TRUE(load.IsDone());
    EXPECT_TRUE(ConsentManager::PersonalizedAdsConsentReceived());
    TakeErrors();
}

// The start goes by the connectivity service's verdict, which it names as its dependency, and goes on without a
// connection.
TEST_F(ConsentTest, NoConnectionIsLoggedAndTheStartGoesOn) {
    EXPECT_TRUE(New<ConsentManager>()->GetDependencies().Contains(TypeOf<NetworkConnectivityManager>()));
    ConsentManager::SetPPToSConsentReceived(true);
    Device::SimulateReachability(NetworkReachability::NotReachable);
    auto& connectivity = AddService<NetworkConnectivityManager>("{RequireConnection: false}");
    EXPECT_FALSE(connectivity.IsConnected());
    // Discards what the service logged while it started without a connection.
    TakeErrors();
    // The device is reachable again, but the service keeps its verdict. The message below
    // therefore shows that the manager asks the service and not the device.
    Device::SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Task<> load = Start(", SkipPersonalizedAds: true");
    EXPECT_TRUE(load.IsDone());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("[ConsentManager] No internet connection.")));

    // The opposite pairing: the device reports no connection and the service says there is one, so
    // nothing may be logged.
    Device::SimulateReachability(NetworkReachability::NotReachable);
    connectivity.SetIsConnected(true);
    Task<> online = Start(", SkipPersonalizedAds: true");
    EXPECT_TRUE(online.IsDone());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "the service found a connection";
    // Ends the simulation, which is set on Device and not on this test's objects, so it would
    // otherwise remain.
    Device::SimulateReachability(std::nullopt);
}

TEST_F(ConsentTest, ConsentStillRequiredAfterTheFormIsShownAsAnErrorInsteadOfWaitingForEver) {
    ConsentManager::SetPPToSConsentReceived(true);
    // The form completes without an error but leaves the status at Required.
    _sdk->Status = _sdk->StatusAfterForm = ConsentStatus::Required;
    _sdk->CanRequest = false;
    Task<> load = Start();
    EXPECT_FALSE(load.IsDone());
    // The service gave no error of its own, so the message is made from the status that remained
    // after the form.
    EXPECT_EQ(Said("Message"), "CMP error 2:Required");
    EXPECT_TRUE(Find("Quit"));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Consent was not obtained")));

    Task<> lenient = Start(", TCFConsentRequired: false");
    ASSERT_TRUE(Find("Accept")) << "the game asks itself";
    Find("Accept")->ClickedSignal.Dispatch();
    RunFrames(3);
    EXPECT_TRUE(lenient.IsDone());
    TakeErrors();
}

TEST_F(ConsentTest, ThePrivacyOptionsButtonOpensTheFormEvenWhenShownDisabled) {
    SceneObject& object = Spawn("components: [!Button {}, !GDPRConsentButton {}]");
    RunFrames(2);
    // The privacy status starts as NotRequired, which disables the button.
    EXPECT_TRUE(GDPRConsentButton::IsDisabled());
    _sdk->Privacy = PrivacyOptionsRequirementStatus::Required;
    // The answer follows the service at each call, with no frame in between.
    EXPECT_FALSE(GDPRConsentButton::IsDisabled());
    // No frame has run since the status changed, so the button is pressed just as it was shown
    // while disabled.
    object.GetComponent<Button>()->ClickedSignal.Dispatch();
    EXPECT_THAT(_sdk->Asked, ElementsAre("options"));
}

}  // namespace
}  // namespace Korrin
