#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Entities/Skills/ASkillInstance.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Entities/Skills/Views/SkillChoicePurchaseController.h"
#include "Entities/Skills/Views/SkillDisplay.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Korrin::inline Utils::inline TimeFormatting {
class ATimeFormatter;
}  // namespace Korrin::inline Utils::inline TimeFormatting

namespace Korrin {
class ABaseCurrencyDefinition;
class TutorialFlag;
class CurrencyDisplay;
class ICondition;
class PurchaseContext;
}  // namespace Korrin

namespace Entities {

class PlayerHealthBarDisplay;
struct SkillGenerationParams;

/// Offers skills, round by round, with rerolls and, in hard mode, a countdown. Game time stands still meanwhile, so
/// it runs on real time. Its result is true if every option was bought at once. Only the cards must be authored.
class SkillChoiceWindowController final : public WindowController<SkillChoiceWindowContext> {
    REFLECTED(SkillChoiceWindowController);

public:
    static CurrencyAmount GetRerollCurrencyCost();

    /// False when there is no shop.
    static bool OpenCurrencyShopSection(const Ref<ABaseCurrencyDefinition>& currency);
    static void OpenGemShopSection();
    /// Or, with no shop for dice here, says that they are short, above `anchor` (the screen's middle without one).
    void OpenRerollShopSection(SceneObject* anchor = nullptr);

    // Offers.
    void GenerateNewSkills(const SkillGenerationParams& parameters);
    void Reroll();
    void SetInteractable(bool interactable);
    /// Once only: the window closes with its result after a short pause.
    Task<> CloseWindowWithDelay(CancellationToken token);
    void RefreshRerollAvailability();
    void RefreshEnoughRerollToggle();
    void RefreshChoiceRoundDisplay();
    void RefreshChoiceCountDisplay();
    void RefreshSelectedSkillsDisplay();
    void ToggleCountdown(bool hasCountdown);
    /// Only for a window with a countdown; each start begins at the full time.
    void TryStartCountdown();

    // What its controls and cards tell it.
    void OnSkillPurchased(SkillChoicePurchaseController& card);
    void OnTakeAllPurchased();
    void OnTakeAllRefused();
    void OnVideoAdUnlockWatched();
    void OnRerollOfferPurchased(const Ref<PurchaseContext>& context);
    void OnFreeRerollClicked();
    void OnRerollAdWatched();
    void OnRerollVideoStarted() { _isVideoPlaying = true; }
    void OnRerollVideoClosed(bool) { _isVideoPlaying = false; }

    // The window manager's hooks.
    void PrepareToOpenWindow(SkillChoiceWindowContext& context) override;
    void OnWindowOpened() override;
    /// Lets go of its controls and cards.
    void OnWindowClosed(bool onPreload) override;

private:
    bool IsElite() const { return CurrentContext().GetSkillChoiceType() == SkillChoiceType::Elite; }
    std::vector<SkillChoicePurchaseController*> ClaimableCards() const;
    Task<> ProceedToNextRound(CancellationToken token);
    void CloseIfNothingIsOffered();
    void RefreshProgress();
    bool AreRerollsUnlocked() const;
    /// Listens to its cards and controls, or stops.
    void ConnectControls(bool connect);
    Task<> RunCountdown(CancellationToken token);
    void ShowRemainingTime() const;

    Ref<ICondition> _RerollActiveCondition;
    Weak<AToggleableBehaviour> _RerollActiveToggle;
    Weak<Button> _FreeRerollButton;  ///< Once the free ones are gone, it takes the reroll currency.
    Weak<Text> _FreeRerollsRemainingText;
    Weak<AToggleableBehaviour> _ToggleFreeRerollAvailable;
    Weak<CurrencyDisplay> _RerollCurrencyDisplay;
    Weak<VideoButton> _AdRerollButton;
    Weak<Text> _AdRerollsRemainingText;
    Weak<AToggleableBehaviour> _ToggleAdRerollAvailable;
    DynamicObjectList<SkillChoicePurchaseController> _SkillDisplays;
    DynamicObjectList<SkillDisplay> _SelectedSkillDisplays;
    Weak<PlayerHealthBarDisplay> _PlayerHealthBar;
    Ref<TutorialFlag> _SkillChoiceTutorialFlag;  ///< No reroll is offered before it is completed.
    Weak<Text> _RemainingTimeToPickText;
    Ref<ATimeFormatter> _TimeFormatter;
    Weak<AToggleableBehaviour> _HasCountdownToggle;
    Weak<AToggleableBehaviour> _IsLowOnRerollsToggle;
    Weak<AToggleableBehaviour> _ToggleInteractable;
    Weak<AToggleableBehaviour> _VideoAdLockOverlayToggle;
    Weak<VideoButton> _VideoAdUnlockButton;
    Weak<PurchaseWithCurrencyButton> _TakeAllButton;
    Weak<AOfferDisplay<>> _PurchaseRerollOfferDisplay;  ///< Sells the reroll currency to a player short of it.
    Weak<Text> _RoundDisplayText;
    Weak<Text> _ChoiceCountDisplayText;
    LocalizedString _NotEnoughRerollsMessage;  ///< For when there is no shop to send the player to.
    float _DefaultCountdown = 10;              ///< Seconds for each offer.
    float _PauseAfterChoice = 0.5f;            ///< Seconds before the next round, or before it closes.

    SkillList _selectedSkills;
    CancellationSource _opening;
    CancellationSource _countdown;
    float _remainingTimeToPick = 0;
    int _currentRoundIndex = 0;
    int _numChoicesMadeWithinRound = 0;
    bool _isInteractable = false;
    bool _isVideoPlaying = false;
    bool _hasCountdown = false;
    bool _closing = false;
    bool _claimedAll = false;
};

}  // namespace Entities
