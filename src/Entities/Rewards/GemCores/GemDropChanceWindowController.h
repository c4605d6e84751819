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
class RollTableDefinition;
}  // namespace Korrin

namespace Entities {

class GemRewardPreset;
class GemRewardPresetDisplay;
class TabController;
class TabGroupController;

enum class GemDropChanceTabType { Common = 0, Brilliant = 1 };

/// One gem that a roll table may give, and its chance.
class GemDropChanceDisplay final : public Component {
    REFLECTED(GemDropChanceDisplay);

public:
    /// The chance is a fraction: without a formatter 0.125 shows as 12.50 %.
    void DisplayGemPreset(GemRewardPreset& gemPreset, float chance);

private:
    Weak<GemRewardPresetDisplay> _GemPresetDisplay;
    Weak<Text> _ChanceText;
    Ref<ABaseNumberFormatterDefinition> _NumberFormatter;
};

/// The gems of a roll table, each in the display at its record's position; records of other rewards get none.
class GemDropChanceTabDisplay final : public ARollTableTabDisplayOf<GemDropChanceDisplay> {
    REFLECTED(GemDropChanceTabDisplay);

public:
    GemDropChanceTabDisplay();

private:
    void ShowRecord(int index, const GeneratorRecord& record, float chance) override;
};

/// The tab that the gem drop-chance window opens on.
class GemDropChanceWindowContext final : public Object {
    REFLECTED(GemDropChanceWindowContext);

public:
    GemDropChanceTabType DefaultTabType() const { return _DefaultTabType; }
    void SetDefaultTabType(GemDropChanceTabType tabType) { _DefaultTabType = tabType; }

private:
    GemDropChanceTabType _DefaultTabType = GemDropChanceTabType::Common;
};

/// One tab, and the table that it lists.
struct GemDropChanceTabRecord {
    REFLECTED_STRUCT(GemDropChanceTabRecord);

    GemDropChanceTabType _TabType = GemDropChanceTabType::Common;
    Weak<TabController> _TabController;
    Weak<GemDropChanceTabDisplay> _TabDisplay;
    Ref<RollTableDefinition> _RollTableDefinition;  ///< None leaves the tab's display as it is.
};

/// The chances of the gems that cores give, a tab for each table.
class GemDropChanceWindowController final : public WindowController<GemDropChanceWindowContext> {
    REFLECTED(GemDropChanceWindowController);

public:
    Ref<Object> DefaultContext() override { return New<GemDropChanceWindowContext>(); }
    /// Opens on the context's tab, and hands each tab its table.
    void PrepareToOpenWindow(GemDropChanceWindowContext& context) override;

private:
    Weak<TabGroupController> _TabGroupController;
    std::vector<GemDropChanceTabRecord> _TabRecords;
};

}  // namespace Entities
