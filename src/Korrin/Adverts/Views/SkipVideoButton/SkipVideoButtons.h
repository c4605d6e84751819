#pragma once

#include <optional>

#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/CustomUI/DynamicButtonList.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {

class AMultiStateBehaviour;
class AToggleableBehaviour;
class CurrencyDisplay;
class InfoBubbleManager;
class VideoButton;

/// A way to get a video's reward.
class ISkipRequestContext : public virtual Object {
public:
    virtual bool AreRequirementsSatisfied() const = 0;
};

/// Watching the video after all.
class VideoSkipRequestContext final : public ISkipRequestContext {
public:
    explicit VideoSkipRequestContext(std::string locationID) : _locationID(std::move(locationID)) {}
    const std::string& LocationID() const { return _locationID; }
    bool AreRequirementsSatisfied() const override { return true; }

private:
    std::string _locationID;
};

/// Paying a price instead. The price is checked and spent as totals per currency, all or nothing.
class CurrencySkipRequestContext final : public ISkipRequestContext {
public:
    explicit CurrencySkipRequestContext(std::vector<CurrencyAmount> required = {})
        : RequiredCurrencies(std::move(required)) {}
    explicit CurrencySkipRequestContext(CurrencyAmount required) : RequiredCurrencies{std::move(required)} {}

    bool AreRequirementsSatisfied() const override;
    bool TryConsumeSkipResources();

    std::vector<CurrencyAmount> RequiredCurrencies;
};

using SkipOptions = std::vector<Ref<ISkipRequestContext>>;

/// Beside a video button, a way to get its reward without the video: by paying, or by skipping while adverts are
/// forced off. A skip counts as a watched video, so the owner pays on the video button's SignalVideoWatched.
class ASkipVideoButton : public AViewBehaviour {
    REFLECTED(ASkipVideoButton);

public:
    /// The names are the ids of the states that its control must have.
    enum class VideoWithSkipType { Video, Skip, Choice, Disabled };
    enum class SkipEnabledType { Always, Never, OnAdsDisabled };

    const Weak<VideoButton>& GetVideoButton() const { return _VideoButton; }
    const Weak<Button>& SkipButton() const { return _SkipButton; }
    /// The face that a press would act on now.
    VideoWithSkipType CurrentSkipState(SkipOptions& options) const;
    virtual Ref<ISkipRequestContext> TryGetDefaultSkipRequestContext() const;

    Signal<Ref<ISkipRequestContext>> SignalVideoSkipped;

protected:
    void OnShow() override;
    void OnHide() override;

    virtual void UpdateSkipOptions(const SkipOptions& options) = 0;
    /// Appends what it offers; false when it offers no skip.
    virtual bool TryGetSkipOptions(SkipOptions& options) const = 0;
    /// Completes with the chosen option, or null.
    virtual Task<Ref<ISkipRequestContext>> ShowOptions(SkipOptions options) = 0;
    virtual void SkipVideo(const Ref<ISkipRequestContext>& option);

    void UpdateButton();

private:
    void HandleForceRemoveAdsChangeSignal(bool) { UpdateButton(); }
    void OnClickPressed() { OnClick(); }
    Task<> OnClick();
    void ProcessRequest(const Ref<ISkipRequestContext>& option);

    Weak<VideoButton> _VideoButton;
    Weak<Button> _SkipButton;
    Weak<AMultiStateBehaviour> _VideoSkipState;
    SkipEnabledType _SkipEnabled = SkipEnabledType::Always;
    SkipEnabledType _ShowInsufficientSkipCurrency = SkipEnabledType::OnAdsDisabled;
};

/// The options of one press, shown in a bubble.
class CurrencySkipVideoBubbleDefinition final : public IInfoBubbleDefinition {
public:
    CurrencySkipVideoBubbleDefinition(Ref<AInfoBubbleController<>> bubbleTemplate, SkipOptions options)
        : _template(std::move(bubbleTemplate)), SkipRequestContexts(std::move(options)) {}

    Ref<AInfoBubbleController<>> Template() const override { return _template; }
    bool HideAfterTime() const override { return false; }
    InfoBubbleCloseOnDeselectTiming CloseOnDeselect() const override {
        return InfoBubbleCloseOnDeselectTiming::OnPointerUp;
    }
    float ShowDuration() const override { return 1; }

private:
    Ref<AInfoBubbleController<>> _template;

public:
    SkipOptions SkipRequestContexts;
};

/// One option of the bubble: the video, or a price.
class SkipRequestButton final : public Component, public IClickableComponent {
    REFLECTED(SkipRequestButton);

public:
    const Ref<ISkipRequestContext>& SkipRequestContext() const { return _skipRequestContext; }
    void SetSkipRequestContext(Ref<ISkipRequestContext> option);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnButtonClicked() { RaiseClicked(); }

    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _ToggleCurrencyDisplay;
    std::vector<Weak<CurrencyDisplay>> _CurrencyDisplays;
    Ref<ISkipRequestContext> _skipRequestContext;
};

/// Shows the options and reports the one chosen; hidden without a choice, it reports none.
class CurrencySkipVideoInfoBubbleController final : public AInfoBubbleController<CurrencySkipVideoBubbleDefinition> {
    REFLECTED(CurrencySkipVideoInfoBubbleController);

public:
    void SetDefaultState() override;

    Signal<Ref<ISkipRequestContext>> OnSelectedType;

protected:
    void OnWake() override;
    void OnDestroy() override;
    void SetDefinition(CurrencySkipVideoBubbleDefinition& definition) override;

private:
    void HandleButtonClicked(SkipRequestButton& row) { OnSelectedType.Dispatch(row.SkipRequestContext()); }
    void OnVisibilityChanged(bool visible);

    Weak<SceneObject> _SkipRequestButtonsContainer;
    Ref<SkipRequestButton> _SkipRequestButtonTemplate;
    DynamicButtonList<SkipRequestButton> _skipRequestButtons;
    Ref<ISkipRequestContext> _currentResult;  ///< What a bubble put away gives; none, so the press ends with nothing.
    /// Who waited for a choice when the bubble was put away, told once it says that it has gone.
    std::optional<Signal<Ref<ISkipRequestContext>>> _unanswered;
};

/// Lets the player pay a price in place of the video.
class CurrencySkipVideoButton final : public ASkipVideoButton {
    REFLECTED(CurrencySkipVideoButton);

public:
    /// The info-bubble service, found on first use and kept; null while there is none.
    const Weak<Korrin::InfoBubbleManager>& InfoBubbleManager();

protected:
    void UpdateSkipOptions(const SkipOptions& options) override;
    bool TryGetSkipOptions(SkipOptions& options) const override;
    Task<Ref<ISkipRequestContext>> ShowOptions(SkipOptions options) override;

private:
    std::vector<Weak<CurrencyDisplay>> _CurrencyDisplays;
    std::vector<CurrencyAmount> _SkipPrices;
    Ref<CurrencySkipVideoInfoBubbleController> _InfoBubbleTemplate;
    Weak<SceneObject> _BubbleTargetTransform;
    mutable Ref<CurrencySkipRequestContext> _cachedSkipRequestContext;
    Weak<Korrin::InfoBubbleManager> _infoBubbleManager;
};

/// Shows a price on the displays, hiding those beyond it.
void FillCurrencyDisplays(const std::vector<Weak<CurrencyDisplay>>& displays,
                          const std::vector<CurrencyAmount>& prices);

}  // namespace Korrin
