#include "Entities/Loadout/Views/LoadoutRows.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Loadout/Views/LoadoutRedadDisplay.h"

namespace Entities {

REFLECT(ALoadoutScrollerRowDisplay, ListCell) {}

REFLECT(HeaderLoadoutScrollRowDisplay, ALoadoutScrollerRowDisplay) {
    FIELD(_Visual);
    FIELD(_UnlockedCountText).Required();
}

REFLECT(RedadLoadoutScrollRowDisplay, ALoadoutScrollerRowDisplay) {
    FIELD(_Displays);
}

bool RedadLoadoutRowData::ContainsRedad(const ARedadDefinition& redad) const {
    return std::ranges::any_of(TowersData, [&](const Ref<ARedadDefinition>& tower) { return tower == &redad; });
}

void HeaderLoadoutScrollRowDisplay::SetData(ALoadoutRowData& row) {
    const auto* header = Cast<HeaderLoadoutRowData>(&row);
    if (!header) return;
    _Visual.ApplyPresets(header->Visual);
    _UnlockedCountText->SetText(fmt::format("{}/{}", header->UnlockedCount, header->TotalCount));
}

void RedadLoadoutScrollRowDisplay::SetData(ALoadoutRowData& row) {
    const auto* towers = Cast<RedadLoadoutRowData>(&row);
    if (!towers) return;
    for (size_t i = 0; i < _Displays.size(); ++i) {
        _Displays[i]->SetRedad(i < towers->TowersData.size() ? towers->TowersData[i] : nullptr);
    }
}

}  // namespace Entities
