#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Time/DateTime.h"
#include "Korrin/Data/Variables/ASimpleVariable.h"
#include "Korrin/Saving/DataContainers/IPersistentDataContainer.h"

namespace Korrin {

/// How values are kept in the preferences. It knows the types of the variables below.
namespace PlayerPrefsFormat {
/// Between the items of a list.
inline constexpr char SEPARATOR = ';';
/// Between the pairs of a dictionary, and between a pair's key and value.
inline constexpr char KEY_SEPARATOR = ',';
inline constexpr char VALUE_SEPARATOR = '=';

std::string KeyOf(std::string_view uniqueSaveID);
/// A list or dictionary as it is stored.
template <class T>
std::string ConvertToString(const T& collection);
/// Nothing for text that does not read; an empty text gives an empty collection.
template <class T>
std::optional<T> ConvertToList(std::string_view text);
/// One item of a list: an int, a float or a text.
template <class T>
std::string ConvertItemToString(const T& item);
template <class T>
std::optional<T> ConvertItemFromString(std::string_view text);
/// Nothing when the key is missing, or holds a text that cannot be read; the latter is logged.
template <class T>
std::optional<T> Read(const std::string& key);
/// Also writes the preferences to the disk.
template <class T>
void Write(const std::string& key, const T& value);
}  // namespace PlayerPrefsFormat

/// A variable that is kept in the device's preferences, and read on first use. After changing a collection, by
/// SetValue or through EditValue, call SaveValue.
template <class T>
class APlayerPrefsVariable : public ASimpleVariable<T>, public virtual IPersistentVariable<T> {
    REFLECTED_TEMPLATE(APlayerPrefsVariable, ASimpleVariable<T>) {
        FIELD(_UniqueSaveID).Required();
        FIELD(_LoadMode);
    }

    /// The key in the preferences.
    std::string SaveID() const override { return PlayerPrefsFormat::KeyOf(_UniqueSaveID); }
    bool IsValueValid() const { return _isValueValid; }

    const T& GetValue() override {
        if (!std::exchange(_isValueValid, true)) this->_value = LoadValue();
        return this->_value;
    }
    /// What is stored, or else the initial value.
    virtual T LoadValue() const { return PlayerPrefsFormat::Read<T>(SaveID()).value_or(this->InitialValue()); }
    /// Writes the value, and the preferences to the disk.
    virtual void SaveValue() { PlayerPrefsFormat::Write(SaveID(), GetValue()); }

    /// Also when the asset is disabled: the next read goes to the preferences again, rather than taking the initial
    /// value that the reset left for the stored one.
    void Clear() override {
        ASimpleVariable<T>::Clear();
        _isValueValid = false;
    }

    /// Reads at once when the variable loads on enable; the value that was read is kept, not reset.
    void PlayModeStarted() override {
        if (_LoadMode == PersistentVariableLoadMode::OnEnable) GetValue();
    }

private:
    std::string _UniqueSaveID;
    PersistentVariableLoadMode _LoadMode = PersistentVariableLoadMode::OnDemand;

    bool _isValueValid = false;
};

/// A preference that saves every change by itself.
template <class T>
class APlayerPrefsStructVariable : public APlayerPrefsVariable<T> {
    REFLECTED_TEMPLATE(APlayerPrefsStructVariable, APlayerPrefsVariable<T>) { FIELD(_AutoSave); }

protected:
    using APlayerPrefsVariable<T>::DispatchChangeEvent;
    void DispatchChangeEvent(const T& oldValue) override {
        if (_AutoSave) this->SaveValue();
        APlayerPrefsVariable<T>::DispatchChangeEvent(oldValue);
    }

private:
    bool _AutoSave = true;
};

/// Stored as its items joined with ";", which no item may contain.
template <class T>
class APlayerPrefsListVariable : public APlayerPrefsVariable<std::vector<T>> {
public:
    static constexpr char SEPARATOR = PlayerPrefsFormat::SEPARATOR;

    static std::string ConvertToString(const std::vector<T>& list) { return PlayerPrefsFormat::ConvertToString(list); }
    /// Appends the items of the text to the list; an empty text, or one that does not read, leaves it as it is.
    static void ConvertToList(std::string_view text, std::vector<T>& destList) {
        if (const auto items = PlayerPrefsFormat::ConvertToList<std::vector<T>>(text))
            destList.insert(destList.end(), items->begin(), items->end());
    }
    static std::string ConvertToString(const T& item) { return PlayerPrefsFormat::ConvertItemToString(item); }
    /// Nothing for a text that does not read as an item.
    static std::optional<T> ConvertFromString(std::string_view text) {
        return PlayerPrefsFormat::ConvertItemFromString<T>(text);
    }
};

/// A flag in the preferences, stored as 1 or 0.
class PlayerPrefsBoolVariable : public APlayerPrefsStructVariable<bool> {
    REFLECTED(PlayerPrefsBoolVariable);
};

/// An int in the preferences.
class PlayerPrefsIntVariable : public APlayerPrefsStructVariable<int> {
    REFLECTED(PlayerPrefsIntVariable);
};

/// A float in the preferences.
class PlayerPrefsFloatVariable : public APlayerPrefsStructVariable<float> {
    REFLECTED(PlayerPrefsFloatVariable);
};

/// A text in the preferences.
class PlayerPrefsStringVariable : public APlayerPrefsStructVariable<std::string> {
    REFLECTED(PlayerPrefsStringVariable);
};

/// A moment in the preferences, to the second.
class PlayerPrefsDateTimeVariable : public APlayerPrefsStructVariable<DateTime> {
    REFLECTED(PlayerPrefsDateTimeVariable);
};

/// A list of ints in the preferences.
class PlayerPrefsIntListVariable : public APlayerPrefsListVariable<int> {
    REFLECTED(PlayerPrefsIntListVariable);
};

/// A list of floats in the preferences.
class PlayerPrefsFloatListVariable : public APlayerPrefsListVariable<float> {
    REFLECTED(PlayerPrefsFloatListVariable);
};

/// A list of texts in the preferences, stored as the texts joined with ";", which no text may contain.
class PlayerPrefsStringListVariable : public APlayerPrefsVariable<std::vector<std::string>> {
    REFLECTED(PlayerPrefsStringListVariable);

public:
    static constexpr char SEPARATOR = PlayerPrefsFormat::SEPARATOR;
};

/// Counts by name, stored as "a=1,b=2"; no name may contain "," or "=".
class PlayerPrefsDictionaryIntByStringVariable : public APlayerPrefsVariable<OrderedMap<std::string, int>> {
    REFLECTED(PlayerPrefsDictionaryIntByStringVariable);

public:
    static constexpr char KEY_SEPARATOR = PlayerPrefsFormat::KEY_SEPARATOR;
    static constexpr char VALUE_SEPARATOR = PlayerPrefsFormat::VALUE_SEPARATOR;
};

}  // namespace Korrin
