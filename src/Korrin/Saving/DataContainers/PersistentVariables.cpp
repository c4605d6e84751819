#include "Korrin/Saving/DataContainers/PersistentVariables.h"

#include "Korrin/Saving/SavedDateText.h"

namespace Korrin {

REFLECT(PersistentBoolVariable, APersistentStructVariable) {}
REFLECT(PersistentIntVariable, APersistentStructVariable) {}
REFLECT(PersistentLongVariable, APersistentStructVariable) {}
REFLECT(PersistentFloatVariable, APersistentStructVariable) {}
REFLECT(PersistentDoubleVariable, APersistentStructVariable) {}
REFLECT(PersistentStringVariable, APersistentStructVariable) {}
REFLECT(PersistentDateTimeVariable, APersistentStructVariable) {}

std::string PersistentDateTimeVariable::WriteValue(JsonSerializer&) {
    return SavedDateText::Write(_value);
}

void PersistentDateTimeVariable::ReadValue(std::string_view text, JsonSerializer&) {
    const std::optional<DateTime> time = SavedDateText::Parse(text);
    if (!time) throw Exception("The text is not a date");
    _value = *time;
}

}  // namespace Korrin
