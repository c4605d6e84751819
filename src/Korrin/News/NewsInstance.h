#pragma once

#include "Korrin/News/NewsComponents.h"
#include "Korrin/News/NewsData.h"

namespace Korrin {

class TimerHandler;
enum class TimerState;

inline namespace News {

/// One news of the list, built by the service from an entry. Not saved: the history says what the player did with it.
class NewsInstance final : public Object {
    REFLECTED(NewsInstance);

public:
    struct Setup {
        std::string ID;
        NewsTextConfig TextConfig;
        bool IsDirectAction = false;
        bool IsPopup = false;
        Ref<IDynamicSpriteAssetController> MainGraphic;
        std::string VideoUrl;
        bool IsFrontrunner = false;
        NewsTimeConfig TimeConfig;
        bool OnlyForDevs = false;
        Ref<ICondition> DisplayCondition;
        std::vector<Ref<ANewsComponent>> Components;
        float Priority = 0;
    };

    NewsInstance() = default;
    explicit NewsInstance(Setup setup);
    /// Initializes the components and, for a limited duration, starts the timer "News_" + id.
    void Start();

    const std::string& ID() const { return _setup.ID; }
    const NewsTextConfig& TextConfig() const { return _setup.TextConfig; }
    const NewsTimeConfig& TimeConfig() const { return _setup.TimeConfig; }
    bool IsDirectAction() const { return _setup.IsDirectAction; }
    bool IsPopup() const { return _setup.IsPopup; }
    bool IsFrontrunner() const { return _setup.IsFrontrunner; }
    bool OnlyForDevs() const { return _setup.OnlyForDevs; }
    bool IsOnlyForDevelopers() const { return _setup.OnlyForDevs; }
    float Priority() const { return _setup.Priority; }
    void SetPriority(float priority) { _setup.Priority = priority; }
    const Ref<ICondition>& DisplayCondition() const { return _setup.DisplayCondition; }
    const Ref<IDynamicSpriteAssetController>& MainGraphic() const { return _setup.MainGraphic; }
    const std::vector<Ref<ANewsComponent>>& Components() const { return _setup.Components; }
    const std::string& VideoUrl() const { return _setup.VideoUrl; }

    std::string GetTitle() const { return _setup.TextConfig.GetTitle(); }
    std::string GetTextContent() const { return _setup.TextConfig.GetDesc(); }
    std::string GetShortTextContent() const { return _setup.TextConfig.GetShortTextDesc(); }
    bool IsVideoNews() const { return !_setup.VideoUrl.empty(); }

    /// Not for developers only, inside its display interval, and its condition holds.
    bool ShouldBeDisplayed() const;
    /// Opened, and no reminder has fallen due since.
    bool HasBeenOpened() const;
    bool HasTimerInfo() const { return _setup.TimeConfig.HasLimitedDuration(); }
    NewsTimeInfoType GetTimerInfoType() const;
    /// Until the start, then until the end; zero otherwise.
    TimeSpan GetTimeToShow() const;
    /// The UTC interval when it is switched on; otherwise false with the smallest and largest dates.
    bool TryGetIntervalOfLimitedDuration(DateTime& start, DateTime& end) const;
    bool TryGetDisplayInterval(DateTime& start, DateTime& end) const;
    TimerHandler* TryGetTimerHandler() const { return _timerHandler.Get(); }

    /// The first component of that kind, or null.
    template <class T>
    T* TryGetComponentOfType() const {
        for (const Ref<ANewsComponent>& component : _setup.Components) {
            if (T* typed = Cast<T>(component.Get())) return typed;
        }
        return nullptr;
    }

    /// Raised after each change of the news timer's state.
    Signal<> OnTimerChanged;
    /// Raised whenever one of its action components reports a completed action.
    Signal<> ActionInvoked;

private:
    void UpdateTimer();
    void OnTimerStateChanged(TimerState state);
    void OnComponentAction() { ActionInvoked.Dispatch(); }

    Setup _setup;
    Ref<TimerHandler> _timerHandler;
};

}  // namespace News
}  // namespace Korrin
