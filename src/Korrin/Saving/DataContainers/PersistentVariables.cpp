/*
 * Registers the saved single-value types with reflection and the asset menu, and gives the date
 * its own text form. The other types add no reading or writing of their own here.
 */
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

#include "Korrin/Saving/SavedDateText.h"

namespace Korrin {

REFLECT(PersistentBoolVariable, APersistentStructVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/Bool"));
}
REFLECT(PersistentIntVariable, APersistentStructVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/Int"));
}
REFLECT(PersistentLongVariable, APersistentStructVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/Long"));
}
REFLECT(PersistentFloatVariable, APersistentStructVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/Float"));
}
REFLECT(PersistentDoubleVariable, APersistentStructVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/Double"));
}
REFLECT(PersistentStringVariable, APersistentStructVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/String"));
}
REFLECT(PersistentDateTimeVariable, APersistentStructVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/DateTime"));
}

// Leaves the serializer unused, so its settings have no say in how a date is saved. SavedDateText
// is used both ways, here and in ReadValue.
std::string PersistentDateTimeVariable::WriteValue(JsonSerializer&) {
    return SavedDateText::Write(_value);
}

void PersistentDateTimeVariable::ReadValue(std::string_view text, JsonSerializer&) {
    const std::optional<DateTime> time = SavedDateText::Parse(text);
    // Thrown before _value is assigned, so a text that cannot be parsed leaves the earlier moment
    // in place.
    if (!time) throw Exception("The text is not a date");
    _value = *time;
}

}  // namespace Korrin
