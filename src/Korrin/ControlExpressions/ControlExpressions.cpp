/*
 * Turns short text commands such as "OpenScreen*MainMenu" into action objects and runs them. The
 * manager asks its handlers in list order, and the one that accepts the text builds an action
 * holding the argument or, for the offer wall, the toasts. Handlers test only the form of the text
 * and, for web links, the address. Whether a screen or window with that id exists comes out in
 * InvokeAction, which looks it up at that moment and returns false when a service or definition is
 * missing.
 */
#include "Korrin/ControlExpressions/ControlExpressions.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(AControlExpressionAction, Object) {}

REFLECT(AControlExpressionsHandler, Asset) {}

REFLECT(OpenScreenControlExpressionAction, AControlExpressionAction) {
    FIELD(_ScreenId);
}

REFLECT(OpenScreenControlExpressionsHandler, AControlExpressionsHandler) {}

REFLECT(OpenWindowControlExpressionAction, AControlExpressionAction) {
    FIELD(_WindowDefinitionID);
}

REFLECT(OpenWindowControlExpressionsHandler, AControlExpressionsHandler) {}

REFLECT(OpenWebLinkControlExpressionAction, AControlExpressionAction) {
    FIELD(_WebLink);
}

REFLECT(OpenWebLinkControlExpressionsHandler, AControlExpressionsHandler) {}

REFLECT(OpenOfferWallControlExpressionAction, AControlExpressionAction) {
    FIELD(_CurrentlyUnavailableToast);
    FIELD(_UnavailableToast);
    FIELD(_DisabledToast);
}

// The toasts are set on the handler, and GetAction hands them on to each action it makes.
REFLECT(OpenOfferWallControlExpressionsHandler, AControlExpressionsHandler) {
    FIELD(_CurrentlyUnavailableToast);
    FIELD(_UnavailableToast);
    FIELD(_DisabledToast);
}

REFLECT(ControlExpressionsManager, ABaseService<>) {
    FIELD(_ExpressionHandlers);
}

std::vector<std::string> AControlExpressionsHandler::DivideExpression(std::string_view expression) const {
    if (expression.empty()) return {};
    // Keeping empty parts means that "OpenScreen*" still gives two parts, "OpenScreen" and "". An
    // empty argument therefore passes HasPrefixAndArgument and is first looked up in InvokeAction.
    return Strings::Split(expression, EXPRESSION_SEPARATOR, Strings::EmptyParts::Keep);
}

// The prefix must match exactly, case included. Parts after the second are ignored:
// "OpenScreen*A*B" splits into three, and GetAction takes "A".
bool AControlExpressionsHandler::HasPrefixAndArgument(std::string_view expression) const {
    const std::vector<std::string> parts = DivideExpression(expression);
    return parts.size() >= 2 && parts[0] == ExpressionPrefix();
}

bool OpenScreenControlExpressionAction::InvokeAction() {
    const auto translator = ScreenDefinitionsTranslator::Instance();
    const Ref<ScreenDefinition> screen = translator ? translator->TryGetDefinition(_ScreenId) : nullptr;
    const Weak<ScreenManager> screens = AGame::TryGetService<ScreenManager>();
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    // Everything is looked up before anything changes, so a failed action leaves the open windows
    // and the current screen as they were.
    if (!screen || !screens || !windows) return false;
    windows->CloseAllWindows();
    screens->ChangeScreen(screen, {});
    return true;
}

Ref<AControlExpressionAction> OpenScreenControlExpressionsHandler::GetAction(std::string_view expression) const {
    if (!CanHandleExpressions(expression)) return nullptr;
    // Part 1 exists because the check above demands at least two parts. A handler that loosens its
    // check must not index like this.
    return New<OpenScreenControlExpressionAction>(DivideExpression(expression)[1]);
}

// The reverse of DivideExpression, built from the same prefix and separator so that the two stay
// in step. An ID must not contain '*', or only the piece before it would be read back.
std::string OpenScreenControlExpressionsHandler::CreateExpression(const ScreenDefinition& screenDefinition) const {
    return fmt::format("{}{}{}", PREFIX, EXPRESSION_SEPARATOR, screenDefinition.ID());
}

bool OpenWindowControlExpressionAction::InvokeAction() {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows) return false;
    const Ref<WindowDefinition> window = windows->GetWindowDefinitionFromID(_WindowDefinitionID);
    if (!window) return false;
    windows->OpenWindowOnRoot(window);
    return true;
}

Ref<AControlExpressionAction> OpenWindowControlExpressionsHandler::GetAction(std::string_view expression) const {
    if (!CanHandleExpressions(expression)) return nullptr;
    return New<OpenWindowControlExpressionAction>(DivideExpression(expression)[1]);
}

