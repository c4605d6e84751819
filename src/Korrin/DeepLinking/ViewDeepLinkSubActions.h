#pragma once

#include "Korrin/DeepLinking/DeepLinkAction.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {

class ScreenDefinition;
class WindowDefinition;

inline namespace DeepLinking {

/// Changes to a screen, with parameters from the link, and ends when the change is over. A change that is refused, or
/// fails, fails the step.
class AScreenDeepLinkSubAction : public ADeepLinkSubAction {
    REFLECTED(AScreenDeepLinkSubAction);

public:
    Task<> Execute(DeepLinkData data) override;

protected:
    virtual Ref<IScreenDefinition> GetScreen(const DeepLinkData& data) = 0;
    /// Each element becomes one of the screen's parameters.
    virtual void PopulateParams(const DeepLinkData& data, ScreenParams& parameters) {}
};

/// Changes to one authored screen.
class ScreenDeepLinkSubAction final : public AScreenDeepLinkSubAction {
    REFLECTED(ScreenDeepLinkSubAction);

protected:
    Ref<IScreenDefinition> GetScreen(const DeepLinkData&) override;

private:
    Ref<ScreenDefinition> _Screen;
};

/// Opens a window on the root and ends once it has opened. A window that is abandoned, or closes before it has
/// opened, ends the step with a warning; no window at all fails it.
class AWindowDeepLinkSubAction : public ADeepLinkSubAction {
    REFLECTED(AWindowDeepLinkSubAction);

public:
    Task<> Execute(DeepLinkData data) override;

protected:
    virtual Ref<WindowDefinition> GetWindow(const DeepLinkData& data) = 0;
    virtual Ref<Object> ResolveWindowContext(const DeepLinkData& data) { return nullptr; }
};

/// Opens one authored window, without a context.
class WindowDeepLinkSubAction final : public AWindowDeepLinkSubAction {
    REFLECTED(WindowDeepLinkSubAction);

protected:
    Ref<WindowDefinition> GetWindow(const DeepLinkData&) override { return _Window; }

private:
    Ref<WindowDefinition> _Window;
};

/// The context that a window's controller takes; null when it takes none, or when the window cannot be loaded.
const Type* ContextTypeOf(const WindowDefinition& window);
/// Whether a window can open without a context: its controller takes none, or makes its own, unless that is only a
/// made-up one in place of what the game must hand it. One that cannot be loaded cannot.
bool OpensWithoutContext(const WindowDefinition& window);
/// Whether a link may open the window (`BaseWindowController::OpensFromLinks`). One that cannot be loaded may not.
bool OpensFromLinks(const WindowDefinition& window);

}  // namespace DeepLinking
}  // namespace Korrin
