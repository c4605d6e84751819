#pragma once

#include "Entities/Prelude.h"
#include "Entities/Rewards/Views/RollTableTabDisplay.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {
class RewardGeneratorDisplayController;
class RollTableDefinition;
struct GeneratorRecord;
}  // namespace Korrin

namespace Entities {

class TabController;
class TabGroupController;

/// One record of a roll table, and its chance.
class DropChanceDisplay final : public Component {
    REFLECTED(DropChanceDisplay);

public:
    void DisplayReward(const GeneratorRecord& record, float chance);

private:
    Weak<RewardGeneratorDisplayController> _RewardDisplay;
    Weak<Text> _ChanceText;
    Ref<ABaseNumberFormatterDefinition> _NumberFormatter;
};

/// Every record of a roll table.
class DropChanceTabDisplay final : public ARollTableTabDisplayOf<DropChanceDisplay> {
    REFLECTED(DropChanceTabDisplay);

public:
    DropChanceTabDisplay();

private:
    void ShowRecord(int index, const GeneratorRecord& record, float chance) override;
};

enum class DropChanceTabType { Regular };

/// The tab that the window opens on.
struct DropChanceWindowContext {
    DropChanceTabType DefaultTabType = DropChanceTabType::Regular;
};

/// One tab, and the table that it lists.
struct DropChanceTabRecord {
    REFLECTED_STRUCT(DropChanceTabRecord);

    DropChanceTabType _TabType = DropChanceTabType::Regular;
    Weak<TabController> _TabController;
    Weak<DropChanceTabDisplay> _TabDisplay;
    Ref<RollTableDefinition> _RollTableDefinition;  ///< None leaves the tab's display as it is.
};

/// Lists the chances of roll tables.
class DropChanceWindowController final : public WindowController<DropChanceWindowContext> {
    REFLECTED(DropChanceWindowController);

    Ref<Object> DefaultContext() override { return Boxed(DropChanceWindowContext()); }
    void PrepareToOpenWindow(DropChanceWindowContext& context) override;

    Weak<TabGroupController> _TabGroupController;  ///< Needed for more than one tab.
    std::vector<DropChanceTabRecord> _TabRecords;
};

}  // namespace Entities
