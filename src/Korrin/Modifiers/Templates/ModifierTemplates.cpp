/*
 * Makes modifiers from authored templates and writes their values as text. GetModifier has
 * CreateModifier build an instance of the class in _Modifier and give it its id, constraint,
 * provider and value, then lets InitializeModifier add what the kind of template needs. A
 * levelable template works its value out from _LevelData, which must be in ascending order of
 * level, while a simple one holds a single _Value. Validate reports content that these steps could
 * not use.
 */
#include "Korrin/Modifiers/Templates/ModifierTemplates.h"

#include "Engine/Math/Math.h"
#include "Korrin/Modifiers/AModifierApplyConstraint.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Korrin::inline Modifiers::inline Templates {

REFLECT(AModifierTemplate<>, Object) {
    FIELD(_Modifier).Json("Modifier").Required();
    FIELD(_Constraint).Json("constraint");
    FIELD(_Visual);
    FIELD(_DefaultFormatter).Alias("_Formatter");
}

// The short names are carried but never written: "$type" is always the class name.
REFLECT(FloatLevelableModifierTemplate<>, ALevelableModifierTemplate<float>) {
    type.FormerName("FloatLvlModTmpl");
    FIELD(_Type).Json("Type").Alias("modType");
}

REFLECT(IntLevelableModifierTemplate<>, ALevelableModifierTemplate<int>) {
    type.FormerName("IntLvlModTmpl");
}

REFLECT(FloatSimpleModifierTemplate<>, ASimpleModifierTemplate<float>) {
    FIELD(_Type);
}

REFLECT(IntSimpleModifierTemplate<>, ASimpleModifierTemplate<int>) {}

namespace {

/// The modifiers' providers make thousands of modifiers when a skill is taken: the remembered cast, not the library's
/// walk of the class tree for each.
IFloatModifier& AsFloatModifier(IModifier<>& modifier) {
    IFloatModifier* const floating = Cast<IFloatModifier>(static_cast<Object*>(&modifier));
    // CheckModifier asks only for IModifier<float>. SetType needs this narrower interface, and a
    // class without it ends here with an exception instead of a null dereference.
    if (!floating) throw std::bad_cast();
    return *floating;
}

}  // namespace

std::string AModifierTemplate<>::ID() const {
    return _Constraint ? ToString() + "_" + _Constraint->UniqueID() : ToString();
}

std::string AModifierTemplate<>::ToString() const {
    // Falls back on the template's own type name, so ID and error messages have something to show
    // even when no modifier is named. ModifierType throws in that case.
    return _Modifier ? _Modifier->Name() : TypeName();
}

const Type& AModifierTemplate<>::ModifierType() const {
    if (!_Modifier) throw Exception("The {} names no modifier", TypeName());
    return *_Modifier;
}

bool AModifierTemplate<>::HasApplicableConstraint() const {
    // CanConstraint needs an instance to look at, so one is made and thrown away. That happens
    // only when there is a constraint, and it needs _Modifier to be set and its class to be one
    // that can be created.
    return !_Constraint || _Constraint->CanConstraint(*Cast<IModifier<>>(ModifierType().Create()));
}

template <class T>
Ref<IModifier<>> AModifierTemplate<T>::CreateModifier(std::string id, T value, Ref<AModifierApplyConstraint> constraint,
                                                      Weak<IModifierProvider> provider) const {
    // Relies on what CheckModifier tests: the class can be created and is a modifier of T values.
    const auto modifier = Cast<IModifier<T>>(ModifierType().Create());
    modifier->Initialize(std::move(id), constraint ? constraint : Constraint(), provider);
    modifier->SetValue(value);
    return modifier;
}

template <class T>
std::string AModifierTemplate<T>::FormatValue(T value, Formatter formatter) const {
    // The caller's formatter comes first, then the template's default. With neither, the plain
    // number is written, so 1.5 becomes "1.5".
    if (!formatter) formatter = TryGetDefaultFormatter();
    return formatter ? formatter->FormatValue(value) : fmt::to_string(value);
}

