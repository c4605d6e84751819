/*
 * Puts the news on screen: a scrolling list of previews, a detail window, a timer line and a queue
 * task that opens popups. The list sorts the manager's news and hands one to each preview button,
 * whose click either runs the news's direct actions or opens the detail window. List and window
 * both draw a news through NewsInstanceView, which passes it on to the timer line and the
 * component displays. Widgets and services are held weakly and checked before use, and listeners
 * tied to showing or opening are removed by the matching hide or close step.
 */
#include "Korrin/News/NewsViews.h"

#include <algorithm>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/VideoPlayer.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/DynamicSprites/DynamicSprites.h"
#include "Korrin/News/NewsComponentDisplays.h"
#include "Korrin/News/NewsInstance.h"
#include "Korrin/News/NewsManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Korrin {
inline namespace News {

REFLECT(NewsDetailWindowContext, Object) {}

REFLECT(NewsInstanceView, AViewBehaviour) {
    FIELD(_MainImageDisplay);
    FIELD(_ShowVideoIfPossible);
    FIELD(_VideoPlayer);
    FIELD(_IsVideoNewsToggle);
    FIELD(_Title);
    FIELD(_ShortDescription);
    FIELD(_Description);
    FIELD(_TimerView);
    FIELD(_IsNewToggle);
    FIELD(_Displays);
}

REFLECT(NewsDetailPopupWindowController, AWindowController) {
    FIELD(_NewsView);
    FIELD(_ControlButtonParent);
    FIELD(_ControlButton);
    FIELD(_ControlButtonText);
}

REFLECT(NewsInstancePreviewButtonController, ParentViewBehaviour) {
    FIELD(_NewsView);
    FIELD(_Button);
}

REFLECT(NewsInstancesPreviewsController, AViewBehaviour) {
    FIELD(_DisplayNewsWithoutExpanding).Min(0);
    FIELD(_LoadMoreCount).Min(0);
    FIELD(_LoadMoreButton);
    FIELD(_NewsPreviewsInstancer);
}

REFLECT(NewsTimerInfoView, ParentViewBehaviour) {
    FIELD(_TimerTitleText);
    FIELD(_TimerDisplayText);
    FIELD(_DefinedTimerEnded);
    FIELD(_NewsDynamicTimer);
    FIELD(_GreenNewsTimerColor);
    FIELD(_YellowNewsTimerColor);
    FIELD(_RedNewsTimerColor);
    FIELD(_TimerStartsInLocalization);
    FIELD(_TimerEndsInLocalization);
}

REFLECT(TryOpenNewsPopupTask, AQueueableTask) {
    type.JsonName("TryOpenNewsPopupTask");
    FIELD(_PopupOnlyFirst);
}

// Each widget is optional, so one view class serves both the small preview and the full window. A
// null instance leaves the previous content standing.
void NewsInstanceView::SetNewsInstance(const Ref<NewsInstance>& instance) {
    if (!instance) return;
    if (_Title) _Title->SetText(instance->GetTitle());
    if (_Description) _Description->SetText(instance->GetTextContent());
    if (_ShortDescription) _ShortDescription->SetText(instance->GetShortTextContent());
    if (_IsNewToggle) _IsNewToggle->SetState(!instance->HasBeenOpened());
    if (_MainImageDisplay) _MainImageDisplay->SetDynamicSprite(instance->MainGraphic());
    if (_ShowVideoIfPossible) ShowVideo(*instance);
    if (_TimerView) _TimerView->SetNews(instance);
    for (const Weak<ANewsComponentDisplay<>>& display : _Displays) {
        if (!display) continue;
        // A display shows the first component it accepts; further components of the same kind are
        // ignored by that display. With no match it is switched off, since a reused view could
        // otherwise still show the previous news's component.
        const auto shown = std::ranges::find_if(instance->Components(), [&](const Ref<ANewsComponent>& component) {
            return component && display->CanDisplayComponent(*component);
        });
        if (shown == instance->Components().end()) {
            display->ToggleEnabled(false);
        } else {
            display->ToggleEnabled(true);
            display->DisplayComponent(**shown, instance);
        }
    }
}

// The toggle goes off first and comes back on only in OnVideoStarted, so it follows real playback
// rather than the request to play.
void NewsInstanceView::ShowVideo(const NewsInstance& instance) {
    if (_IsVideoNewsToggle) _IsVideoNewsToggle->SetState(false);
    if (!_VideoPlayer) return;
    // A view shown again for another news hears only the video it plays now.
    _VideoPlayer->StartedSignal.RemoveListener(this, &NewsInstanceView::OnVideoStarted);
    if (!instance.IsVideoNews()) return _VideoPlayer->Stop();
    _VideoPlayer->SetUrl(instance.VideoUrl());
    // Attached before Play(), so that a start reported at once is not missed.
    _VideoPlayer->StartedSignal.AddListener(this, &NewsInstanceView::OnVideoStarted);
    _VideoPlayer->Play();
}

void NewsInstanceView::OnVideoStarted() {
    if (_IsVideoNewsToggle) _IsVideoNewsToggle->SetState(true);
}

// Returning true ends the handling here; other events go on to the base class.
bool NewsDetailPopupWindowController::HandleGameEvent(std::string_view eventID, const Ref<Object>& param) {
    if (eventID == CLOSE_NEWS_DETAIL_EVENT) {
        CloseWindow();
        return true;
    }
    return WindowController::HandleGameEvent(eventID, param);
}

Ref<Object> NewsDetailPopupWindowController::DefaultContext() {
    return New<NewsDetailWindowContext>();
}

void NewsDetailPopupWindowController::PrepareToOpenWindow(NewsDetailWindowContext& context) {
    WindowController::PrepareToOpenWindow(context);
    // A kept window is prepared again for the next news, which must not inherit the last one's action.
    _actionInvoked = false;
    _newsManager = AGame::TryGetService<NewsManager>();
    // A window opened with the default context takes this path, as that context holds no news.
    // Nothing is recorded for it.
    if (!_newsManager || !context.NewsInstance) {
        CloseWindowImmediately();
        return;
    }
    // Recorded while preparing, before OnShow fills the view, so the opening counts even if the
    // player closes the window without touching anything.
    _newsManager->RecordNewsInstanceOpened(context.NewsInstance->ID());
}

// These listeners are taken off again in OnWindowClosing, which needs the context to hold the same
// news as it does here.
void NewsDetailPopupWindowController::OnWindowOpening() {
    WindowController::OnWindowOpening();
    if (_ControlButton)
        _ControlButton->ClickedSignal.AddListener(this, &NewsDetailPopupWindowController::OnControlButtonClicked);
    if (NewsInstance* news = LinkedNewsInstance())
        news->ActionInvoked.AddListener(this, &NewsDetailPopupWindowController::OnActionInvoked);
}

void NewsDetailPopupWindowController::OnShow() {
    WindowController::OnShow();
    UpdateContent();
}

// Runs on show and again after each press of the control button, so it sets the button's parent
// both ways: a window reused for a news without a control expression has to hide it.
void NewsDetailPopupWindowController::UpdateContent() {
    if (!_NewsView) {
        Log::Error("News view is missing!");
        return;
    }
    NewsInstance* news = LinkedNewsInstance();
    if (!news) return;
    _NewsView->SetNewsInstance(news);
    const auto* control = news->TryGetComponentOfType<ControlExpressionNewsComponent>();
    if (_ControlButtonParent) _ControlButtonParent->SetActive(control != nullptr);
    if (control && _ControlButtonText) _ControlButtonText->SetText(control->GetControlExpressionButtonText());
}

// Looks the component up at click time instead of keeping a pointer to it from UpdateContent. The
// refresh at the end picks up whatever the action changed in the news.
void NewsDetailPopupWindowController::OnControlButtonClicked() {
    NewsInstance* news = LinkedNewsInstance();
    auto* control = news ? news->TryGetComponentOfType<ControlExpressionNewsComponent>() : nullptr;
    if (!control) return;
    if (control->ShouldCloseWindowOnInvoke()) CloseWindow();
    control->InvokeAction(*news);
    UpdateContent();
}

void NewsDetailPopupWindowController::OnWindowClosing() {
    WindowController::OnWindowClosing();
    if (_ControlButton)
        _ControlButton->ClickedSignal.RemoveListener(this, &NewsDetailPopupWindowController::OnControlButtonClicked);
    NewsInstance* news = LinkedNewsInstance();
    if (news) news->ActionInvoked.RemoveListener(this, &NewsDetailPopupWindowController::OnActionInvoked);
    // _actionInvoked is set by the news's ActionInvoked signal, not by the button press itself.
    if (_newsManager && news) _newsManager->LogNewsInteraction(news->ID(), CurrentContext().Location, _actionInvoked);
}

// Listens here and not in InitializeState, which runs on each rebuild of the list and would add
// the listener again.
void NewsInstancePreviewButtonController::OnWake() {
    ParentViewBehaviour::OnWake();
    if (_Button) _Button->ClickedSignal.AddListener(this, &NewsInstancePreviewButtonController::OnClicked);
}

void NewsInstancePreviewButtonController::InitializeState(bool active, const Ref<NewsInstance>& news) {
    Owner().SetActive(active);
    _linkedNewsInstance = news;
    Refresh();
}

void NewsInstancePreviewButtonController::Refresh() {
    if (_linkedNewsInstance && _NewsView) _NewsView->SetNewsInstance(_linkedNewsInstance);
}

// An ordinary news leaves recording and reporting to the detail window, which does them as it
// prepares and closes. A direct-action news opens no window, so both happen here, and the news
// counts as opened even when no action succeeded. The actions run without a manager too; only the
// record and the report are then left out.
void NewsInstancePreviewButtonController::OnClicked() {
    if (!_linkedNewsInstance) return;
    const Weak<NewsManager> manager = AGame::TryGetService<NewsManager>();
    if (!_linkedNewsInstance->IsDirectAction()) {
        if (manager) manager->OpenNewsDetailWindow(_linkedNewsInstance, "newsWindow", false);
        return;
    }
    bool anySucceeded = false;
    for (const Ref<ANewsComponent>& component : _linkedNewsInstance->Components()) {
        // The compound assignment does not short-circuit, so components after a success still run.
        // Results of true and then false leave the flag true.
        if (auto* direct = Cast<INewsComponentWithDirectAction>(component.Get()))
            anySucceeded |= direct->InvokeAction(*_linkedNewsInstance);
    }
    if (manager) {
        manager->RecordNewsInstanceOpened(_linkedNewsInstance->ID());
        manager->LogNewsInteraction(_linkedNewsInstance->ID(), "newsWindow", anySucceeded);
    }
    Refresh();
}

void NewsInstancesPreviewsController::OnWake() {
    if ((_newsManager = AGame::TryGetService<NewsManager>()))
        _newsManager->OnNewsChanged.AddListener(this, &NewsInstancesPreviewsController::Initialize);
    // The entries are made now, so that they do not join the view while it is being shown.
    Initialize();
    AViewBehaviour::OnWake();
}

void NewsInstancesPreviewsController::OnDestroy() {
    if (_newsManager) _newsManager->OnNewsChanged.RemoveListener(this, &NewsInstancesPreviewsController::Initialize);
    AViewBehaviour::OnDestroy();
}

// Rebuilds on each show because opening a news changes its place in the order. The button listener
// lives only from show to hide.
void NewsInstancesPreviewsController::OnShow() {
    AViewBehaviour::OnShow();
    Initialize();
    if (_LoadMoreButton) _LoadMoreButton->ClickedSignal.AddListener(this, &NewsInstancesPreviewsController::OnLoadMore);
}

void NewsInstancesPreviewsController::OnHide() {
    AViewBehaviour::OnHide();
    if (_LoadMoreButton)
        _LoadMoreButton->ClickedSignal.RemoveListener(this, &NewsInstancesPreviewsController::OnLoadMore);
}

// Takes the list by value, so the manager's own order is untouched. Unopened news come first, then
// higher priority, then the later start of the limited duration, then the later start of display.
// An opened news of priority 5 therefore follows unopened ones of priority 2 and 1. The sort is
// stable: news equal in all four keep the manager's order.
std::vector<Ref<NewsInstance>> NewsInstancesPreviewsController::Sorted(std::vector<Ref<NewsInstance>> news) {
    struct Key {
        bool Opened;
        float Priority;
        DateTime DurationStart;
        DateTime DisplayStart;
    };
    const auto keyOf = [](const NewsInstance& instance) {
        Key key{instance.HasBeenOpened(), instance.Priority(), DateTime::MIN, DateTime::MIN};
        DateTime end;
        // Resets the key whatever a failed call left in the output argument. MIN places a news
        // without an interval behind those that have one; the end time is not used.
        if (!instance.TryGetIntervalOfLimitedDuration(key.DurationStart, end)) key.DurationStart = DateTime::MIN;
        if (!instance.TryGetDisplayInterval(key.DisplayStart, end)) key.DisplayStart = DateTime::MIN;
        return key;
    };
    std::ranges::stable_sort(news, [&](const Ref<NewsInstance>& a, const Ref<NewsInstance>& b) {
        const Key left = keyOf(*a), right = keyOf(*b);
        if (left.Opened != right.Opened) return !left.Opened;
        if (left.Priority != right.Priority) return left.Priority > right.Priority;
        if (left.DurationStart != right.DurationStart) return left.DurationStart > right.DurationStart;
        return left.DisplayStart > right.DisplayStart;
    });
    return news;
}

// With the defaults of 3 and 3 and eight news, the list shows 3, then 6 after one click, then 8
// after the second, where 9 is cut to the total and the button disappears. The click count is
// never reset, so an expanded list stays expanded through later rebuilds. The lower bound of 0
// guards the index loop and DeactivateRest against negative settings.
void NewsInstancesPreviewsController::Initialize() {
    if (!_newsManager) _newsManager = AGame::TryGetService<NewsManager>();
    if (!_newsManager) return;
    _newsInstances = Sorted(_newsManager->NewsInstances());
    const int total = static_cast<int>(_newsInstances.size());
    _shownCount = std::max(0, std::min(total, _DisplayNewsWithoutExpanding + _LoadMoreCount * _loadMoreClickedCount));
    for (int i = 0; i < _shownCount; ++i) {
        if (auto* item = _NewsPreviewsInstancer.GetObjectAt(i))
            item->InitializeState(true, _newsInstances[static_cast<size_t>(i)]);
    }
    // Entries are reused between rebuilds; those beyond the new count would otherwise keep showing
    // old news.
    _NewsPreviewsInstancer.DeactivateRest(_shownCount);
    if (_LoadMoreButton) {
        _LoadMoreButton->Owner().SetActive(_shownCount < total);
        // Entries created since the last rebuild could otherwise end up after the button.
        _LoadMoreButton->Owner().SetAsLastSibling();
    }
}

void NewsInstancesPreviewsController::OnLoadMore() {
    ++_loadMoreClickedCount;
    Initialize();
}

// The listener moves from the old news to the new one only while the line is visible; when hidden,
// OnShow adds it later. Subscribing here regardless would make OnShow add a second one. The old
// news must be released before the member is overwritten.
void NewsTimerInfoView::SetNews(const Ref<NewsInstance>& news) {
    if (IsVisible() && _newsInstance)
        _newsInstance->OnTimerChanged.RemoveListener(this, &NewsTimerInfoView::UpdateView);
    _newsInstance = news;
    if (IsVisible() && _newsInstance) _newsInstance->OnTimerChanged.AddListener(this, &NewsTimerInfoView::UpdateView);
    // Also while hidden: the line may have hidden itself for a news without a timer, and must come back for one with.
    UpdateView();
}

void NewsTimerInfoView::OnShow() {
    ParentViewBehaviour::OnShow();
    if (!_newsInstance) return;
    _newsInstance->OnTimerChanged.AddListener(this, &NewsTimerInfoView::UpdateView);
    // Catches up with timer changes that went unheard while hidden.
    UpdateView();
}

void NewsTimerInfoView::OnHide() {
    ParentViewBehaviour::OnHide();
    if (_newsInstance) _newsInstance->OnTimerChanged.RemoveListener(this, &NewsTimerInfoView::UpdateView);
}

// Hides the whole line unless there is a news with timer information and a timer handler.
// Otherwise the type picks title and colour: green before the start, yellow while running towards
// the end, red once ended.
void NewsTimerInfoView::UpdateView() {
    TimerHandler* timer = _newsInstance ? _newsInstance->TryGetTimerHandler() : nullptr;
    if (!_newsInstance || !_newsInstance->HasTimerInfo() || !timer) {
        Owner().SetActive(false);
        return;
    }
    const NewsTimeInfoType type = _newsInstance->GetTimerInfoType();
    if (_DefinedTimerEnded) _DefinedTimerEnded->SetState(type == NewsTimeInfoType::Ended);
    if (_NewsDynamicTimer) _NewsDynamicTimer->SetTimerID(timer->TimerID());
    if (type == NewsTimeInfoType::EndsIn) {
        if (_TimerTitleText) _TimerTitleText->SetString(_TimerEndsInLocalization);
        if (_TimerDisplayText) _TimerDisplayText->SetColor(_YellowNewsTimerColor);
    } else if (type == NewsTimeInfoType::Ended) {
        // The title text is left as it was; the ended state is carried by _DefinedTimerEnded.
        if (_TimerDisplayText) _TimerDisplayText->SetColor(_RedNewsTimerColor);
    } else if (type == NewsTimeInfoType::StartsIn) {
        if (_TimerTitleText) _TimerTitleText->SetString(_TimerStartsInLocalization);
        if (_TimerDisplayText) _TimerDisplayText->SetColor(_GreenNewsTimerColor);
    }
    Owner().SetActive(true);
}

// Opens a popup, waits for it to close, then asks the manager again. With A and B unopened,
// preparing A's window records it as opened, so the next query finds B, and after B it returns
// null and the loop ends. _PopupOnlyFirst stops after A.
Task<> TryOpenNewsPopupTask::Execute(CancellationToken token) {
    const Weak<NewsManager> manager = AGame::TryGetService<NewsManager>();
    if (!manager) co_return;
    Ref<NewsInstance> news = manager->TryToGetUnopenedPopupNewsInstance();
    int openedPopupsCount = 0;
    // Each news once: a reminder that falls due again at once must not hold the player in a loop of windows.
    std::set<std::string> opened;
    // A news already shown in this run ends the loop; it is not skipped in favour of a later one.
    while (news && (!_PopupOnlyFirst || openedPopupsCount == 0) && !opened.contains(news->ID())) {
        // The queue stops waiting for a cancelled task; a link may have taken the player elsewhere meanwhile.
        if (token.IsCanceled()) co_return;
        const Ref<WindowDetail> window = manager->OpenNewsDetailWindow(news, "taskQueuePopup", true);
        // Without a window there is nothing to wait for, and the news would remain unopened.
        if (!window) co_return;
        ++openedPopupsCount;
        opened.insert(news->ID());
        co_await window->WaitForClosed();
        // The weak reference is tested again because the service may have gone away during the
        // wait.
        if (!manager) co_return;
        news = manager->TryToGetUnopenedPopupNewsInstance();
    }
}

}  // namespace News
}  // namespace Korrin
