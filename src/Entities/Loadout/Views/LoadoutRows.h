#pragma once

#include <memory>
#include <span>
#include <vector>

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/ListView.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Entities {

class LoadoutRedadDisplay;
class RedadController;

/// A row of the roster.
class ALoadoutRowData : public Object {};

/// The heading of a category.
class HeaderLoadoutRowData final : public ALoadoutRowData {
public:
    VisualPresetBundle Visual;
    int UnlockedCount = 0;
    int TotalCount = 0;
};

/// Some towers of a category, side by side: a slice of the towers of its section, which its rows share.
class RedadLoadoutRowData final : public ALoadoutRowData {
public:
    using Towers = std::vector<Ref<ARedadDefinition<>>>;

    RedadLoadoutRowData() = default;
    RedadLoadoutRowData(std::shared_ptr<const Towers> allTowersData, int startIndex, int length)
        : _allTowersData(std::move(allTowersData)), _startIndex(startIndex), _length(length) {}

    /// Empty without the section's towers.
    std::span<const Ref<ARedadDefinition<>>> TowersData() const;
    bool ContainsRedad(const ARedadDefinition<>& redad) const;

private:
    std::shared_ptr<const Towers> _allTowersData;
    int _startIndex = 0;
    int _length = 0;
};

/// A row for one tower while it is being put in place. The roster's list makes none of these.
class EquippingLoadoutRowData final : public ALoadoutRowData {
public:
    Weak<RedadController> Redad;
};

/// One tower kind, as a list's data.
class RedadLoadoutData final : public Object {
public:
    Ref<ARedadDefinition<>> RedadDefinition;
};

/// Shows the rows of one kind, and ignores all others (ALoadoutScrollerRowDisplay<TData> shows TData rows;
/// ALoadoutScrollerRowDisplay<> is any row view).
template <class TData = void>
class ALoadoutScrollerRowDisplay;

template <>
class ALoadoutScrollerRowDisplay<void> : public ListCell {
    REFLECTED(ALoadoutScrollerRowDisplay);

public:
    virtual void SetData(ALoadoutRowData& row) = 0;
    /// Before it is used again.
    virtual void Clear() {}

private:
    void OnDestroy() override {
        Clear();
        ListCell::OnDestroy();
    }
};

/// Shows the rows of one kind: it keeps the last one it was given.
template <class TData>
class ALoadoutScrollerRowDisplay : public ALoadoutScrollerRowDisplay<> {
    REFLECTED_TEMPLATE(ALoadoutScrollerRowDisplay, ALoadoutScrollerRowDisplay<>) {}

public:
    /// Null until it has been given a row.
    TData* Data() const { return _data.Get(); }
    void SetData(ALoadoutRowData& row) final {
        if (auto* typed = Cast<TData>(&row)) SetData(*typed);
    }
    virtual void SetData(TData& row) { _data = &row; }

private:
    Ref<TData> _data;
};

/// Shows a category, and how many of its towers the player has.
class HeaderLoadoutScrollRowDisplay final : public ALoadoutScrollerRowDisplay<HeaderLoadoutRowData> {
    REFLECTED(HeaderLoadoutScrollRowDisplay);

public:
    using ALoadoutScrollerRowDisplay::SetData;
    void SetData(HeaderLoadoutRowData& row) override;

private:
    VisualSwitcherBundle _Visual;
    Weak<Text> _UnlockedCountText;
};

/// Shows a row of cards; those beyond its towers are empty.
class RedadLoadoutScrollRowDisplay final : public ALoadoutScrollerRowDisplay<RedadLoadoutRowData> {
    REFLECTED(RedadLoadoutScrollRowDisplay);

public:
    size_t MaxItemCount() const { return _Displays.size(); }
    using ALoadoutScrollerRowDisplay::SetData;
    void SetData(RedadLoadoutRowData& row) override;

private:
    std::vector<Weak<LoadoutRedadDisplay>> _Displays;
};

}  // namespace Entities
