#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Math/Color.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/TaskQueue/QueueableTasks.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
class VideoPlayer;
}  // namespace Engine

namespace Korrin {

class AToggleableBehaviour;
inline namespace DynamicSprites {
inline namespace UI {
class DynamicSpriteDisplay;
}  // namespace UI
}  // namespace DynamicSprites
class SimpleTimerView;

inline namespace News {

inline namespace Components {
template <class TComp>
class ANewsComponentDisplay;
}  // namespace Components
class NewsInstance;
class NewsManager;
class NewsTimerInfoView;

/// What the detail window opens with.
class NewsDetailWindowContext final : public Object {
    REFLECTED(NewsDetailWindowContext);

public:
    NewsDetailWindowContext() = default;
    NewsDetailWindowContext(Ref<NewsInstance> newsInstance, std::string location, bool isPopup)
        : NewsInstance(std::move(newsInstance)), Location(std::move(location)), IsPopup(isPopup) {}

    Ref<Korrin::NewsInstance> NewsInstance;
    std::string Location;  ///< Where it was opened from, for analytics.
    bool IsPopup = false;
};

/// Shows one news: texts, picture, whether it is new, its timer and a display for each kind of component.
class NewsInstanceView : public AViewBehaviour {
    REFLECTED(NewsInstanceView);

public:
    virtual void SetNewsInstance(const Ref<NewsInstance>& instance);

private:
    void ShowVideo(const NewsInstance& instance);
    void OnVideoStarted();

    Weak<DynamicSpriteDisplay> _MainImageDisplay;
    bool _ShowVideoIfPossible = false;
    Weak<VideoPlayer> _VideoPlayer;
    Weak<AToggleableBehaviour> _IsVideoNewsToggle;  ///< On once the video of the news plays.
    Weak<Text> _Title;
    Weak<Text> _ShortDescription;
    Weak<Text> _Description;
    Weak<NewsTimerInfoView> _TimerView;
    Weak<AToggleableBehaviour> _IsNewToggle;
    std::vector<Weak<ANewsComponentDisplay<void>>> _Displays;
};

/// The window of one news. It marks the news opened as it prepares, and reports the interaction as it closes.
class NewsDetailPopupWindowController final : public WindowController<NewsDetailWindowContext> {
    REFLECTED(NewsDetailPopupWindowController);

public:
    static constexpr std::string_view CLOSE_NEWS_DETAIL_EVENT = "CLOSE_NEWS_DETAIL_EVENT";

    NewsInstance* LinkedNewsInstance() const { return HasContext() ? CurrentContext().NewsInstance.Get() : nullptr; }
    /// A context without a news: a window opened without one closes at once.
    Ref<Object> DefaultContext() override;

protected:
    bool HandleGameEvent(std::string_view eventID, const Ref<Object>& param) override;
    void OnShow() override;
    void PrepareToOpenWindow(NewsDetailWindowContext& context) override;
    void OnWindowOpening() override;
    void OnWindowClosing() override;

private:
    void UpdateContent();
    void OnControlButtonClicked();
    void OnActionInvoked() { _actionInvoked = true; }

    Weak<NewsInstanceView> _NewsView;
    Weak<SceneObject> _ControlButtonParent;  ///< Shown only for a news with a control-expression component.
    Weak<Button> _ControlButton;
    Weak<Text> _ControlButtonText;

    bool _actionInvoked = false;
    Weak<NewsManager> _newsManager;
};

/// One entry of the news list.
class NewsInstancePreviewButtonController final : public ParentViewBehaviour {
    REFLECTED(NewsInstancePreviewButtonController);

public:
    void InitializeState(bool active, const Ref<NewsInstance>& news);
    const Ref<NewsInstance>& LinkedNewsInstance() const { return _linkedNewsInstance; }

protected:
    void OnWake() override;

private:
    void Refresh();
    void OnClicked();

    Weak<NewsInstanceView> _NewsView;
    Weak<Button> _Button;

    Ref<NewsInstance> _linkedNewsInstance;
};

/// The news list: new news first, then by priority and recency, a few at a time with a button for more.
class NewsInstancesPreviewsController final : public AViewBehaviour {
    REFLECTED(NewsInstancesPreviewsController);

public:
    void Initialize();
    /// The order that the list shows the news in.
    static std::vector<Ref<NewsInstance>> Sorted(std::vector<Ref<NewsInstance>> news);
    int ShownCount() const { return _shownCount; }

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnLoadMore();

    int _DisplayNewsWithoutExpanding = 3;
    int _LoadMoreCount = 3;
    Weak<Button> _LoadMoreButton;
    DynamicObjectList<NewsInstancePreviewButtonController> _NewsPreviewsInstancer;

    int _loadMoreClickedCount = 0;
    int _shownCount = 0;
    std::vector<Ref<NewsInstance>> _newsInstances;
    Weak<NewsManager> _newsManager;
};

/// How long a news with a limited duration has until it starts or ends.
class NewsTimerInfoView final : public ParentViewBehaviour {
    REFLECTED(NewsTimerInfoView);

public:
    void SetNews(const Ref<NewsInstance>& news);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void UpdateView();

    Weak<Text> _TimerTitleText;
    Weak<Text> _TimerDisplayText;
    Weak<AToggleableBehaviour> _DefinedTimerEnded;
    Weak<SimpleTimerView> _NewsDynamicTimer;
    Color _GreenNewsTimerColor{0.3f, 0.8f, 0.4f};
    Color _YellowNewsTimerColor{1, 0.75f, 0.25f};
    Color _RedNewsTimerColor{0.9f, 0.3f, 0.3f};
    LocalizedString _TimerStartsInLocalization;
    LocalizedString _TimerEndsInLocalization;

    Ref<NewsInstance> _newsInstance;
};

/// A popup of the menu's queue: opens the unopened popup news one after another.
class TryOpenNewsPopupTask final : public AQueueableTask {
    REFLECTED(TryOpenNewsPopupTask);

public:
    Task<> Execute(CancellationToken token) override;

private:
    bool _PopupOnlyFirst = false;
};

}  // namespace News
}  // namespace Korrin
