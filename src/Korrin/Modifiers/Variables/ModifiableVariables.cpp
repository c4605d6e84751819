/*
 * Stores what modifiers write into float, int and bool stats and folds it into one cached value
 * per stat. A modifier is first turned into a record of the stat's own kind; the record goes into
 * a vector, and Refresh passes that vector to the stat's GetValue, caches the result and raises
 * ValueChanged. Setting, removing and clearing all end in Refresh, while CopyValues leaves that
 * call to its caller. GetValueWith runs the same GetValue over a temporary list, so a preview
 * changes neither the records nor the cache.
 */
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"

#include "Engine/Format/Format.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Korrin::inline Modifiers::inline Variables {

REFLECT_STRUCT(FloatModifiableVariable) {
    type.Shorthand("BaseValue");
    FIELD(_BaseValue).Json("BaseValue");
}

REFLECT_STRUCT(IntModifiableVariable) {
    type.Shorthand("BaseValue");
    FIELD(_BaseValue).Json("BaseValue");
}

REFLECT_STRUCT(BoolModifiableVariable) {
    type.Shorthand("BaseValue");
    FIELD(_BaseValue).Json("BaseValue");
    FIELD(_Evaluation);
}

namespace {

// Gives a record set without a provider the shared Undefined one. Records made from a modifier
// object bypass this and keep whatever its Provider returns.
Weak<IModifierProvider> OrUndefined(Weak<IModifierProvider> provider) {
    return provider.Identity() != ObjectId{} ? provider : IModifierProvider::Undefined();
}

template <class T>
ModifierRecord<T> MakeRecord(std::string id, T value, Weak<IModifierProvider> provider) {
    return {std::move(id), value, OrUndefined(std::move(provider))};
}

template <class T>
std::optional<ModifierRecord<T>> RecordOf(const IModifier<>& modifier) {
    const auto* typed = Cast<IModifier<T>>(&modifier);
    if (!typed) return std::nullopt;
    return ModifierRecord<T>(typed->ID(), typed->Value(), typed->Provider());
}

// The defaults are neutral, zero for the sums and one for the product, so a kind of term that no
// record supplies changes nothing.
struct FloatTerms {
    float Flat = 0;
    float Fraction = 0;
    float Multiplier = 1;
};

/// The starting terms matter, because float sums depend on their order.
FloatTerms Accumulate(FloatTerms terms, std::span<const FloatModifierRecord> records) {
    for (const FloatModifierRecord& record : records) {
        switch (record.ModifierType()) {
            case ValueScalingType::Flat: terms.Flat += record.Value(); break;
            // Percentages and fractions share one sum: a percentage of 20 and a fraction of 0.3
            // add up to 0.5, and do not compound.
            case ValueScalingType::AdditivePercentage: terms.Fraction += record.Value() / 100; break;
            case ValueScalingType::AdditiveFraction: terms.Fraction += record.Value(); break;
            case ValueScalingType::Multiplier: terms.Multiplier *= record.Value(); break;
            default: throw std::out_of_range("Unknown ValueScalingType");
        }
    }
    return terms;
}

}  // namespace

void AModifiableVariable<>::RemoveModifier(std::string_view id) {
    // Ids can repeat after CopyValues, so this removes every record with the id, not just one.
    RemoveModifiers([&](const IModifierRecord& record) { return record.ID() == id; });
}

void AModifiableVariable<>::RemoveModifiersFrom(Weak<IModifierProvider> provider) {
    RemoveModifiers([&](const IModifierRecord& record) { return record.Provider() == provider; });
}

template <class T>
void AModifiableVariable<T>::SetBaseValue(T value) {
    _BaseValue = value;
    Refresh();
}

// Runs on the first read, since GetValue is pure virtual in the record-keeping base and cannot be
// called while that base is being constructed. The read is const but still fills the cache and
// raises ValueChanged.
template <class T>
T AModifiableVariable<T>::Initialize() const {
    auto& self = const_cast<AModifiableVariable&>(*this);
    // Set before the refresh: a ValueChanged listener that reads CurrentValue would otherwise land
    // here again without end.
    self._initialized = true;
    self.Refresh();
    return _currentValue;
}

// Other source files link against these instantiations, so a new value type needs its own line,
// below the member definitions.
template class AModifiableVariable<float>;
template class AModifiableVariable<int>;
template class AModifiableVariable<bool>;

template <class T, class Record>
T AModifiableVariable<T, Record>::GetValueWith(const ModifierList& modifiers) const {
    // Null entries and modifiers of another kind are skipped. The extra records go ahead of the
    // stored ones and replace none: with base 10, a stored flat 5 and an extra flat 3 under the
    // same id, the result is 18.
    std::vector<Record> records;
    for (const Ref<IModifier<>>& modifier : modifiers) {
        if (auto record = modifier ? TryCreateModifierRecord(*modifier) : std::nullopt) records.push_back(*record);
    }
    records.insert(records.end(), _modifiers.begin(), _modifiers.end());
    return GetValue(records);
}

template <class T, class Record>
void AModifiableVariable<T, Record>::SetModifier(Record record) {
    // Searches from the back and overwrites in place, so the record keeps its position and float
    // sums keep their order. With ids a, b, a, setting a changes the third record.
    const auto same = std::ranges::find(_modifiers.rbegin(), _modifiers.rend(), record.ID(), &Record::ID);
    if (same == _modifiers.rend()) {
        _modifiers.push_back(std::move(record));
    } else {
        *same = std::move(record);
    }
    Refresh();
}

