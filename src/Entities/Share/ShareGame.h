#pragma once

#include <optional>

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Data/PlatformSpecificData.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Image;
class Sprite;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class CurrencyRewardDefinitionDisplay;
class IClaimMetaData;
class ICondition;
class IRewardDefinition;
class PersistentBoolVariable;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// What the system's share sheet says of a share.
enum class ShareSheetOutcome { Shared, NotShared, Unknown };

/// The system's share sheet. The application installs one before it launches; without it nothing can be shared. It
/// answers on a later frame.
class IShareSheet : public virtual Object {
public:
    static Ref<IShareSheet>& Installed();

    virtual Task<ShareSheetOutcome> Share(std::string text) = 0;
};

enum class ShareGameResult {
    Unknown = 0,
    SharedWithReward = 1,
    SharedWithoutReward = 2,
    CopiedToClipboardWithReward = 3,
    CopiedToClipboardWithoutReward = 4,
    Canceled = 5,
    Ignored = 6,
};

namespace ShareGameResultExtensions {
bool ShouldAutoCloseWindow(ShareGameResult result);
bool ShouldGrantReward(ShareGameResult result);
}  // namespace ShareGameResultExtensions

struct EventShareGameWindowOpened {
    bool IsRewardAvailable = false;
};
struct EventShareGameClicked {
    bool WithReward = false;
};
struct EventShareGameResult {
    ShareGameResult Result = ShareGameResult::Unknown;
};
struct EventShareGameRewardClaimed {};

/// What sharing says and pays, and when it is offered.
class ShareGameConfig final : public EnhancedDataAsset {
    REFLECTED(ShareGameConfig);

public:
    /// The running platform's message, as the player reads it.
    std::string ShareText() const;

    /// What the share sheet is given on each platform: a term of the strings, in the player's language, or the text
    /// itself.
    PlatformSpecificData<std::string> _ShareMessage;
    Ref<IRewardDefinition> _ShareReward;
    Ref<ICondition> _ShowConditionAfterLevel;
    Ref<ICondition> _ShowConditionAfterEvolution;
    Ref<ICondition> _CanGrantRewardCondition;
    Ref<Sprite> _QRCodeSprite;
    Ref<PersistentBoolVariable> _HasShownPopupVariable;
    Ref<PersistentBoolVariable> _HasReceivedRewardVariable;
};

/// Invites the player to share the game, and pays a reward for the first share, once.
class ShareGameManager final : public AServiceManager<ShareGameManager> {
    REFLECTED(ShareGameManager);

public:
    using ResultCallback = std::function<void(ShareGameResult)>;

    bool IsRewardAvailable() const;
    bool HasShownPopUp() const;
    void SetHasShownPopUp(bool shown);
    bool HasReceivedReward() const;
    void SetHasReceivedReward(bool received);

    bool IsReadyToShowAfterLevel() const;
    bool TryShowShareGameWindowAfterLevel();
    bool IsReadyToShowAfterEvolution() const;
    bool TryShowShareGameWindowAfterEvolution();
    void ShowShareGameWindow();

    /// Opens the share sheet with the message, and tells the result to the callback. The sheet of a phone opens over
    /// the whole screen, so where the share was asked from does not place it.
    Task<> Share(Weak<SceneObject> sourceTransform, ResultCallback resultCallback = {});
    void ReportIgnored();
    bool TryGrantReward();

    const Ref<ShareGameConfig>& Config() const { return _Config; }

private:
    void OnShareGameWindowOpened(WindowDetail&);

    Ref<ShareGameConfig> _Config;
    Ref<WindowDefinition> _WindowDefinition;
    Ref<IClaimMetaData> _RewardClaimMetaData;
    LocalizedString _LinkCopiedToClipboardTerm;
};

/// The share window: the code to scan, the reward, and the button that opens the share sheet.
class ShareGameWindowController final : public WindowController<> {
    REFLECTED(ShareGameWindowController);

public:
    std::optional<ShareGameResult> Result() const { return _result; }

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnWindowClosed(bool onPreload) override;
    void OnShareClicked();
    void OnCloseClicked() { CloseWindow(); }

    Weak<Button> _ShareButton;
    Weak<Image> _QRCodeImage;
    Weak<AToggleableBehaviour> _ToggleRewardAvailable;
    Weak<CurrencyRewardDefinitionDisplay> _RewardDisplay;
    Weak<Button> _CloseButton;

    Weak<ShareGameManager> _manager;
    std::optional<ShareGameResult> _result;
};

/// Shows the entry to the share window, and its reward while there is one.
class ShareGameButtonActivator final : public AViewBehaviour {
    REFLECTED(ShareGameButtonActivator);

private:
    void OnShow() override;
    void OnHide() override;
    void Refresh();
    void OnClicked(const EventShareGameClicked&) { Refresh(); }
    void OnOpened(const EventShareGameWindowOpened&) { Refresh(); }
    void OnClaimed(const EventShareGameRewardClaimed&) { Refresh(); }

    bool _HideUntilPopupShown = false;
    bool _HideWhenRewardUnavailable = false;
    Weak<AToggleableBehaviour> _ToggleShareGameButtonActive;
    Weak<AToggleableBehaviour> _ToggleRewardActive;
    Weak<CurrencyRewardDefinitionDisplay> _RewardDisplay;
};

/// Opens the share window when the button on its object is clicked.
class ShareGameWindowButton final : public Component {
    REFLECTED(ShareGameWindowButton);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnClicked();

    Weak<Button> _Button;
};

class ShareGameAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(ShareGameAnalyticsModule);

public:
    static constexpr std::string_view EVENT_SHARE_GAME_SHOWN = "share_game_shown";
    static constexpr std::string_view EVENT_SHARE_GAME_RESULT = "share_game_result";
    static constexpr std::string_view PARAM_SHARE_GAME_RESULT = "share_result";

protected:
    void RegisterListeners() override;

private:
    void OnOpened(const EventShareGameWindowOpened&);
    void OnResult(const EventShareGameResult& event);
};

}  // namespace Entities
