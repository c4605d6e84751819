#pragma once

#include "Engine/UI/Button.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Korrin {

class AToggleableBehaviour;
class AMultiStateBehaviour;

/// Offers to load the data of the player who holds the platform account; the game says how.
class MigrationWindowController : public WindowController<> {
    REFLECTED(MigrationWindowController);

public:
    /// Its load replaces this device's saves with another player's.
    bool OpensFromLinks() const override { return false; }

    virtual void OnLoadSavedDataButtonClicked() {}

protected:
    void PrepareToOpenWindow() override;
    void OnWindowClosing() override;

private:
    void Unbind();
    void OnCancelClicked() { CloseWindow(); }
    void OnLoadClicked() { OnLoadSavedDataButtonClicked(); }

    Weak<Button> _CancelButton;
    Weak<Button> _LoadSavedDataButton;
    bool _bound = false;
};

/// Asks the player to sign in on the platform; the game says how.
class PlatformSignUpWindowController : public WindowController<> {
    REFLECTED(PlatformSignUpWindowController);

public:
    virtual void ShowError(const std::string& error) {}
    virtual void OnLoginButtonClicked() {}
    /// The login button can be pressed only while the authentication service is there.
    void RefreshState();

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnWindowOpening() override;

private:
    Weak<Button> _LoginButton;
};

/// Links the signed-in player to the platform account, and shows whether it is linked.
class PlatformLinkButton final : public AViewBehaviour {
    REFLECTED(PlatformLinkButton);

public:
    enum class LinkPlatformType { None = 0, Android = 1, IOS = 2, CrazyGames = 3 };

    void UpdateAccountLinked();

    Signal<const GameServicesResponse<>&> OnLinkResult;

protected:
    void OnWake() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClicked();
    Task<> Link();

    Weak<AToggleableBehaviour> _IsLinkedToggle;
    Weak<Button> _Button;
    Weak<AMultiStateBehaviour> _MultiStateBehaviour;
    Weak<AuthenticationManager> _authManager;
};

}  // namespace Korrin