template <class T, class Record>
void AModifiableVariable<T, Record>::SetModifier(const IModifier<>& modifier) {
    if (std::optional<Record> record = TryCreateModifierRecord(modifier)) SetModifier(std::move(*record));
}

// Returns the first match, as a pointer into the vector: adding or removing records can leave it
// dangling, so don't hold on to it.
template <class T, class Record>
const Record* AModifiableVariable<T, Record>::TryGetModifierRecord(std::string_view id) const {
    const auto found = std::ranges::find(_modifiers, id, &Record::ID);
    return found == _modifiers.end() ? nullptr : &*found;
}

template <class T, class Record>
void AModifiableVariable<T, Record>::RemoveModifiers(const RecordFilter& filter) {
    // An empty filter removes nothing; calling it would throw. When no record matches, there is no
    // refresh and no signal.
    if (filter && std::erase_if(_modifiers, std::cref(filter)) > 0) Refresh();
}

template <class T, class Record>
void AModifiableVariable<T, Record>::Clear() {
    _modifiers.clear();
    Refresh();
}

template <class T, class Record>
void AModifiableVariable<T, Record>::Refresh() {
    // Cached before the dispatch, so that listeners already read the new value.
    this->_currentValue = GetValue(_modifiers);
    this->ValueChanged.Dispatch();
}

template <class T, class Record>
void AModifiableVariable<T, Record>::CopyValues(const AModifiableVariable& other) {
    this->_BaseValue = other._BaseValue;
    // Copied first because other may be this same stat, and a vector cannot insert a range of its
    // own elements.
    const std::vector<Record> records = other._modifiers;
    _modifiers.insert(_modifiers.end(), records.begin(), records.end());
}

template class AModifiableVariable<float, FloatModifierRecord>;
template class AModifiableVariable<int, ModifierRecord<int>>;
template class AModifiableVariable<bool, ModifierRecord<bool>>;

void FloatModifiableVariable::SetModifier(std::string id, float value, ValueScalingType type,
                                          Weak<IModifierProvider> provider) {
    SetModifier(FloatModifierRecord(std::move(id), value, type, OrUndefined(std::move(provider))));
}

std::string FloatModifiableVariable::ValueToString() const {
    return Format("{0:0.0##}", CurrentValue());
}

float FloatModifiableVariable::GetMultiplier() const {
    return Accumulate({}, Records()).Multiplier;
}

float FloatModifiableVariable::GetAddedFractionMultiplier() const {
    return Accumulate({}, Records()).Fraction;
}

float FloatModifiableVariable::GetFlatValue() const {
    return Accumulate({.Flat = _BaseValue}, Records()).Flat;
}

// Starting the fractions at 1 supplies the leading 1. Base 10 with flat 5, percentage 20, fraction
// 0.3 and multiplier 2 gives 2 x (1.5 x 15) = 45. The base is added after the flat terms here but
// before them in GetFlatValue, so the two may differ in the last bits.
float FloatModifiableVariable::GetValue(std::span<const FloatModifierRecord> records) const {
    const FloatTerms terms = Accumulate({.Fraction = 1}, records);
    return terms.Multiplier * (terms.Fraction * (terms.Flat + _BaseValue));
}

std::optional<FloatModifierRecord> FloatModifiableVariable::TryCreateModifierRecord(const IModifier<>& modifier) const {
    const auto* typed = Cast<IFloatModifier>(&modifier);
    if (!typed) return std::nullopt;
    return FloatModifierRecord(typed->ID(), typed->Value(), typed->GetType(), typed->Provider());
}

void IntModifiableVariable::SetModifier(std::string id, int value, Weak<IModifierProvider> provider) {
    SetModifier(MakeRecord(std::move(id), value, provider));
}

int IntModifiableVariable::GetValue(std::span<const ModifierRecord<int>> records) const {
    // Summed in 64 bits and limited once at the end, so the order of records does not matter:
    // 2000000000 + 2000000000 - 2000000000 stays 2000000000, where limiting each step would give
    // 147483647.
    int64_t sum = _BaseValue;
    for (const ModifierRecord<int>& record : records) sum += record.Value();
    return Math::SaturateToInt(sum);
}

std::optional<ModifierRecord<int>> IntModifiableVariable::TryCreateModifierRecord(const IModifier<>& modifier) const {
    return RecordOf<int>(modifier);
}

void BoolModifiableVariable::SetModifier(std::string id, bool value, Weak<IModifierProvider> provider) {
    SetModifier(MakeRecord(std::move(id), value, provider));
}

bool BoolModifiableVariable::GetValue(std::span<const ModifierRecord<bool>> records) const {
    // Without records, all_of is true and any_of is false, so both cases then yield the base
    // value.
    switch (_Evaluation) {
        case BoolEvaluationType::All: return _BaseValue && std::ranges::all_of(records, &ModifierRecord<bool>::Value);
        case BoolEvaluationType::Any: return _BaseValue || std::ranges::any_of(records, &ModifierRecord<bool>::Value);
    }
    return _BaseValue;
}

std::optional<ModifierRecord<bool>> BoolModifiableVariable::TryCreateModifierRecord(const IModifier<>& modifier) const {
    return RecordOf<bool>(modifier);
}

}  // namespace Korrin::inline Modifiers::inline Variables
