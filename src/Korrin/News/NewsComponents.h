#pragma once

#include <optional>

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Signals/Signal.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/UTimeSpan.h"

namespace Korrin {

inline namespace Utils {
inline namespace DynamicSprites {
class IDynamicSpriteAssetController;
}  // namespace DynamicSprites
}  // namespace Utils
class IRewardInstance;
class WindowDefinition;

inline namespace News {

class NewsInstance;

inline namespace NewsComponent {

/// What a news carries besides its texts and picture.
class INewsComponent : public virtual Object {};

/// A component that the player can act on.
class INewsComponentWithAction : public virtual INewsComponent {
public:
    /// Raised when the action has completed.
    virtual Signal<>& OnActionInvoked() = 0;
    /// True when the action completed.
    virtual bool InvokeAction(NewsInstance& owner) = 0;
};

/// An action that the news list runs at once for a direct-action news.
class INewsComponentWithDirectAction : public virtual INewsComponentWithAction {};

/// Opens the news in a window of its own.
class ICustomWindowNewsComponent : public virtual INewsComponent {
public:
    virtual Ref<WindowDefinition> TryGetCustomWindowDefinition() const = 0;
};

/// The base of every component. An entry owns its components, and the instances built from it share them.
class ANewsComponent : public virtual INewsComponent {
    REFLECTED(ANewsComponent);

public:
    /// Once for each instance built from the entry.
    virtual void Initialize() {}
};

/// A reward to claim from the news. How it is claimed and remembered is the kind's business.
class ARewardNewsComponent : public ANewsComponent, public INewsComponentWithDirectAction {
    REFLECTED(ARewardNewsComponent);

public:
    Signal<>& OnActionInvoked() override { return _onActionInvoked; }
    bool InvokeAction(NewsInstance& owner) override;
    /// What the display shows.
    virtual Ref<IRewardInstance> Reward() const = 0;
    virtual bool IsAlreadyClaimed(const NewsInstance& owner) const = 0;

protected:
    virtual bool ClaimReward(NewsInstance& owner) = 0;

private:
    Signal<> _onActionInvoked;
};

/// A button that runs a control expression (a screen, a window, a web page or the offer wall).
class ControlExpressionNewsComponent final : public ANewsComponent, public INewsComponentWithDirectAction {
    REFLECTED(ControlExpressionNewsComponent);

public:
    ControlExpressionNewsComponent() = default;
    ControlExpressionNewsComponent(std::string controlExpression, std::string buttonTextPlain,
                                   std::optional<LocalizedString> buttonText = std::nullopt);

    Signal<>& OnActionInvoked() override { return _onActionInvoked; }
    /// Runs the expression; on success records the news's action as completed and raises OnActionInvoked.
    bool InvokeAction(NewsInstance& owner) override;
    bool InvokeControlExpression(NewsInstance& newsInstance);
    bool ShouldCloseWindowOnInvoke() const;
    std::string GetControlExpressionButtonText() const;
    const std::string& ControlExpression() const { return _ControlExpression; }

private:
    std::string _ButtonTextPlain;
    std::optional<LocalizedString> _ButtonText;
    std::string _ControlExpression;
    Signal<> _onActionInvoked;
};

/// Opens the news as nothing but a picture.
class NewsImageOnlyWindowComponent final : public ANewsComponent {
    REFLECTED(NewsImageOnlyWindowComponent);

public:
    NewsImageOnlyWindowComponent() = default;
    explicit NewsImageOnlyWindowComponent(std::string imageUrl) : _ImageURL(std::move(imageUrl)) {}

    /// A fresh picture from its address, fetched when first shown. Without an address, none.
    void Initialize() override;
    const Ref<IDynamicSpriteAssetController>& MainImage() const { return _mainImage; }

private:
    std::string _ImageURL;
    Ref<IDynamicSpriteAssetController> _mainImage;
};

/// Makes an opened news new again: after a cycle since it was last opened, or when one of its dates has come.
class NewsReminderComponent final : public ANewsComponent {
    REFLECTED(NewsReminderComponent);

public:
    NewsReminderComponent() = default;
    explicit NewsReminderComponent(TimeSpan reminderCycle);
    explicit NewsReminderComponent(std::vector<UDateTime> reminders);

    bool IsPeriodicReminder() const { return _IsPeriodicReminder; }
    TimeSpan ReminderCycle() const { return _ReminderCycle; }
    const std::vector<UDateTime>& Reminders() const { return _Reminders; }
    /// A periodic reminder without a positive cycle never reminds: it would make the news new again the moment it
    /// was opened.
    bool ShouldRemind(DateTime lastTimeOpened) const;

private:
    bool _IsPeriodicReminder = false;
    UTimeSpan _ReminderCycle;
    std::vector<UDateTime> _Reminders;
};

}  // namespace NewsComponent

}  // namespace News
}  // namespace Korrin
