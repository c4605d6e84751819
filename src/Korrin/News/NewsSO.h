#pragma once

#include <optional>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Korrin {
inline namespace News {

/// What the player did with each news: when it was last opened, and when its action last completed, in UTC.
class NewsSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(NewsSO);

public:
    std::optional<DateTime> TryGetOpenedTimestamp(const std::string& id) const;
    std::optional<DateTime> TryGetActionCompletedTimestamp(const std::string& id) const;
    void RecordNewsInstanceOpened(const std::string& id);
    void RecordNewsActionCompleted(const std::string& id);
    void ResetNewsHistory();

private:
    OrderedMap<std::string, UDateTime> _actionCompletedNews;
    OrderedMap<std::string, UDateTime> _openedNews;
};

class NewsDataVariable final : public APersistentVariableDirty<NewsSO> {
    REFLECTED(NewsDataVariable);
};

}  // namespace News
}  // namespace Korrin
