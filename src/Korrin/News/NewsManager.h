#pragma once

#include <optional>

#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/News/NewsData.h"
#include "Korrin/News/NewsSO.h"

namespace Korrin::inline Utils::inline WebAssetFetch {
class WebAssetManager;
}  // namespace Korrin::inline Utils::inline WebAssetFetch

namespace Korrin {

class WindowDetail;

inline namespace News {

class NewsInstance;

/// The in-game news. It builds the list once, when it loads, from the configuration (which remote data may have
/// rewritten) and from the predefined entries; it keeps what the player opened and did, picks the news for the popup
/// and opens the detail window.
class NewsManager : public ALoadableServiceManager<NewsManager> {
    REFLECTED(NewsManager);

public:
    static constexpr const char* ANALYTICS_NEWS_INTERACTION = "news_interaction";
    static constexpr const char* ANALYTICS_NEWS_ACTION_INVOKED = "action_invoked";
    static constexpr const char* ANALYTICS_NEWS_LOCATION = "location";
    static constexpr const char* ANALYTICS_NEWS_ID = "news_id";

    const std::vector<Ref<NewsInstance>>& NewsInstances() const { return _newsInstances; }
    NewsSO& Data() const { return _NewsData->Data(); }
    int GetNewsCount() const { return static_cast<int>(_newsInstances.size()); }
    int GetNumberOfNewNews() const;
    /// The first popup in list order that has not been opened.
    Ref<NewsInstance> TryToGetUnopenedPopupNewsInstance() const;
    Ref<NewsInstance> GetRandomNewsInstance() const;
    Ref<NewsInstance> GetNewsInstanceOnIndex(int index) const;
    /// Null when there is no window to open it in.
    Ref<WindowDetail> OpenNewsDetailWindow(const Ref<NewsInstance>& newsInstance, std::string location, bool isPopup);
    std::optional<DateTime> HasNewsInstanceBeenOpened(const std::string& id) const;
    std::optional<DateTime> HasNewsActionCompleted(const std::string& id) const;
    void RecordNewsInstanceOpened(const std::string& id);
    void RecordNewsActionCompleted(const std::string& id);
    void ClearHistory();
    /// Adds the entries that may be displayed, with a bonus for their place in the list.
    void UpdateNewsDataFromTitle(const std::vector<Ref<NewsEntry>>& entries);
    /// Appends it when it may be displayed.
    void AddNewsInstance(const Ref<NewsInstance>& instance);
    /// The game puts the number of new news on a badge here.
    virtual void UpdateNumberOfUnreadNews() {}
    virtual void LogNewsInteraction(const std::string& newsId, const std::string& location, bool actionInvoked);
    /// For developers: whether a text is a well-formed absolute address.
    void TestUri(std::string_view uri) const;

    /// The list views read the list again when it fires.
    Signal<> OnNewsChanged;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnLoaded() override;
    void OnDestroy() override;

private:
    Ref<NewsInstance> CreateInstance(const NewsEntry& entry) const;

    std::vector<Ref<NewsEntry>> _PredefinedNewsEntries;  ///< Added without the display filter.
    Ref<WindowDefinition> _WindowDefinition;             ///< When the configuration names none.
    Ref<NewsDataVariable> _NewsData;
    Ref<NewsConfig> _Config;

    std::vector<Ref<NewsInstance>> _newsInstances;
    Weak<WebAssetManager> _webAssetManager;
};

}  // namespace News
}  // namespace Korrin
