/*
 * Builds the list of in-game news at load time and answers the views' questions about it.
 * Configured and predefined entries both become instances through CreateInstance, but only the
 * configured ones pass a display check. What the player opened or completed is not kept in the
 * list: it goes by news ID to the object behind Data(), so rebuilding the list does not lose it.
 * Steps that change the list or the opened record end in UpdateNumberOfUnreadNews, the hook for
 * the badge.
 */
#include "Korrin/News/NewsManager.h"

#include <algorithm>
#include <regex>

#include "Engine/Core/Log.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Analytics/IAnalytics.h"
#include "Korrin/ControlExpressions/ControlExpressions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/News/NewsInstance.h"
#include "Korrin/News/NewsViews.h"
#include "Korrin/RemoteData/RemoteDataManager.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Utils/Web/WebAssetManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
inline namespace News {

REFLECT(NewsManager, ALoadableServiceManager<>) {
    FIELD(_PredefinedNewsEntries);
    FIELD(_WindowDefinition);
    // Data() dereferences this without a check, so the history calls depend on it being set;
    // _Config is tested for null where it is used.
    FIELD(_NewsData).Required();
    FIELD(_Config).Required();
}

// The web asset manager must be in place before CreateInstance runs, or entries lose their web
// picture. Configured entries go in ahead of predefined ones, which decides the first popup found.
// Clearing first keeps a second load from doubling the list.
Task<> NewsManager::LoadRoutine(ProgressCallback) {
    _newsInstances.clear();
    _webAssetManager = AGame::TryGetService<WebAssetManager>();
    if (_Config) UpdateNewsDataFromTitle(_Config->News());
    if (!_PredefinedNewsEntries.empty()) {
        for (const Ref<NewsEntry>& entry : _PredefinedNewsEntries) {
            if (entry) _newsInstances.push_back(CreateInstance(*entry));
        }
        // These entries went straight into the list, past AddNewsInstance, so the count is
        // refreshed here.
        UpdateNumberOfUnreadNews();
    }
    co_return;
}

void NewsManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<WebAssetManager, RemoteDataManager, ControlExpressionsManager, ITimerManager>();
}

void NewsManager::OnLoaded() {
    ALoadableServiceManager::OnLoaded();
    UpdateNumberOfUnreadNews();
}

void NewsManager::OnDestroy() {
    // The news timers stay saved with the timer service; only their followers stop.
    for (const Ref<NewsInstance>& news : _newsInstances) {
        if (TimerHandler* timer = news->TryGetTimerHandler()) timer->Disable();
    }
    ALoadableServiceManager::OnDestroy();
}

// The bonus stays below 0.1, so it orders entries of equal priority without lifting one over
// another that is 0.1 or more ahead. Four entries of priority 1 become 1.075, 1.05, 1.025 and 1.0;
// a single entry gets nothing. Null entries are skipped but still take up a place in the
// calculation.
void NewsManager::UpdateNewsDataFromTitle(const std::vector<Ref<NewsEntry>>& entries) {
    const auto count = static_cast<float>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        const Ref<NewsInstance> instance = CreateInstance(*entries[i]);
        const float bonus = (1.0f - static_cast<float>(i + 1) / count) * 0.1f;
        instance->SetPriority(instance->Priority() + bonus);
        AddNewsInstance(instance);
    }
}

// The display check happens once, at this moment: a refused instance is not kept for later, and an
// accepted one is not tested again here.
void NewsManager::AddNewsInstance(const Ref<NewsInstance>& instance) {
    if (!instance || !instance->ShouldBeDisplayed()) return;
    _newsInstances.push_back(instance);
    UpdateNumberOfUnreadNews();
}

Ref<NewsInstance> NewsManager::CreateInstance(const NewsEntry& entry) const {
    NewsInstance::Setup setup;
    if (entry._MainGraphicSprite)
        setup.MainGraphic = New<ClassicDynamicSpriteAssetController>(entry._MainGraphicSprite);
    // Runs after the sprite so that a web picture replaces it; without a URL or a web asset
    // manager the sprite stays.
    if (!entry._MainGraphicUrl.empty() && _webAssetManager)
        setup.MainGraphic = _webAssetManager->GetWebSprite(entry._MainGraphicUrl, false);
    setup.Components = entry._Components;
    if (!entry._ControlExpression.empty())
        setup.Components.push_back(New<ControlExpressionNewsComponent>(entry._ControlExpression, entry._ControlText));
    setup.ID = entry._ID;
    setup.TextConfig = entry._TextConfig;
    setup.IsDirectAction = entry._IsDirectAction;
    setup.IsPopup = entry._IsPopup;
    setup.VideoUrl = entry._VideoUrl;
    setup.IsFrontrunner = entry._IsFrontrunner;
    setup.TimeConfig = entry._TimeConfig;
    setup.OnlyForDevs = entry._OnlyForDevs;
    setup.DisplayCondition = entry._displayCondition;
    setup.Priority = entry._Priority;
    const Ref<NewsInstance> instance = New<NewsInstance>(std::move(setup));
    instance->Start();
    return instance;
}

