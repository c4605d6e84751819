#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Entities/Skills/ASkillInstance.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Entities/Skills/Views/SkillChoicePurchaseController.h"
#include "Entities/Skills/Views/SkillDisplay.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class AOfferDisplay;
class ATimeFormatter;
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
    void OnTakeAllRefused();

private:
    void OnWake() override;
    void PrepareToOpenWindow(SkillChoiceWindowContext& context) override;
    void OnWindowOpened() override;
    void OnWindowClosed(bool onPreload) override { _opening.Cancel(); }

    // Offers.
    bool IsElite() const { return CurrentContext().GetSkillChoiceType() == SkillChoiceType::Elite; }
    void GenerateNewSkills(const SkillGenerationParams& parameters);
    std::vector<SkillChoicePurchaseController*> ClaimableCards() const;
    void SetInteractable(bool interactable);
    void OnSkillPurchased(SkillChoicePurchaseController& card);
    void OnTakeAllPurchased();
    void OnVideoAdUnlockWatched();
    void OnRerollOfferPurchased(const Ref<PurchaseContext>& context);
    Task<> ProceedToNextRound(CancellationToken token);
    void CloseIfNothingIsOffered();
    Task<> CloseWindowWithDelay(CancellationToken token);
    void RefreshProgress();
    void RefreshChoiceRoundDisplay();
    void RefreshChoiceCountDisplay();
    void RefreshSelectedSkillsDisplay();
    void RefreshEnoughRerollToggle();
    void ToggleCountdown(bool hasCountdown);

    // Rerolls.
    void OnFreeRerollClicked();
    void OnRerollAdWatched();
    void Reroll();
    bool AreRerollsUnlocked() const;
    void RefreshRerollAvailability();

    // The countdown.
    void PauseCountdownDuringVideosOf(VideoButton& button);
    void OnRerollVideoStarted() { _isVideoPlaying = true; }
    void OnRerollVideoClosed(bool) { _isVideoPlaying = false; }
    void TryStartCountdown();
    Task<> RunCountdown(CancellationToken token);
    void ShowRemainingTime() const;

    DynamicObjectList<SkillChoicePurchaseController> _SkillDisplays;
    DynamicObjectList<SkillDisplay> _SelectedSkillDisplays;
    Weak<AToggleableBehaviour> _ToggleInteractable;
    Weak<PurchaseWithCurrencyButton> _TakeAllButton;
    Weak<AOfferDisplay> _PurchaseRerollOfferDisplay;  ///< Sells the reroll currency to a player short of it.
    Weak<AToggleableBehaviour> _VideoAdLockOverlayToggle;
    Weak<VideoButton> _VideoAdUnlockButton;
    Weak<PlayerHealthBarDisplay> _PlayerHealthBar;
    Weak<Text> _RoundDisplayText;
    Weak<Text> _ChoiceCountDisplayText;

    Ref<TutorialFlag> _SkillChoiceTutorialFlag;  ///< No reroll is offered before it is completed.
    Ref<ICondition> _RerollActiveCondition;
    Weak<AToggleableBehaviour> _RerollActiveToggle;
    Weak<Button> _FreeRerollButton;  ///< Once the free ones are gone, it takes the reroll currency.
    Weak<Text> _FreeRerollsRemainingText;
    Weak<AToggleableBehaviour> _ToggleFreeRerollAvailable;
    Weak<CurrencyDisplay> _RerollCurrencyDisplay;
    Weak<VideoButton> _AdRerollButton;
    Weak<Text> _AdRerollsRemainingText;
    Weak<AToggleableBehaviour> _ToggleAdRerollAvailable;
    Weak<AToggleableBehaviour> _IsLowOnRerollsToggle;
    LocalizedString _NotEnoughRerollsMessage;  ///< For when there is no shop to send the player to.

    Weak<AToggleableBehaviour> _HasCountdownToggle;
    Weak<Text> _RemainingTimeToPickText;
    Ref<ATimeFormatter> _TimeFormatter;
    float _DefaultCountdown = 10;    ///< Seconds for each offer.
    float _PauseAfterChoice = 0.5f;  ///< Seconds before the next round, or before it closes.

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