template <class T>
void AModifierTemplate<T>::CheckModifier(ContentCheck& check) const {
    // The value type is passed on as runtime data, so one untemplated function does the checking
    // for both float and int.
    CheckModifierOf(check, TypeOf<IModifier<T>>(), ShortTypeName<T>());
}

void AModifierTemplate<>::CheckModifierOf(ContentCheck& check, const Type& valueModifier,
                                          std::string_view valueName) const {
    // Nothing to compare without a modifier, and the constraint test below would throw from
    // ModifierType. The field itself is marked Required.
    if (!_Modifier) return;
    // Must come before the constraint test, which creates an instance of the class. The return
    // keeps a class that failed here from getting that far.
    if (!_Modifier->CanCreate() || !_Modifier->IsA(valueModifier)) {
        return check.Report(fmt::format("{} is no modifier of {} values", _Modifier->Name(), valueName));
    }
    if (!HasApplicableConstraint()) check.Report(fmt::format("the constraint does not suit {}", _Modifier->Name()));
}

// The member templates are defined in this source file, so other files can link only to the value
// types instantiated here. A new value type needs its own line, as do the levelable and simple
// templates below.
template class AModifierTemplate<float>;
template class AModifierTemplate<int>;

// Copies only what every kind of template has. Values, levels and localizers are left to the
// caller.
void AModifierTemplate<>::CopyDescriptionTo(AModifierTemplate& other) const {
    other._Modifier = _Modifier;
    other._Constraint = _Constraint;
    other._Visual = _Visual;
    other._DefaultFormatter = _DefaultFormatter;
}

// Levelable templates

template <class T>
Ref<IModifier<>> ALevelableModifierTemplate<T>::GetModifier(std::string id, int level,
                                                            Ref<AModifierApplyConstraint> constraint,
                                                            Weak<IModifierProvider> provider) const {
    const Ref<IModifier<>> modifier =
        this->CreateModifier(std::move(id), GetLevelValue(level), std::move(constraint), provider);
    // Runs after the value is set, so the hook receives a modifier that is otherwise complete.
    InitializeModifier(*modifier, level);
    return modifier;
}

// Each entry's increment counts once for every level from its own up to the one before the next
// entry. With entries of 5 at level 1 and 3 at level 4, level 5 gives 3 * 5 + 2 * 3 = 21.
template <class T>
T ALevelableModifierTemplate<T>::GetLevelValue(int level) const {
    if (_LevelData.empty()) throw Exception("The template of {} has no level data", this->ToString());
    T value{};
    // The last level already summed. It starts at 0, so a first entry at level 3 also pays for
    // levels 1 and 2, while a first entry at level -2 starts it at -3 so that levels -2 to 0 count
    // too. The 64-bit type keeps the subtraction from overflowing at the lowest int.
    int64_t counted = std::min<int64_t>(0, _LevelData.front().Level() - int64_t{1});
    for (size_t i = 0; i < _LevelData.size(); ++i) {
        // An entry stops just short of the next one or at the level asked for, whichever is lower.
        // The final entry has no successor and goes on for as many levels as are asked for.
        const int64_t last =
            i + 1 < _LevelData.size() ? std::min<int64_t>(level, _LevelData[i + 1].Level() - int64_t{1}) : level;
        if (last <= counted) break;
        // The distance between two int levels can be greater than an int holds, so it is clamped
        // and not cut off.
        value = AggregateValue(value, _LevelData[i].Increment(), Math::SaturateToInt(last - counted));
        counted = last;
    }
    return value;
}

template <class T>
T ALevelableModifierTemplate<T>::GetLevelIncrementValue(int level) const {
    // Finds the first entry above the level, so the one before it is in force. With entries at 1
    // and 4, level 5 takes the entry at 4, and level 0 has none before it and gives zero. An empty
    // list also gives zero, where GetLevelValue throws.
    const auto after = std::ranges::upper_bound(_LevelData, level, {}, &LevelData::Level);
    return after == _LevelData.begin() ? T{} : std::prev(after)->Increment();
}

