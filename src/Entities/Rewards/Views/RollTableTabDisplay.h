#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class RollTableDefinition;
struct GeneratorRecord;
}  // namespace Korrin

namespace Entities {

/// A tab of a drop-chance window: the records of one roll table with their chances, one display each, shown again
/// each time the tab is.
class ARollTableTabDisplay : public AViewBehaviour {
    REFLECTED(ARollTableTabDisplay);

public:
    /// Throws for no table.
    void SetDefinition(Ref<RollTableDefinition> rollTableDefinition);
    const Ref<RollTableDefinition>& RollTable() const { return _rollTable; }

protected:
    /// The tab's own words for its two failures: no table, and fewer displays than records.
    ARollTableTabDisplay(const char* missingTableError, const char* tooFewDisplaysError)
        : _missingTableError(missingTableError), _tooFewDisplaysError(tooFewDisplaysError) {}

    void OnShow() override;

    /// Makes displays for `count` records where it can, and answers how many there are.
    virtual int PrepareDisplays(int count) = 0;
    virtual void HideDisplays() = 0;
    /// Shows the record in its display, or leaves that display hidden.
    virtual void ShowRecord(int index, const GeneratorRecord& record, float chance) = 0;

private:
    void RefreshDisplays();

    const char* _missingTableError;
    const char* _tooFewDisplaysError;
    Ref<RollTableDefinition> _rollTable;
};

/// A tab whose displays are TDisplays made from a template.
template <class TDisplay>
class ARollTableTabDisplayOf : public ARollTableTabDisplay {
    REFLECTED_TEMPLATE(ARollTableTabDisplayOf, ARollTableTabDisplay) { FIELD(_Displays); }

protected:
    using ARollTableTabDisplay::ARollTableTabDisplay;

    int PrepareDisplays(int count) final {
        // Without a template the list has only the displays that were laid out.
        if (_Displays.Template() || _Displays.ComponentTemplate()) _Displays.GetObjectAt(count - 1);
        return _Displays.Count();
    }
    void HideDisplays() final { _Displays.DeactivateAll(); }
    TDisplay& Display(int index) { return _Displays[index]; }

private:
    DynamicObjectList<TDisplay> _Displays;
};

}  // namespace Entities
