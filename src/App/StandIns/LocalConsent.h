#pragma once

#include "Engine/Json/Json.h"
#include "Engine/Tasks/Task.h"
#include "Korrin/Consent/IConsentSdk.h"

namespace App {

class ConsentSheet;

/// Stands in for the consent service. By default consent is not required; it can be told to require its form, which
/// it shows in its own plain look until the player has answered it once, or to fail or time out. Its mode and the
/// answer are kept in a file beside the saves, and every answer comes on a later frame.
class LocalConsent final : public Korrin::IConsentSdk {
public:
    static constexpr std::string_view FILE_NAME = "consent.json";
    static constexpr std::string_view SHEET = "Consent/Sheet";

    enum class Mode { NotRequired, RequireForm, Fail, TimeOut };

    static void Install();
    /// The one that is installed, if it is this kind.
    static LocalConsent* Current();

    void RequestConsentInfoUpdate(Korrin::ConsentFormCallback completed) override;
    bool CanRequestAds() const override;
    Korrin::ConsentStatus GetConsentStatus() const override;
    Korrin::PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override;
    void LoadAndShowConsentFormIfRequired(Korrin::ConsentFormCallback completed) override;
    void ShowPrivacyOptionsForm(Korrin::ConsentFormCallback completed) override;

    /// From the next request on, and across starts; also before the service is installed. It forgets the answer.
    static void SetMode(Mode mode);
    Engine::Json Describe() const;
    /// playtest's `service consent not-required|require-form|fail|time-out`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

private:
    struct State {
        Mode Mode = Mode::NotRequired;
        bool Answered = false;
        bool Consented = false;
    };

    static State Read();
    static void Write(const State& state);
    Engine::Task<> Update(Korrin::ConsentFormCallback completed);
    Engine::Task<> AskOnSheet(bool onlyIfRequired, Korrin::ConsentFormCallback completed);

    Engine::Weak<ConsentSheet> _sheet;
    bool _updated = false;
};

}  // namespace App