template <class T>
std::string ALevelableModifierTemplate<T>::GetFormatedValue(int level, Formatter formatter) const {
    return this->FormatValue(GetLevelValue(level), formatter);
}

template <class T>
std::string ALevelableModifierTemplate<T>::GetFormatedIncrementValue(int level, Formatter formatter) const {
    return this->FormatValue(GetLevelIncrementValue(level), formatter);
}

template <class T>
void ALevelableModifierTemplate<T>::PopulateParams(LocalizedString& text, int level) const {
    for (const LevelableModifierLocalizerRecord& record : _Localizers) record.PopulateParams(text, level, *this);
}

template <class T>
void ALevelableModifierTemplate<T>::SortLevels() {
    // Has to run before either level lookup, since both take ascending order for granted and do
    // not check it.
    std::ranges::stable_sort(_LevelData, {}, &LevelData::Level);
}

template <class T>
void ALevelableModifierTemplate<T>::Validate(ContentCheck& check) const {
    this->CheckModifier(check);
    // Reports the empty list on which GetLevelValue would throw.
    if (_LevelData.empty()) check.Report("a levelable template needs LevelData");
}

template class ALevelableModifierTemplate<float>;
template class ALevelableModifierTemplate<int>;

// The level is not used: the type is the same at every level.
void FloatLevelableModifierTemplate<>::InitializeModifier(IModifier<>& modifier, int) const {
    AsFloatModifier(modifier).SetType(_Type);
}

float FloatLevelableModifierTemplate<>::AggregateValue(float current, float increment, int levelDiff) const {
    // One multiplication covers the whole stretch of levels, so rounding does not build up level
    // by level. Four levels of 0.5 add 2.
    return current + static_cast<float>(levelDiff) * increment;
}

int IntLevelableModifierTemplate<>::AggregateValue(int current, int increment, int levelDiff) const {
    // Overflow wraps round instead of being undefined as in plain signed arithmetic: 2147483647
    // plus 1 gives -2147483648.
    return Math::WrappingAdd(current, Math::WrappingMultiply(increment, levelDiff));
}

// Simple templates

template <class T>
Ref<IModifier<>> ASimpleModifierTemplate<T>::GetModifier(std::string id, Ref<AModifierApplyConstraint> constraint,
                                                         Weak<IModifierProvider> provider) const {
    const Ref<IModifier<>> modifier = this->CreateModifier(std::move(id), _Value, std::move(constraint), provider);
    InitializeModifier(*modifier);
    return modifier;
}

template <class T>
std::string ASimpleModifierTemplate<T>::GetFormatedValue(Formatter formatter) const {
    return this->FormatValue(_Value, formatter);
}

template <class T>
void ASimpleModifierTemplate<T>::PopulateParams(LocalizedString& text) const {
    for (const SimpleModifierLocalizerRecord& record : _Localizers) record.PopulateParams(text, *this);
}

template <class T>
Ref<ILevelableModifierTemplate> ASimpleModifierTemplate<T>::GetLevelableTemplate() const {
    using Levelable =
        std::conditional_t<std::is_integral_v<T>, IntLevelableModifierTemplate<>, FloatLevelableModifierTemplate<>>;
    // The new template starts without level data, and _Value is not turned into an entry. Until
    // levels are added, GetLevelValue and GetModifier on it throw.
    const auto levelable = New<Levelable>();
    this->CopyDescriptionTo(*levelable);
    for (const SimpleModifierLocalizerRecord& record : _Localizers)
        levelable->_Localizers.push_back(record.ToLevelable());
    return levelable;
}

template <class T>
void ASimpleModifierTemplate<T>::Validate(ContentCheck& check) const {
    this->CheckModifier(check);
}

template class ASimpleModifierTemplate<float>;
template class ASimpleModifierTemplate<int>;

// GetModifier calls this once the value is in place, so the type is the last thing that a float
// modifier is given.
void FloatSimpleModifierTemplate<>::InitializeModifier(IModifier<>& modifier) const {
    AsFloatModifier(modifier).SetType(_Type);
}

}  // namespace Korrin::inline Modifiers::inline Templates
