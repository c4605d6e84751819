/*
 * Fills the rows of the tower roster, which are either a category's heading or a line of tower
 * cards. A row arrives as its base type; the template base casts it and calls the typed SetData()
 * here only when the kind matches. Card rows view slices of one vector that they share.
 */
#include "Entities/Loadout/Views/LoadoutRows.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Loadout/Views/LoadoutRedadDisplay.h"

namespace Entities {

REFLECT(ALoadoutScrollerRowDisplay<>, ListCell) {}

REFLECT(HeaderLoadoutScrollRowDisplay, ALoadoutScrollerRowDisplay<HeaderLoadoutRowData>) {
    FIELD(_Visual);
    FIELD(_UnlockedCountText).Required();
}

REFLECT(RedadLoadoutScrollRowDisplay, ALoadoutScrollerRowDisplay<RedadLoadoutRowData>) {
    FIELD(_Displays);
}

std::span<const Ref<ARedadDefinition<>>> RedadLoadoutRowData::TowersData() const {
    if (!_allTowersData) return {};
    // Start 4 and length 4 give indexes 4 to 7. Both must lie within the vector, as subspan does
    // not check them.
    return std::span(*_allTowersData).subspan(static_cast<size_t>(_startIndex), static_cast<size_t>(_length));
}

bool RedadLoadoutRowData::ContainsRedad(const ARedadDefinition<>& redad) const {
    return std::ranges::any_of(TowersData(), [&](const Ref<ARedadDefinition<>>& tower) { return tower == &redad; });
}

void HeaderLoadoutScrollRowDisplay::SetData(HeaderLoadoutRowData& header) {
    ALoadoutScrollerRowDisplay<HeaderLoadoutRowData>::SetData(header);
    _Visual.ApplyPresets(header.Visual);
    _UnlockedCountText->SetText(fmt::format("{0}/{1}", header.UnlockedCount, header.TotalCount));
}

void RedadLoadoutScrollRowDisplay::SetData(RedadLoadoutRowData& row) {
    ALoadoutScrollerRowDisplay<RedadLoadoutRowData>::SetData(row);
    const std::span<const Ref<ARedadDefinition<>>> towers = row.TowersData();
    // Cards beyond the slice are given null, so a reused row doesn't keep towers from its last
    // data.
    for (size_t i = 0; i < _Displays.size(); ++i) {
        if (_Displays[i]) _Displays[i]->SetRedad(i < towers.size() ? towers[i] : nullptr);
    }
}

}  // namespace Entities
