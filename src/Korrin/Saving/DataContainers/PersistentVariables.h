#pragma once

#include <cstdint>
#include <string>

#include "Engine/Math/Math.h"
#include "Engine/Time/DateTime.h"
#include "Korrin/Saving/DataContainers/ABasePersistentVariable.h"

namespace Korrin {

/// A saved whole number that can count; it stops at the ends of its type.
template <class T>
class APersistentCounterVariable : public APersistentStructVariable<T> {
public:
    APersistentCounterVariable& operator+=(T amount) {
        this->SetValue(Math::SaturatingAdd(this->GetValue(), amount));
        return *this;
    }
    APersistentCounterVariable& operator++() { return *this += 1; }
    APersistentCounterVariable& operator--() { return *this += -1; }
};

/// A saved flag.
class PersistentBoolVariable : public APersistentStructVariable<bool> {
    REFLECTED(PersistentBoolVariable);
};

/// A saved int.
class PersistentIntVariable : public APersistentCounterVariable<int> {
    REFLECTED(PersistentIntVariable);

public:
    operator int() { return GetValue(); }
    operator float() { return static_cast<float>(GetValue()); }
};

/// A saved 64-bit number.
class PersistentLongVariable : public APersistentCounterVariable<int64_t> {
    REFLECTED(PersistentLongVariable);

public:
    operator int64_t() { return GetValue(); }
};

/// A saved float.
class PersistentFloatVariable : public APersistentStructVariable<float> {
    REFLECTED(PersistentFloatVariable);

public:
    operator float() { return GetValue(); }
};

/// A saved double.
class PersistentDoubleVariable : public APersistentStructVariable<double> {
    REFLECTED(PersistentDoubleVariable);

public:
    operator double() { return GetValue(); }
};

/// A saved text.
class PersistentStringVariable : public APersistentStructVariable<std::string> {
    REFLECTED(PersistentStringVariable);

public:
    operator const std::string&() { return GetValue(); }
};

/// A saved moment, to the second and without its kind. Its default is the Unix epoch.
class PersistentDateTimeVariable : public APersistentStructVariable<DateTime> {
    REFLECTED(PersistentDateTimeVariable);

public:
    PersistentDateTimeVariable() { _DefaultValue = DateTime::UNIX_EPOCH; }

protected:
    std::string WriteValue(JsonSerializer& serializer) override;
    void ReadValue(std::string_view text, JsonSerializer& serializer) override;
};

}  // namespace Korrin
