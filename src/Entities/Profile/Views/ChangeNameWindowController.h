/*
 * Declares the window for changing the player's name, together with the context that tells it
 * where it was opened from. The private methods form one path: input is validated, confirmed,
 * requested and then reported through the state behaviour and the two signals.
 */
#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
class TextField;
}  // namespace Engine
namespace Korrin::inline Utils::inline WordGenerating {
class WordGenerator;
}  // namespace Korrin::inline Utils::inline WordGenerating

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

class IProfileManager;
class ProfanityFilter;

/// Where the window was opened from.
class ChangeNameWindowContext final : public Object {
    REFLECTED(ChangeNameWindowContext);

public:
    bool OpenedInLeaderboards() const { return _OpenedInLeaderboards; }

private:
    bool _OpenedInLeaderboards = false;
};

/// Lets the player type a name or draw one, and holds it to the rules.
class ChangeNameWindowController final : public WindowController<ChangeNameWindowContext> {
    REFLECTED(ChangeNameWindowController);

public:
    // The value is handed to _ResultState, which shows the matching state.
    enum class ChangeNameErrorState { None, Success, InvalidName, ProfaneName, NameNotAvailable, ServerError };

    // Supplies a context whose flag is false, so CurrentContext has something to read when the
    // opener passes none.
    Ref<Object> DefaultContext() override { return New<ChangeNameWindowContext>(); }

    // Sent just before the window closes, also when the confirmed name equals the one already
    // shown and no request was made.
    Signal<> ChangeCompletedSignal;
    // Sent when the request fails, not when the name breaks a rule on the client.
    Signal<> ChangeFailedSignal;

private:
    void OnShow() override;
    void OnHide() override;
    void OnInputChanged(const std::string& text);
    void Confirm();
    Task<> RequestChange(std::string name);
    void Succeed();
    void ProposeRandomName();

    Weak<TextField> _InputField;
    Weak<Button> _ConfirmButton;
    Ref<WordGenerator> _NameGenerator;
    Ref<ProfanityFilter> _ProfanityFilter;
    Weak<Button> _GenerateRandomButton;
    Weak<AToggleableBehaviour> _SendingRequestToggle;
    Weak<AMultiStateBehaviour> _ResultState;
    Weak<Text> _ServerErrorText;
    LocalizedString _ServerErrorMessage;
    Weak<AToggleableBehaviour> _OpenedInLeaderboardsToggle;

    // Weak, so RequestChange checks it again before use.
    Weak<IProfileManager> _ProfileManager;  ///< Found when shown.
};

}  // namespace Entities
