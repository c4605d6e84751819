#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Prelude.h"
#include "Korrin/GameServices/AuthenticationViews.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {
class ConfirmationWindowSetup;
}  // namespace Util
}  // namespace Window
}  // namespace View
class WindowDefinition;
template <class T>
class AVariable;
}  // namespace Korrin

namespace Entities {

/// Switches the device to the player who holds the platform account. On success the device stops synchronising its
/// own saves, forgets when they changed and reboots, so that the restored player's cloud copies load in their place;
/// on failure the player who was signed in before is resumed.
class QuonMigrationWindowController final : public MigrationWindowController {
    REFLECTED(QuonMigrationWindowController);

public:
    void OnLoadSavedDataButtonClicked() override;

private:
    Task<> LoadSavedData();
};

/// Asks the player to link the platform account, through the link button inside it, and says why a link failed.
class QuonPlatformSignUpWindowController final : public PlatformSignUpWindowController {
    REFLECTED(QuonPlatformSignUpWindowController);

public:
    void OnPlatformLinkResult(const GameServicesResponse<>& response);
    /// Into the error log, where the window has one.
    void ShowError(const std::string& error) override;

protected:
    void OnWindowOpening() override;
    void OnWindowClosing() override;

private:
    Weak<PlatformLinkButton> _PlatformLinkButton;
    Weak<Text> _ErrorLog;
};

/// The prompt to link the platform account; a link closes it.
class PlatformLinkPromptWindowController final : public WindowController<> {
    REFLECTED(PlatformLinkPromptWindowController);

public:
    void OnLinkResult(const GameServicesResponse<>& response);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    Weak<PlatformLinkButton> _PlatformLinkButton;
};

/// Deletes something for good after asking, says how it went, and quits once the player has read that it went.
class ADeletionButton : public AViewBehaviour {
    REFLECTED(ADeletionButton);

public:
    void OnDeleteClicked();
    /// Says how the deletion went; the success's window quits once it is read.
    void OnDeletedActionCompleted(bool successful);

protected:
    void OnWake() override;
    /// Runs the deletion once the player has said yes; its end calls OnDeletedActionCompleted.
    virtual void Delete() = 0;

private:
    void OnAnswered(const WindowReturnData& answer);
    static void OnSuccessRead(const WindowReturnData&);

    Ref<WindowDefinition> _DeleteConfirmationWindow;
    Ref<ConfirmationWindowSetup> _ConfirmationWindowSetup;
    Ref<ConfirmationWindowSetup> _SuccessfullyDeletedConfirmationWindowSetup;
    Ref<ConfirmationWindowSetup> _ErrorConfirmationWindowSetup;
    Weak<Button> _DeleteButton;
};

/// The player's account on the backend, with every save on the device.
class AccountDeletionButton final : public ADeletionButton {
    REFLECTED(AccountDeletionButton);

public:
    /// The backend's answer: whether the account and its data are gone.
    void OnDeletedActionCompleted(bool succesfull) { ADeletionButton::OnDeletedActionCompleted(succesfull); }

protected:
    void Delete() override;

private:
    Task<> DeleteAccount();
};

/// Every save on the device. The cloud keeps its copies, which the next start takes.
class LocalSaveDeletionButton final : public ADeletionButton {
    REFLECTED(LocalSaveDeletionButton);

protected:
    void Delete() override;
};

/// Shows a text of the player that the sign-in mirrors into a variable, and copies it to the clipboard.
class APlayerTextView : public AViewBehaviour {
    REFLECTED(APlayerTextView);

public:
    void OnCopyButtonClicked();

protected:
    void OnShow() override;
    void OnHide() override;
    virtual Text* ShownText() const = 0;
    virtual std::string Value() const = 0;
    /// Writes the value into the text; nothing refreshes it while the view stays shown.
    void UpdateText();

private:
    Weak<Button> _CopyButton;
    LocalizedString _CopiedText;
};

class UserIdView final : public APlayerTextView {
    REFLECTED(UserIdView);

protected:
    Text* ShownText() const override { return _IdText.Get(); }
    std::string Value() const override;

private:
    Weak<Text> _IdText;
    Ref<AVariable<std::string>> _PlayerIdVariable;
};

class UserNameView final : public APlayerTextView {
    REFLECTED(UserNameView);

public:
    void UpdatePlayerName() { UpdateText(); }

protected:
    Text* ShownText() const override { return _FullNameText.Get(); }
    std::string Value() const override;

private:
    Weak<Text> _FullNameText;
    Ref<AVariable<std::string>> _PlayerNameVariable;
};

}  // namespace Entities
