/*
 * Collects the program's described types and answers what each is named, what it derives from and
 * which fields it declares. Registering stores only a getter; the first call to All turns the
 * getters into a sorted list, and the first call to Find builds the name table from that list.
 * Both results are kept for good, so a type must be registered before either is first used. A
 * type's own description is likewise filled in on first need, through Own.
 */
#include "Engine/Reflection/Type.h"

#include <algorithm>
#include <unordered_map>

#include "Engine/Core/Exception.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {
namespace {

// The list is a local static, made on first call, so a registration that runs during static
// initialization finds it ready whatever the order of the source files.
std::vector<const Type& (*)()>& Registered() {
    static std::vector<const Type& (*)()> types;
    return types;
}

}  // namespace

Field& Field::Json(std::string name) {
    JsonName = std::move(name);
    return *this;
}

Field& Field::Alias(std::string name) {
    if (std::ranges::find(Aliases, name) == Aliases.end()) {
        Aliases.push_back(std::move(name));
    }
    return *this;
}

// An alias given as "_FireCooldown" matches both that and "FireCooldown". The current name lost
// its underscore in AddField, so for a member `_Speed` only "Speed" matches.
bool Field::IsNamed(std::string_view name) const {
    if (Name == name) return true;
    return std::ranges::any_of(Aliases, [name](std::string_view alias) {
        return alias == name || (alias.starts_with('_') && alias.substr(1) == name);
    });
}

// Unlike in IsNamed, an alias must match exactly here, underscore included. Without a JSON name
// the aliases count for nothing.
bool Field::IsJsonNamed(std::string_view name) const {
    if (JsonName.empty()) return false;
    return JsonName == name || std::ranges::find(Aliases, name) != Aliases.end();
}

Field& Field::Replace() {
    Replaces = true;
    return *this;
}

Field& Field::OmitDefault() {
    OmitsDefault = true;
    return *this;
}

Field& Field::ReadOnly() {
    IsReadOnly = true;
    return *this;
}

Field& Field::Required() {
    IsRequired = true;
    return *this;
}

// A field whose type supplies no ClampNumbers is not numeric, so that pointer must be set before a
// limit is given.
Field& Field::Min(double least) {
    if (!ClampNumbers) throw Exception("{} is not a number, and can have no least value", Name);
    Least = least;
    return *this;
}

Field& Field::Max(double most) {
    if (!ClampNumbers) throw Exception("{} is not a number, and can have no greatest value", Name);
    Most = most;
    return *this;
}

Field& Field::NonEmpty() {
    if (!IsEmpty) throw Exception("{} holds no list, map or text, and cannot be empty", Name);
    MustHaveContent = true;
    return *this;
}

// Needs at least one limit to say something true: with neither, the text falls through to "be at
// most 0".
std::string LimitRule(std::optional<double> least, std::optional<double> most) {
    if (least && most) return fmt::format("be from {} to {}", *least, *most);
    return least ? fmt::format("be at least {}", *least) : fmt::format("be at most {}", most.value_or(0));
}

bool IsWithinLimits(double value, std::optional<double> least, std::optional<double> most) {
    return value >= least.value_or(-std::numeric_limits<double>::infinity()) &&
           value <= most.value_or(std::numeric_limits<double>::infinity());
}

// The codec is kept by address and must outlive the details. One leading underscore is dropped, so
// `_Speed` becomes "Speed" and `Speed` stays as it is.
Field& Detail::AddField(TypeDetails& details, std::string_view memberName, const Codec& codec, std::ptrdiff_t offset) {
    Field& field = details.Fields.emplace_back();
    field.Name = memberName.substr(memberName.starts_with('_') ? 1 : 0);
    field.ValueCodec = &codec;
    field.Offset = offset;
    return field;
}

Type::Type(const Traits& traits) : _traits(traits), _name(ShortenTypeName(traits.FullName)) {}

const TypeDetails& Type::Own() const {
    // The flag is raised before Describe runs, so a description that asks for its own type's
    // details gets the part filled so far instead of recursing without end.
    if (!std::exchange(_detailsKnown, true) && _traits.Describe) _traits.Describe(_details);
    return _details;
}

bool Type::HasMark(std::string_view mark) const {
    return std::ranges::find(Own().Marks, mark) != Own().Marks.end();
}

// Compares addresses, which works because TypeOf keeps a single Type for each type. The walk up
// the described bases comes first, since it is much cheaper than throwing.
bool Type::IsA(const Type& other) const {
    for (const Type* type = this; type; type = type->Base()) {
        if (type == &other) return true;
    }
    // Described classes are related through their descriptions; only for the others must the language be asked.
    if ((IsDescribed() && other.IsDescribed()) || !_traits.ThrowPointer || !other._traits.CatchesPointer) return false;
    // Throwing and catching is slow, so each answer, yes or no, is remembered per queried type.
    for (const auto& [known, related] : _knownRelations) {
        if (known == &other) return related;
    }
    // This type's thrower throws a null pointer to itself, and the other type's catcher reports
    // whether its own pointer type catches it, as it does for an accessible, unambiguous base.
    return _knownRelations.emplace_back(&other, other._traits.CatchesPointer(_traits.ThrowPointer)).second;
}

Ref<Object> Type::Create() const {
    if (!CanCreate()) throw Exception("{} cannot be created by its type", _name);
    return _traits.Create();
}

void Type::ForEachClass(void* address, const std::function<void(const TypeDetails&, void*)>& visit) const {
    const TypeDetails& own = Own();
    // A base part may start at another address than the whole object, so ToBase adjusts the
    // pointer before each step up.
    if (own.Base) own.Base->ForEachClass(own.ToBase(address), visit);
    visit(own, address);
}

void Type::ForEachField(void* address, const std::function<void(const Field&, void*)>& visit) const {
    // The owner passed on is already the address of the declaring class, which is what
    // Field::Offset counts from.
    ForEachClass(address, [&](const TypeDetails& details, void* owner) {
        for (const Field& field : details.Fields) visit(field, owner);
    });
}

const Type* Type::Find(std::string_view name) {
    // The keys are views into strings held by the types themselves, so those names must not change
    // once the table exists.
    static const auto byName = [] {
        std::unordered_map<std::string_view, const Type*> types;
        for (const Type* type : All()) {
            // Content names a type without its namespace, so a clash would make it load the wrong one.
            if (!types.emplace(type->Name(), type).second) throw Exception("Two types are named {}", type->Name());
            // For a type outside any namespace both names are the same, and this second emplace
            // does nothing.
            types.emplace(type->FullName(), type);
        }
        // The names that JSON gives a type, then older names, come after every current one, which they never
        // displace: content then takes every name that a saved file may hold.
        for (const Type* type : All()) {
            if (!type->Own().JsonName.empty()) types.emplace(type->Own().JsonName, type);
        }
        for (const Type* type : All()) {
            for (const std::string& former : type->Own().FormerNames) types.emplace(former, type);
        }
        return types;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

std::span<const Type* const> Type::All() {
    static const auto all = [] {
        std::vector<const Type*> types;
        for (const auto type : Registered()) types.push_back(&type());
        std::ranges::stable_sort(types, {}, &Type::Name);
        // Drops a type that was registered twice. It compares pointers, so two different types
        // with the same name both stay, and Find throws for them.
        types.erase(std::ranges::unique(types).begin(), types.end());
        return types;
    }();
    return all;
}

// Stores the getter without calling it, so no Type is built yet. The result lets a static
// variable's initializer make the call.
bool Type::Register(const Type& (*type)()) {
    Registered().push_back(type);
    return true;
}

}  // namespace Engine