bool OpenWebLinkControlExpressionAction::InvokeAction() {
    return Device::OpenWebAddress(_WebLink);
}

// A refused address makes the whole expression unsupported, so no action is created for it and the
// manager moves on to its next handler.
bool OpenWebLinkControlExpressionsHandler::CanHandleExpressions(std::string_view expression) const {
    return HasPrefixAndArgument(expression) && Device::IsWebAddress(DivideExpression(expression)[1]);
}

Ref<AControlExpressionAction> OpenWebLinkControlExpressionsHandler::GetAction(std::string_view expression) const {
    if (!CanHandleExpressions(expression)) return nullptr;
    return New<OpenWebLinkControlExpressionAction>(DivideExpression(expression)[1]);
}

// All three parameters have the same type, so the compiler will not notice a swap. The second
// fills _UnavailableToast and the third _DisabledToast, the order in which GetAction passes them.
OpenOfferWallControlExpressionAction::OpenOfferWallControlExpressionAction(LocalizedString unavailable,
                                                                           LocalizedString turnedOff,
                                                                           LocalizedString disabled)
    : _CurrentlyUnavailableToast(std::move(unavailable)),
      _UnavailableToast(std::move(turnedOff)),
      _DisabledToast(std::move(disabled)) {}

namespace {

// Content may give the toasts in the player's language; otherwise they read as the fixed texts.
void Toast(const LocalizedString& text, std::string_view fallback) {
    Device::ShowToast(text.IsEmpty() ? std::string(fallback) : text.ToString());
}

constexpr std::string_view CURRENTLY_UNAVAILABLE = "Currently unavailable";
constexpr std::string_view UNAVAILABLE = "Unavailable";
constexpr std::string_view DISABLED = "Disabled";

}  // namespace

// Both flags are read once, before the attempt to show the wall, and stay false without an ads
// service. The result is false even when the wall opens.
bool OpenOfferWallControlExpressionAction::InvokeAction() {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    const bool ready = ads && ads->IsOfferWallReady();
    const bool turnedOff = ads && ads->IsOfferWallTurnedOff();
    if (!ready) {
        Toast(_CurrentlyUnavailableToast, CURRENTLY_UNAVAILABLE);
    } else if (turnedOff) {
        Toast(_DisabledToast, DISABLED);
    }
    // The null test comes first, so a missing ads service counts as a failure and is never
    // dereferenced.
    if (!ads || !ads->ShowOfferWallIfReady(std::string(PLACEMENT))) {
        Log::Error("[Offer wall button] Failed to show on Click");
        if (!ready) {
            Toast(_CurrentlyUnavailableToast, CURRENTLY_UNAVAILABLE);
        } else if (turnedOff) {
            // With a wall that is ready but turned off, the disabled toast has already been shown
            // above, and this one follows when showing fails.
            Toast(_UnavailableToast, UNAVAILABLE);
        } else {
            Toast(_DisabledToast, DISABLED);
        }
    }
    return false;
}

Ref<AControlExpressionAction> OpenOfferWallControlExpressionsHandler::GetAction(std::string_view expression) const {
    if (!CanHandleExpressions(expression)) return nullptr;
    return New<OpenOfferWallControlExpressionAction>(_CurrentlyUnavailableToast, _UnavailableToast, _DisabledToast);
}

// Order in the list decides between handlers that accept the same text. Empty entries are skipped.
// The pointer returned is not an owning one: the service's list holds the handler.
const AControlExpressionsHandler* ControlExpressionsManager::CanHandleExpression(std::string_view expression) const {
    for (const Ref<AControlExpressionsHandler>& handler : _ExpressionHandlers) {
        if (handler && handler->CanHandleExpressions(expression)) return handler.Get();
    }
    return nullptr;
}

Ref<AControlExpressionAction> ControlExpressionsManager::TryGetExpressionAction(std::string_view expression) const {
    const AControlExpressionsHandler* handler = CanHandleExpression(expression);
    return handler ? handler->GetAction(expression) : nullptr;
}

// This really performs the action: testing "OpenScreen*MainMenu" closes the windows and changes
// the screen. Both outcomes are logged at error level. An offer wall expression reads as invalid
// even if the wall appears, since its action returns false.
void ControlExpressionsManager::TestExpressionValidity(std::string_view expression) const {
    const Ref<AControlExpressionAction> action = TryGetExpressionAction(expression);
    Log::Error("{}", action && action->InvokeAction() ? "Valid expression!" : "Invalid or unsupported expression!");
}

}  // namespace Korrin
