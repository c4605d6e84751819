/*
 * Runs the window in which the player types or draws a new name. OnShow finds the profile manager,
 * connects the buttons and the field, and fills in the current name; OnHide disconnects them. Each
 * edit passes through OnInputChanged, which gives early feedback, while Confirm checks the final
 * text again and hands it to RequestChange. That coroutine asks the profile manager to store the
 * name and ends either in Succeed, which closes the window, or in a server error that leaves it
 * open.
 */
#include "Entities/Profile/Views/ChangeNameWindowController.h"

#include "Engine/Format/Strings.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/TextField.h"
#include "Entities/Profile/IProfileManager.h"
#include "Entities/Profile/ProfanityFilter.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/TweenExtensionMethods.h"
#include "Korrin/Utils/WordGenerating/WordGenerator.h"

namespace Entities {

REFLECT(ChangeNameWindowContext, Object) {
    // Data that stores this flag under the alias is still read into the same field.
    FIELD(_OpenedInLeaderboards).Alias("_CloseOnChange");
}

REFLECT(ChangeNameWindowController, AWindowController) {
    // The required fields are used without a null check while the window is shown; the optional
    // widgets below are tested before each use.
    FIELD(_InputField).Required();
    FIELD(_ConfirmButton).Required();
    FIELD(_NameGenerator).Required();
    FIELD(_ProfanityFilter).Required();
    FIELD(_GenerateRandomButton);
    FIELD(_SendingRequestToggle);
    FIELD(_ResultState).Required();
    FIELD(_ServerErrorText).Required();
    FIELD(_ServerErrorMessage);
    FIELD(_OpenedInLeaderboardsToggle);
}

namespace {

constexpr size_t SHORTEST_NAME = 3;
constexpr int RANDOM_NAME_TRIES = 50;
constexpr float TYPING_SECONDS = 0.3f;

/// Long enough, and all of it shows: a name of blanks, or one that hides characters that show nothing, would pass
/// for another player's or for none, and the backend refuses it.
bool IsLongEnough(std::string_view name) {
    // Blanks at the ends don't count towards the length: "  ab " trims to "ab", which is 2 and
    // below 3, so it is refused.
    return Strings::Length(Strings::Trim(name)) >= SHORTEST_NAME && !Strings::HasHiddenCharacters(name) &&
           !Strings::ShowsNothing(name);
}

}  // namespace

void ChangeNameWindowController::OnShow() {
    WindowController::OnShow();
    const auto profile = AGame::TryGetService<IProfileManager>();
    _ProfileManager = profile;
    // Without a profile manager nothing is connected, so the buttons and the field stay without
    // effect.
    if (!profile) return;
    _ConfirmButton->ClickedSignal.AddListener(this, &ChangeNameWindowController::Confirm);
    if (_GenerateRandomButton) {
        _GenerateRandomButton->ClickedSignal.AddListener(this, &ChangeNameWindowController::ProposeRandomName);
    }
    _InputField->ValueChangedSignal.AddListener(this, &ChangeNameWindowController::OnInputChanged);
    _InputField->SetText(profile->ShownName().ToString());
    // Set after the text, so that the window opens without an error even if filling the field has
    // already run OnInputChanged.
    _ResultState->ApplyState(ChangeNameErrorState::None);
    if (_OpenedInLeaderboardsToggle) _OpenedInLeaderboardsToggle->SetState(CurrentContext().OpenedInLeaderboards());
}

void ChangeNameWindowController::OnHide() {
    // The widgets are held weakly and may be gone by the time the window hides, hence the checks
    // even on required ones.
    if (_ConfirmButton) _ConfirmButton->ClickedSignal.RemoveListener(this, &ChangeNameWindowController::Confirm);
    if (_GenerateRandomButton) {
        _GenerateRandomButton->ClickedSignal.RemoveListener(this, &ChangeNameWindowController::ProposeRandomName);
    }
    if (_InputField) _InputField->ValueChangedSignal.RemoveListener(this, &ChangeNameWindowController::OnInputChanged);
    WindowController::OnHide();
}

void ChangeNameWindowController::OnInputChanged(const std::string& text) {
    // Only the form of the name is tested while typing; the profanity filter waits for Confirm.
    const bool valid = IsLongEnough(text);
    _ResultState->ApplyState(valid ? ChangeNameErrorState::None : ChangeNameErrorState::InvalidName);
    _ConfirmButton->SetInteractable(valid);
}

void ChangeNameWindowController::Confirm() {
    // This must come before GetText, or the half-typed word would be checked and sent.
    Tweens::Complete(_InputField.Get());  // A drawn name may be only half typed.
    const std::string name(Strings::Trim(_InputField->GetText()));
    if (!IsLongEnough(name)) {
        _ResultState->ApplyState(ChangeNameErrorState::InvalidName);
        return;
    }
    // The masked name is the player's to confirm: once the filter leaves it as it is, it is stored.
    if (const std::string filtered = _ProfanityFilter->ReplaceAll(name); filtered != name) {
        _InputField->SetText(filtered);
        _ResultState->ApplyState(ChangeNameErrorState::ProfaneName);
        return;
    }
    // The trimmed name is sent, not the raw text of the field.
    RequestChange(name);
}

// The name is taken by value because the coroutine outlives Confirm, whose local string is gone
// once the request suspends.
Task<> ChangeNameWindowController::RequestChange(std::string name) {
    const Weak<IProfileManager> profile = _ProfileManager;
    if (!profile) co_return;
    // Saving the name as it was offered keeps the default, in whatever language comes next.
    if (profile->ShownName().ToString() == name) co_return Succeed();

    if (_SendingRequestToggle) _SendingRequestToggle->SetState(true);
    // The wait is tied to the window's life, since the lines after it touch the window's widgets.
    if (const auto stored = co_await WithCancellation(profile->TryChangeName(name), DestroyToken())) {
        // The field takes the name that the manager returned, which need not be the text that was
        // sent.
        _InputField->SetText(*stored);
        Succeed();
    } else {
        _ResultState->ApplyState(ChangeNameErrorState::ServerError);
        _ServerErrorText->SetString(_ServerErrorMessage);
        ChangeFailedSignal.Dispatch();
    }
    // Reached after success and failure alike, so the sending indicator doesn't stay on.
    if (_SendingRequestToggle) _SendingRequestToggle->SetState(false);
}

void ChangeNameWindowController::Succeed() {
    _ResultState->ApplyState(ChangeNameErrorState::Success);
    ChangeCompletedSignal.Dispatch();
    CloseWindow();
}

// Draws words until one exists and passes the filter, then types it into the field. If all 50
// tries fail, the field and the state stay as they were.
void ChangeNameWindowController::ProposeRandomName() {
    for (int tries = 0; tries < RANDOM_NAME_TRIES; ++tries) {
        const auto word = _NameGenerator->GenerateRandomWord(Engine::Random::Range(0, std::numeric_limits<int>::max()));
        if (!word || _ProfanityFilter->Contains(*word)) continue;
        // An earlier word may still be typing; it is stopped so that two tweens don't write to the
        // same field.
        Tweens::Kill(_InputField.Get());
        // Unscaled, so the typing takes its 0.3 seconds whatever the game's time scale.
        TweenExtensionMethods::TweenText(*_InputField, *word, TYPING_SECONDS).SetUnscaled();
        _ResultState->ApplyState(ChangeNameErrorState::None);
        return;
    }
}

}  // namespace Entities
