#pragma once

#include <optional>

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Data/UDateTime.h"

namespace Engine {
class Sprite;
}

namespace Korrin {

class ICondition;
class WindowDefinition;

inline namespace News {

inline namespace NewsComponent {
class ANewsComponent;
}

/// Where a news stands on its limited duration.
enum class NewsTimeInfoType { None = 0, StartsIn = 1, EndsIn = 2, Ended = 3 };

/// A news's title and texts, each plain or localized. A localized text, when given, wins.
struct NewsTextConfig {
    REFLECTED_STRUCT(NewsTextConfig);

    NewsTextConfig() = default;
    NewsTextConfig(std::string titlePlain, std::string descPlain, std::string shortTextContentPlain);

    void SetTitlePlain(std::string text) { _TitlePlain = std::move(text); }
    void SetDescPlain(std::string text) { _DescPlain = std::move(text); }
    void SetShortDescPlain(std::string text) { _ShortTextContentPlain = std::move(text); }
    std::string GetTitle() const { return Resolve(_TitleLocalized, _TitlePlain); }
    std::string GetDesc() const { return Resolve(_DescLocalized, _DescPlain); }
    std::string GetShortTextDesc() const { return Resolve(_ShortTextContentLocalized, _ShortTextContentPlain); }

    /// The localized text when it is set; the plain one without it, or when localizing fails.
    static std::string Resolve(const std::optional<LocalizedString>& localized, const std::string& plain);

    std::string _TitlePlain;
    std::optional<LocalizedString> _TitleLocalized;
    std::string _DescPlain;
    std::optional<LocalizedString> _DescLocalized;
    std::string _ShortTextContentPlain;
    std::optional<LocalizedString> _ShortTextContentLocalized;
};

/// When a news runs (its limited duration, which drives its timer) and when it may enter the list at all (its
/// display interval). Dates of no kind count as UTC.
struct NewsTimeConfig {
    REFLECTED_STRUCT(NewsTimeConfig);

    NewsTimeConfig() = default;
    NewsTimeConfig(bool hasLimitedDuration, DateTime startTime, DateTime endTime, bool hasDisplayInterval,
                   DateTime displayIntervalStart, DateTime displayIntervalEnd);

    bool HasLimitedDuration() const { return _HasLimitedDuration; }
    bool HasDisplayInterval() const { return _HasDisplayInterval; }
    DateTime StartTime() const;
    DateTime EndTime() const;
    DateTime ShowIntervalStart() const;
    DateTime ShowIntervalEnd() const;
    NewsTimeConfig WithLimitedDuration(DateTime start, DateTime end) const;
    NewsTimeConfig WithDisplayInverval(DateTime start, DateTime end) const;

    bool _HasLimitedDuration = false;
    UDateTime _StartTime;
    UDateTime _EndTime;
    bool _HasDisplayInterval = false;
    UDateTime _DisplayIntervalStart;
    UDateTime _DisplayIntervalEnd;
};

/// One authored or remote news item, as the service builds its instance from.
class NewsEntry final : public Object {
    REFLECTED(NewsEntry);

public:
    /// The entry's own action button, which the news components replaced.
    [[deprecated("Use the news components instead.")]] const std::string& ControlText() const { return _ControlText; }
    [[deprecated("Use the news components instead.")]] const std::string& ControlExpression() const {
        return _ControlExpression;
    }

    std::string _ID;
    NewsTextConfig _TextConfig;
    NewsTimeConfig _TimeConfig;
    bool _IsDirectAction = false;  ///< A tap in the list runs its direct actions instead of opening the news.
    bool _IsPopup = false;         ///< The popup task may open it.
    std::string _ControlText;      ///< Superseded by components: the text of the entry's own action button.
    std::string _ControlExpression;
    std::vector<Ref<ANewsComponent>> _Components;
    std::string _MainGraphicUrl;
    Ref<Sprite> _MainGraphicSprite;
    std::string _VideoUrl;
    bool _IsFrontrunner = false;
    float _Priority = 0;  ///< Higher first, among news that are equally new.
    bool _OnlyForDevs = false;
    Ref<ICondition> _displayCondition;  ///< Evaluated once, when the list is built; none shows it.

private:
    /// Entries from before the texts had a config of their own give the plain texts on the entry itself; once read,
    /// they move into the text config.
    void MigrateLegacyTexts();

    std::string _legacyTitle;
    std::string _legacyTextContent;
    std::string _legacyShortTextContent;
};

/// The news of the game. Remote data may replace the entries, and only them.
class NewsConfig final : public Asset {
    REFLECTED(NewsConfig);

public:
    const std::vector<Ref<NewsEntry>>& News() const { return _News; }
    void SetNews(std::vector<Ref<NewsEntry>> news) { _News = std::move(news); }
    const Ref<WindowDefinition>& WindowDefinition() const { return _WindowDefinition; }
    const Ref<Korrin::WindowDefinition>& ImageOnlyNewsWindow() const { return _ImageOnlyNewsWindow; }

private:
    std::vector<Ref<NewsEntry>> _News;  ///< In the order that gives their priority bonus.
    Ref<Korrin::WindowDefinition> _WindowDefinition;
    Ref<Korrin::WindowDefinition> _ImageOnlyNewsWindow;
};

}  // namespace News
}  // namespace Korrin