int NewsManager::GetNumberOfNewNews() const {
    return static_cast<int>(
        std::ranges::count_if(_newsInstances, [](const Ref<NewsInstance>& news) { return !news->HasBeenOpened(); }));
}

// Goes by the order of insertion, not by the sorted order of the list view. Null tells
// TryOpenNewsPopupTask that no popup is left.
Ref<NewsInstance> NewsManager::TryToGetUnopenedPopupNewsInstance() const {
    for (const Ref<NewsInstance>& news : _newsInstances) {
        if (news->IsPopup() && !news->HasBeenOpened()) return news;
    }
    return nullptr;
}

Ref<NewsInstance> NewsManager::GetRandomNewsInstance() const {
    if (_newsInstances.empty()) return nullptr;
    return _newsInstances[static_cast<size_t>(Engine::Random::Range(0, GetNewsCount()))];
}

Ref<NewsInstance> NewsManager::GetNewsInstanceOnIndex(int index) const {
    if (index < 0 || index >= GetNewsCount()) return nullptr;
    return _newsInstances[static_cast<size_t>(index)];
}

// Picks the definition from the most specific source that has one: the news's own custom window,
// then the image-only window, then the configuration's general window, then _WindowDefinition. A
// custom component that returns null does not end the search, so the image-only component still
// gets its turn.
Ref<WindowDetail> NewsManager::OpenNewsDetailWindow(const Ref<NewsInstance>& newsInstance, std::string location,
                                                    bool isPopup) {
    if (!newsInstance) return nullptr;
    Ref<WindowDefinition> definition =
        _Config && _Config->WindowDefinition() ? _Config->WindowDefinition() : _WindowDefinition;
    const auto* custom = newsInstance->TryGetComponentOfType<ICustomWindowNewsComponent>();
    if (const Ref<WindowDefinition> own = custom ? custom->TryGetCustomWindowDefinition() : nullptr) {
        definition = own;
    } else if (newsInstance->TryGetComponentOfType<NewsImageOnlyWindowComponent>()) {
        if (_Config && _Config->ImageOnlyNewsWindow()) {
            definition = _Config->ImageOnlyNewsWindow();
        } else {
            Log::Error("[NewsManager] Image only window definition is null, opening as regular window");
        }
    }
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows || !definition) return nullptr;
    return windows->OpenWindowOnRoot(definition,
                                     New<NewsDetailWindowContext>(newsInstance, std::move(location), isPopup));
}

// Despite the name this returns a time, and nullopt stands for a news with no record.
std::optional<DateTime> NewsManager::HasNewsInstanceBeenOpened(const std::string& id) const {
    return Data().TryGetOpenedTimestamp(id);
}

std::optional<DateTime> NewsManager::HasNewsActionCompleted(const std::string& id) const {
    return Data().TryGetActionCompletedTimestamp(id);
}

void NewsManager::RecordNewsInstanceOpened(const std::string& id) {
    Data().RecordNewsInstanceOpened(id);
    UpdateNumberOfUnreadNews();
}

void NewsManager::RecordNewsActionCompleted(const std::string& id) {
    Data().RecordNewsActionCompleted(id);
}

// Drops completed actions as well as openings.
void NewsManager::ClearHistory() {
    Data().ResetNewsHistory();
    UpdateNumberOfUnreadNews();
}

void NewsManager::LogNewsInteraction(const std::string& newsId, const std::string& location, bool actionInvoked) {
    const Weak<IAnalytics> analytics = AGame::TryGetService<IAnalytics>();
    if (!analytics) return;
    analytics->LogEvent(ANALYTICS_NEWS_INTERACTION, true)
        .Param(ANALYTICS_NEWS_ID, newsId)
        .Param(ANALYTICS_NEWS_ACTION_INVOKED, actionInvoked ? 1 : 0)
        .Param(ANALYTICS_NEWS_LOCATION, location);
}

// Reports only to the log, at error level for either result. "game:open" gives True; "open page"
// gives False, having neither a scheme nor a colon.
void NewsManager::TestUri(std::string_view uri) const {
    // An absolute URI: a scheme, a colon and no white space.
    static const std::regex absolute("^[A-Za-z][A-Za-z0-9+.-]*:[^\\s]+$");
    Log::Error("[NewsManager] Valid URI -> {}", std::regex_match(uri.begin(), uri.end(), absolute) ? "True" : "False");
}

}  // namespace News
}  // namespace Korrin
