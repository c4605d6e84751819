/*
 * Runs the link steps that show a screen or open a window, and answers from a window's template
 * how it may be opened. The abstract steps fix the order of work in Execute, while their
 * subclasses supply the target through GetScreen or GetWindow. A target that is not shown ends in
 * an exception, which fails the step.
 */
#include "Korrin/DeepLinking/ViewDeepLinkSubActions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
inline namespace DeepLinking {

REFLECT(AScreenDeepLinkSubAction, ADeepLinkSubAction) {}

REFLECT(ScreenDeepLinkSubAction, AScreenDeepLinkSubAction) {
    type.Shorthand("Screen");
    FIELD(_Screen).Required();
}

REFLECT(AWindowDeepLinkSubAction, ADeepLinkSubAction) {}

REFLECT(WindowDeepLinkSubAction, AWindowDeepLinkSubAction) {
    type.Shorthand("Window");
    FIELD(_Window).Required();
}

Task<> AScreenDeepLinkSubAction::Execute(DeepLinkData data) {
    // Suspends the step until the screen manager is there, whereas the window step asks for its
    // manager directly.
    const Weak<ScreenManager> screens = co_await AGame::WaitForService<ScreenManager>();
    const Ref<IScreenDefinition> screen = GetScreen(data);
    ScreenParams parameters;
    PopulateParams(data, parameters);
    // Only the parameters are moved away; the screen is still needed for the message, which also
    // copes with a null one.
    if (!co_await screens->ChangeScreenAsync(screen, std::move(parameters)))
        throw Exception("[DeepLink] The screen '{}' was not shown", screen ? screen->ID() : "NULL");
}

Ref<IScreenDefinition> ScreenDeepLinkSubAction::GetScreen(const DeepLinkData&) {
    return _Screen;
}

Task<> AWindowDeepLinkSubAction::Execute(DeepLinkData data) {
    const Weak<WindowManager> windows = AGame::Service<WindowManager>();
    const Ref<WindowDefinition> definition = GetWindow(data);
    const Ref<WindowDetail> window = windows->OpenWindowOnRoot(definition, ResolveWindowContext(data));
    if (!window) throw Exception("[DeepLink] No window was opened");
    // Ends at once for a window that has opened already, and for one that was given up.
    co_await window->WaitForOpened();
    // Only a warning, so the step still counts as done and the action goes on to its next one.
    if (window->State() != WindowState::Opened)
        Debug::LogWarningFormat("[DeepLink] The window '{}' closed without having opened", definition->ID());
}

namespace {

// Null has two causes: the template did not load, or its root carries no controller.
BaseWindowController* TemplateControllerOf(const WindowDefinition& window) {
    const Ref<SceneObject> root = window.TemplateReference().Load();
    return root ? root->GetComponent<BaseWindowController>() : nullptr;
}

}  // namespace

// Null also covers a window without a controller, so OpensWithoutContext looks at the controller
// itself first.
const Type* ContextTypeOf(const WindowDefinition& window) {
    const auto* contextual = Cast<IContextualWindowController>(TemplateControllerOf(window));
    return contextual ? contextual->ContextType() : nullptr;
}

bool OpensFromLinks(const WindowDefinition& window) {
    const BaseWindowController* controller = TemplateControllerOf(window);
    return controller && controller->OpensFromLinks();
}

bool OpensWithoutContext(const WindowDefinition& window) {
    BaseWindowController* controller = TemplateControllerOf(window);
    if (!controller) return false;
    auto* contextual = Cast<IContextualWindowController>(controller);
    if (!contextual || !contextual->ContextType()) return true;
    // The order matters: a controller that must be given its context is turned down before
    // DefaultContext is called.
    return !contextual->NeedsGivenContext() && contextual->DefaultContext();
}

}  // namespace DeepLinking
}  // namespace Korrin
