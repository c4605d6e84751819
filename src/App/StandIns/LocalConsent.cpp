/*
 * Answers the game's consent questions from a small state file, which every status query reads
 * afresh. The object itself holds just two things: whether an update has succeeded, and the form
 * that is open. A caller requests an update first, since until one succeeds the status is Unknown
 * and the required form is not shown; the form then writes the player's answer to the file, where
 * the next query finds it.
 */
#include "App/StandIns/LocalConsent.h"

#include "App/StandIns/ConsentSheet.h"
#include "App/StandIns/StandInFile.h"
#include "App/StandIns/StandInWords.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Waits.h"

namespace App {

using namespace Korrin;

namespace {

// Indexed by the value of Mode when the state is written, so the order must match the enum:
// RequireForm is 1 and gives "require-form".
constexpr std::string_view MODE_NAMES[] = {"not-required", "require-form", "fail", "time-out"};
constexpr StandInFile STATE_FILE{LocalConsent::FILE_NAME, "local consent's"};

}  // namespace

void LocalConsent::Install() {
    Installed() = New<LocalConsent>();
}

LocalConsent* LocalConsent::Current() {
    return Cast<LocalConsent>(Installed().Get());
}

// Starts from the defaults and takes over a field only if it has the right type, so a damaged
// entry costs that entry alone. An unknown mode word counts as NotRequired.
LocalConsent::State LocalConsent::Read() {
    State state;
    const Json file = STATE_FILE.Read();
    if (const Json* mode = file.Find("mode"); mode && mode->IsString())
        state.Mode = FromWord<LocalConsent::Mode>(MODE_NAMES, mode->AsString()).value_or(Mode::NotRequired);
    if (const Json* answered = file.Find("answered"); answered && answered->IsBool())
        state.Answered = answered->AsBool();
    if (const Json* consented = file.Find("consented"); consented && consented->IsBool())
        state.Consented = consented->AsBool();
    return state;
}

void LocalConsent::Write(const State& state) {
    Json file = Json::MakeObject();
    file.Set("mode", std::string(MODE_NAMES[static_cast<size_t>(state.Mode)]));
    file.Set("answered", state.Answered);
    file.Set("consented", state.Consented);
    STATE_FILE.Write(file);
}

void LocalConsent::SetMode(Mode mode) {
    Write({.Mode = mode});
}

void LocalConsent::RequestConsentInfoUpdate(ConsentFormCallback completed) {
    Update(std::move(completed));
}

Task<> LocalConsent::Update(ConsentFormCallback completed) {
    co_await NextFrame();
    // The mode is read after the wait, so one set in the same frame as the request still counts.
    // Both failures leave before _updated is set, yet do not undo an earlier success.
    switch (Read().Mode) {
        case Mode::Fail: co_return completed(ConsentFormError{1, "The consent service could not be reached"});
        case Mode::TimeOut: co_return completed(ConsentFormError{ConsentFormError::TIME_OUT, "The request timed out"});
        default: break;
    }
    // Set before the callback runs, which may ask for the status straight away.
    _updated = true;
    completed(std::nullopt);
}

ConsentStatus LocalConsent::GetConsentStatus() const {
    if (!_updated) return ConsentStatus::Unknown;
    const State state = Read();
    if (state.Mode != Mode::RequireForm) return ConsentStatus::NotRequired;
    return state.Answered ? ConsentStatus::Obtained : ConsentStatus::Required;
}

// Obtained says only that the player answered, perhaps with a refusal, so the answer itself is
// checked too.
bool LocalConsent::CanRequestAds() const {
    const ConsentStatus status = GetConsentStatus();
    return status == ConsentStatus::NotRequired || (status == ConsentStatus::Obtained && Read().Consented);
}

PrivacyOptionsRequirementStatus LocalConsent::GetPrivacyOptionsRequirementStatus() const {
    if (!_updated) return PrivacyOptionsRequirementStatus::Unknown;
    return Read().Mode == Mode::RequireForm ? PrivacyOptionsRequirementStatus::Required
                                            : PrivacyOptionsRequirementStatus::NotRequired;
}

void LocalConsent::LoadAndShowConsentFormIfRequired(ConsentFormCallback completed) {
    AskOnSheet(true, std::move(completed));
}

void LocalConsent::ShowPrivacyOptionsForm(ConsentFormCallback completed) {
    AskOnSheet(false, std::move(completed));
}

Task<> LocalConsent::AskOnSheet(bool onlyIfRequired, ConsentFormCallback completed) {
    co_await NextFrame();
    if (onlyIfRequired && GetConsentStatus() != ConsentStatus::Required) co_return completed(std::nullopt);
    // Nothing waits between this check and setting _sheet, so of two requests in one frame the
    // second finds the first one's form.
    if (_sheet) co_return completed(ConsentFormError{5, "The form is already open"});
    const Ref<ConsentSheet> sheet = Instantiate(*Assets::Load<SceneObject>(SHEET)).GetComponent<ConsentSheet>();
    sheet->Owner().MoveToScene(Scene::Persistent());
    _sheet = sheet;
    co_await Until([&sheet] { return !sheet->IsActiveAndEnabled(); });
    // A form closed without a result leaves the file alone, and the question stays open. The state
    // is read again here so that a mode set while the form was up is not overwritten.
    if (sheet->Result) {
        State state = Read();
        state.Answered = true;
        state.Consented = *sheet->Result;
        Write(state);
    }
    completed(std::nullopt);
}

Json LocalConsent::Describe() const {
    const State state = Read();
    Json consent = Json::MakeObject();
    consent.Set("mode", std::string(MODE_NAMES[static_cast<size_t>(state.Mode)]));
    consent.Set("answered", state.Answered);
    consent.Set("consented", state.Consented);
    consent.Set("form", bool(_sheet));
    return consent;
}

void LocalConsent::Steer(const std::vector<std::string>& words, Json& answer) {
    LocalConsent* consent = Current();
    if (!consent) throw Exception("no local consent service is installed");
    const std::optional<Mode> mode =
        words.size() == 1 ? FromWord<LocalConsent::Mode>(MODE_NAMES, words[0]) : std::nullopt;
    // Thrown before anything is written, so a mistyped command keeps the old mode and answer.
    if (!mode) throw Exception("expected: service consent not-required|require-form|fail|time-out");
    consent->SetMode(*mode);
    answer.Set("consent", consent->Describe());
}

}  // namespace App
