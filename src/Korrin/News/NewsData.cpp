/*
 * Maps the news configuration, its entries and their text and time settings to JSON, and settles
 * how those values are read. Once an entry is read, texts under its old keys move into the text
 * config, so later code has one place to look. Text getters go through Resolve, which prefers the
 * localized text. Dates are stored as given and turned into UTC by the getters, so compare those
 * with the UTC clock, not the fields.
 */
#include "Korrin/News/NewsData.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/News/NewsComponents.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Korrin {
inline namespace News {

// Texts, addresses and a condition that are not given are left out of JSON, and read back as not given.
REFLECT_STRUCT(NewsTextConfig) {
    FIELD(_TitlePlain).Json("title").OmitDefault();
    FIELD(_TitleLocalized).Json("titleLoc").OmitDefault();
    FIELD(_DescPlain).Json("desc").OmitDefault();
    FIELD(_DescLocalized).Json("descLoc").OmitDefault();
    FIELD(_ShortTextContentPlain).Json("shortDescPlain").OmitDefault();
    FIELD(_ShortTextContentLocalized).Json("shortDescLoc").OmitDefault();
}

// Each pair of dates counts only while its flag is set; NewsInstance checks the flag before it
// uses them.
REFLECT_STRUCT(NewsTimeConfig) {
    FIELD(_HasLimitedDuration).Json("hasLimitedDuration");
    FIELD(_StartTime).Json("startTime");
    FIELD(_EndTime).Json("endTime");
    FIELD(_HasDisplayInterval).Json("hasDisplayInterval");
    FIELD(_DisplayIntervalStart).Json("displayIntervalStart");
    FIELD(_DisplayIntervalEnd).Json("displayIntervalEnd");
}

REFLECT(NewsEntry, Object) {
    type.JsonName("NewsEntry");
    // The one required field: the opened state, completed actions and the timer's name all hang on
    // this ID, so changing it detaches a news from what was stored for it.
    FIELD(_ID).Json("ID").Required();
    FIELD(_TextConfig).Json("TextConfig");
    FIELD(_TimeConfig).Json("TimeConfig");
    FIELD(_IsDirectAction).Json("IsDirectAction");
    FIELD(_IsPopup).Json("IsPopup");
    FIELD(_ControlText).Json("ControlText").OmitDefault();
    FIELD(_ControlExpression).Json("ControlExpression").OmitDefault();
    FIELD(_Components).Json("Components");
    FIELD(_MainGraphicUrl).Json("MainGraphicUrl").OmitDefault();
    FIELD(_MainGraphicSprite);
    FIELD(_VideoUrl).Json("VideoUrl").OmitDefault();
    FIELD(_IsFrontrunner).Json("IsFrontrunner");
    FIELD(_Priority).Json("Priority");
    FIELD(_OnlyForDevs).Json("OnlyForDevs");
    FIELD(_displayCondition).Json("UnlockCondition").OmitDefault();
    // These three only carry old texts through reading; MigrateLegacyTexts empties them again.
    FIELD(_legacyTitle).Json("Title").Alias("Title").ReadOnly();
    FIELD(_legacyTextContent).Json("TextContent").Alias("TextContent").ReadOnly();
    FIELD(_legacyShortTextContent).Json("ShortTextContent").Alias("ShortTextContent").ReadOnly();
    // May run after both steps without harm: the first run empties the old fields, so a second one
    // finds nothing to move.
    type.AfterRead(&NewsEntry::MigrateLegacyTexts).AfterLoad(&NewsEntry::MigrateLegacyTexts);
}

REFLECT(NewsConfig, Asset) {
    FIELD(_News).Json("News");
    // The windows get no JSON key, unlike the entries, since remote data may replace only the
    // latter.
    FIELD(_WindowDefinition);
    FIELD(_ImageOnlyNewsWindow);
}

void NewsEntry::MigrateLegacyTexts() {
    const auto move = [](std::string& legacy, std::string& text) {
        // A given old text overwrites the plain one, while an empty one leaves it alone: old
        // "Sale" over plain "News" gives "Sale", old "" keeps "News". A localized text still wins
        // over either.
        if (!legacy.empty()) text = std::exchange(legacy, {});
    };
    move(_legacyTitle, _TextConfig._TitlePlain);
    move(_legacyTextContent, _TextConfig._DescPlain);
    move(_legacyShortTextContent, _TextConfig._ShortTextContentPlain);
}

NewsTextConfig::NewsTextConfig(std::string titlePlain, std::string descPlain, std::string shortTextContentPlain)
    : _TitlePlain(std::move(titlePlain)),
      _DescPlain(std::move(descPlain)),
      _ShortTextContentPlain(std::move(shortTextContentPlain)) {}

std::string NewsTextConfig::Resolve(const std::optional<LocalizedString>& localized, const std::string& plain) {
    // A localized text that is present but empty counts as not given.
    if (!localized || localized->IsEmpty()) return plain;
    try {
        return localized->ToString();
    } catch (const std::exception& error) {
        // A text that cannot be localized costs only its translation: the error is logged and the
        // caller still gets the plain text.
        Log::Error("[NewsManager] {}", error.what());
        return plain;
    }
}

NewsTimeConfig::NewsTimeConfig(bool hasLimitedDuration, DateTime startTime, DateTime endTime, bool hasDisplayInterval,
                               DateTime displayIntervalStart, DateTime displayIntervalEnd)
    : _HasLimitedDuration(hasLimitedDuration),
      _StartTime(startTime),
      _EndTime(endTime),
      _HasDisplayInterval(hasDisplayInterval),
      _DisplayIntervalStart(displayIntervalStart),
      _DisplayIntervalEnd(displayIntervalEnd) {}

DateTime NewsTimeConfig::StartTime() const {
    return DateTimeExtensions::ConvertToUtc(_StartTime);
}
DateTime NewsTimeConfig::EndTime() const {
    return DateTimeExtensions::ConvertToUtc(_EndTime);
}
DateTime NewsTimeConfig::ShowIntervalStart() const {
    return DateTimeExtensions::ConvertToUtc(_DisplayIntervalStart);
}
DateTime NewsTimeConfig::ShowIntervalEnd() const {
    return DateTimeExtensions::ConvertToUtc(_DisplayIntervalEnd);
}

// Changes a copy and leaves this config and its display interval as they were. The flag is set
// along with the dates, as they would have no effect without it.
NewsTimeConfig NewsTimeConfig::WithLimitedDuration(DateTime start, DateTime end) const {
    NewsTimeConfig copy = *this;
    copy._HasLimitedDuration = true;
    copy._StartTime = start;
    copy._EndTime = end;
    return copy;
}

// The order of the dates is not checked here; NewsInstance::ShouldBeDisplayed hides a news whose
// interval starts after it ends.
NewsTimeConfig NewsTimeConfig::WithDisplayInverval(DateTime start, DateTime end) const {
    NewsTimeConfig copy = *this;
    copy._HasDisplayInterval = true;
    copy._DisplayIntervalStart = start;
    copy._DisplayIntervalEnd = end;
    return copy;
}

}  // namespace News
}  // namespace Korrin
