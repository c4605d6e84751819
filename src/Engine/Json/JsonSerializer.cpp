/*
 * Walks the reflected fields of objects to turn them into JSON trees, and to fill objects from
 * such trees. The fields are handled by a short-lived Reading or Writing, which passes itself to
 * their codecs and offers them the way back for nested objects, elements and entries. Converters
 * may call the serializer again in the middle of this, so nesting depths are counted in the
 * serializer. Failures travel as JsonException, and Reading keeps the path of the current value so
 * that it can name the place or leave the bad part out.
 */
#include "Engine/Json/JsonSerializer.h"

#include <algorithm>
#include <limits>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/ScopeExit.h"
#include "Engine/Format/Strings.h"

namespace Engine {
namespace {

// FindNamedType looks it up and ReadFields passes over it, so a field with this JSON name would
// never be read.
constexpr std::string_view TYPE_MEMBER = "$type";

// Throws early, because the callers follow Description without a check.
Instance DescriptionOf(const Object& object) {
    const Instance instance = object.Reflect();
    if (!instance.Description) throw JsonException("{} has no description", object.TypeName());
    return instance;
}

// 0 covers 0.0 as well, since Json compares whole numbers and reals by value. Empty lists and
// mappings are no defaults here and are still written.
bool IsDefault(const Json& value) {
    return value.IsNull() || value == Json(false) || value == Json(0) || value == Json("");
}

}  // namespace

// One read from its root down. The path grows as the read goes deeper and is cut back when a part
// is done; a failure that goes on up leaves it as it stood, which is how Run can name the place.
class JsonSerializer::Reading final : public Reader {
public:
    // The count before the increment tells whether another read is under way: 0 makes this the
    // outermost.
    explicit Reading(JsonSerializer& serializer) : _serializer(serializer), _isOutermost(serializer._readDepth++ == 0) {
        ReplacesCollections = serializer.ReplaceCollections;
    }
    ~Reading() override { --_serializer._readDepth; }
    // A copy's destructor would lower the depth a second time.
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    /// Runs a whole read, and adds to its failure where in the text that was.
    template <class Read>
    void Run(Read read) {
        // The two special exceptions derive from JsonException, so they must be caught before it
        // to be thrown again as their own class.
        try {
            read();
        } catch (const JsonTypeException& error) {
            Rethrow(error);
        } catch (const JsonMissingMemberException& error) {
            Rethrow(error);
        } catch (const JsonException& error) {
            Rethrow(error);
        }
    }

    bool IsContent() const override { return false; }

    void ReadFields(const Json& node, Instance target) override {
        // A null leaves the target as it is, and AfterRead does not run.
        if (node.IsNull()) return;
        // ReadMember sets Replacing for each member it reads, so the value that held for the
        // target itself is put back after the loop.
        const bool replacing = Replacing;
        for (const auto& [name, value] : node.Members()) {
            if (name == TYPE_MEMBER) continue;
            const size_t pathLength = _path.size();
            // Member hp of the third element of the list units gives the path units[2].hp.
            _path.append(_path.empty() ? "" : ".").append(name);
            _steps.emplace_back(name);
            try {
                ReadMember(name, value, target, node);
            } catch (const JsonMissingMemberException&) {
                // SkipBadMembers does not cover this one, which is thrown only when
                // FailOnMissingMember asks for a failure.
                throw;
            } catch (const JsonException& error) {
                // Inside an element the whole element goes, so that no half-read record is kept.
                if (!_serializer.SkipBadMembers || _elementDepth > 0) throw;
                Skip(error);
            }
            _path.resize(pathLength);
            _steps.pop_back();
        }
        Replacing = replacing;
        // Runs once the members are in, even if some were skipped, but not when a failure has left
        // the loop.
        target.Description->ForEachClass(target.Address, [](const TypeDetails& details, void* self) {
            if (details.AfterRead) details.AfterRead(self);
        });
    }

    Ref<Object> ReadObject(const Json& node, const Type& declared, Object* existing) override {
        if (node.IsNull()) return nullptr;
        // Chosen by the declared type, before any "$type" is looked at.
        if (IJsonConverter* converter = _serializer.FindConverter(declared, true)) {
            return converter->ReadJson(node, declared, existing, _serializer);
        }
        // An existing object that is filled stays the same object for others that refer to it, and
        // keeps the values of members that the node lacks.
        const Ref<Object> object = CanFill(existing, node, declared) ? existing : _serializer.CreateFor(node, declared);
        ReadFields(node, DescriptionOf(*object));
        return object;
    }

    bool ReadElement(const Json&, size_t index, const std::function<void()>& read) override {
        return ReadPart(fmt::format("[{}]", index), index, read);
    }

    bool ReadEntry(const Json&, const std::string& key, const std::function<void()>& read) override {
        return ReadPart(fmt::format("[\"{}\"]", key), key, read);
    }

private:
    /// A failure that is not left out goes on up with its whole path, for the message.
    bool ReadPart(std::string_view where, JsonPath::value_type step, const std::function<void()>& read) {
        const size_t pathLength = _path.size();
        const size_t steps = _steps.size();
        const int depth = _elementDepth;
        const bool replacing = Replacing;
        // A nested failure may have left the path several levels too long, so all four go back to
        // what they were on entry. If the second of three records has a bad member, ReadFields
        // sees an element depth above 0 and throws on, the catch below drops that record, and the
        // third starts with a clean path.
        const auto leave = [&](bool kept) {
            _path.resize(pathLength);
            _steps.resize(steps);
            _elementDepth = depth;
            Replacing = replacing;
            return kept;
        };
        _path += where;
        _steps.push_back(std::move(step));
        ++_elementDepth;
        try {
            read();
            return leave(true);
        } catch (const JsonTypeException& error) {
            // Asked first, and even when SkipBadMembers is off. A yes leaves the element out
            // without a warning or a count.
            if (_serializer.OnUnknownElementType && _serializer.OnUnknownElementType(_path, error.what())) {
                return leave(false);
            }
            if (!_serializer.SkipBadMembers) throw;
            // Must come before leave, which cuts off the path and steps that Skip reports.
            Skip(error);
        } catch (const JsonMissingMemberException&) {
            throw;
        } catch (const JsonException& error) {
            if (!_serializer.SkipBadMembers) throw;
            Skip(error);
        }
        return leave(false);
    }

    void Skip(const JsonException& error) {
        ++_serializer.SkippedCount;
        Log::Warning("Left out a value that cannot be read: {}. Path '{}'", error.what(), _path);
        // A read that a converter began inside another knows only the steps from its own root, so
        // it is counted and logged but not passed on.
        if (_isOutermost && _serializer.OnSkipped) _serializer.OnSkipped(_steps);
    }

    template <class Error>
    [[noreturn]] void Rethrow(const Error& error) const {
        // Valid only inside a catch block, as it passes on the current exception. An empty path
        // means the failure lies at the root, with no place to add.
        if (_path.empty()) throw;
        throw Error("{}. Path '{}'", error.what(), _path);
    }

    /// Never an asset: others share it.
    bool CanFill(Object* existing, const Json& node, const Type& declared) const {
        if (Replacing || !existing || Cast<Asset>(existing)) return false;
        const Type* named = _serializer.FindNamedType(node, declared);
        // Without a "$type" the existing object is filled whatever its class; with one, its class
        // must be exactly that, and otherwise a new object is made.
        return !named || named->IsExactTypeOf(*existing);
    }

    void ReadMember(const std::string& name, const Json& value, Instance target, const Json& node) {
        // Its JSON name first, then an older name, then its JSON name in another case. A subclass's field wins over
        // its base's of the same name, but the first of several in another case is the one.
        const Field* field = nullptr;
        void* owner = nullptr;
        int closeness = 0;
        target.Description->ForEachField(target.Address, [&](const Field& candidate, void* address) {
            // 3 is the exact name, 2 another name the field accepts, 1 a difference in case only.
            // A field without a JSON name never matches.
            const int match = candidate.JsonName.empty()                                             ? 0
                              : candidate.JsonName == name                                           ? 3
                              : candidate.IsJsonNamed(name)                                          ? 2
                              : !name.empty() && Strings::EqualsIgnoreCase(candidate.JsonName, name) ? 1
                                                                                                     : 0;
            // A tie at 3 or 2 goes to the field visited later, a tie at 1 to the one visited
            // first.
            if (match == 0 || match < closeness || (match == closeness && match == 1)) return;
            closeness = match;
            field = &candidate;
            owner = address;
        });
        if (!field) {
            if (!_serializer.FailOnMissingMember) return;
            throw JsonMissingMemberException("Could not find member '{}' on object of type '{}'", name,
                                             target.Description->Name());
        }
        // JSON that gives a field under its name and under an older one means the name.
        if (closeness == 2 && node.Find(field->JsonName)) return;
        // Must be set before the value is read, because CanFill looks at it to choose between
        // filling and creating.
        Replacing = field->Replaces;
        if (field->ValueCodec) ReadValue(*field, value, field->AddressIn(owner), *target.Description);
        if (field->ReadProperty) field->ReadProperty(owner, value, *this);
    }

    void ReadValue(const Field& field, const Json& value, void* address, const Type& type) {
        // Text would be read as the number it spells, and the document's author told that it was refused.
        if (_serializer.KeepsWithinLimits && field.IsNumber && !value.IsNumber()) {
            Log::Warning("Refused {} for {}.{}, which must be a number, and kept the value it had. Path '{}'",
                         value.Dump(), type.Name(), field.Name, _path);
            return;
        }
        const bool limited = field.ReadWithinLimits && (field.Least || field.Most);
        if (!_serializer.KeepsWithinLimits || !limited) return field.ValueCodec->Read(value, address, *this);
        // A limit that is not set becomes infinite: with Least 0 and no Most, the range runs from
        // 0 to infinity.
        const double least = field.Least.value_or(-std::numeric_limits<double>::infinity());
        const double most = field.Most.value_or(std::numeric_limits<double>::infinity());
        // Reads to the address that ReadWithinLimits passes in, not straight to the field's own.
        const auto read = [&](void* candidate) { field.ValueCodec->Read(value, candidate, *this); };
        if (!field.ReadWithinLimits(address, least, most, read)) {
            Log::Warning("Refused {} for {}.{}, which must {}, and kept the value it had. Path '{}'", value.Dump(),
                         type.Name(), field.Name, LimitRule(field.Least, field.Most), _path);
        }
    }

    JsonSerializer& _serializer;
    const bool _isOutermost;
    std::string _path;
    JsonPath _steps;        ///< _path, a step a level.
    int _elementDepth = 0;  ///< How many lists and mappings the value being read lies in.
};

// Keeps no state of its own. The depth lies in the serializer, so that objects which a converter
// writes through a new Writing are counted as well.
class JsonSerializer::Writing final : public Writer {
public:
    explicit Writing(JsonSerializer& serializer) : _serializer(serializer) {}

    Json WriteFields(Instance source) override {
        // An object may sit in a list, so each one can take two of the levels that reading allows.
        const ScopeExit leave([this] { --_serializer._writeDepth; });
        // Half of 64 allows 32 objects inside one another, and the 33rd throws. The scope exit is
        // set up before the count goes up, so the throw lowers it again too.
        if (++_serializer._writeDepth > Json::MAX_DEPTH / 2) {
            throw JsonException("{} is nested too deeply, or contains itself", source.Description->Name());
        }

        // Comes before the fields are visited, so that what BeforeWrite changes in the object is
        // still written.
        source.Description->ForEachClass(source.Address, [](const TypeDetails& details, void* self) {
            if (details.BeforeWrite) details.BeforeWrite(self);
        });
        Json members = Json::MakeObject();
        source.Description->ForEachField(source.Address, [&](const Field& field, void* owner) {
            // A read-only field stays out of the JSON even if it has a name.
            if (field.JsonName.empty() || field.IsReadOnly) return;
            if (field.ShouldWrite && !field.ShouldWrite(owner)) return;
            Json value = field.ValueCodec ? field.ValueCodec->Write(field.AddressIn(owner), *this)
                                          : field.WriteProperty(owner, *this);
            // Set replaces a member of the same name, so if two fields share a JSON name, the
            // value of the one visited later remains.
            if (!field.OmitsDefault || !IsDefault(value)) members.Set(field.JsonName, std::move(value));
        });
        return members;
    }

    Json WriteObject(Object* object, const Type& declared) override {
        return _serializer.WriteObject(object, declared);
    }

private:
    JsonSerializer& _serializer;
};

Json JsonSerializer::WriteBody(const Object& object, const Type* declared) {
    const Instance instance = DescriptionOf(object);
    Json body = Writing(*this).WriteFields(instance);
    // Inserted at the front, where Set would add it last. Without a declared type no "$type" is
    // written, whatever the class.
    if (declared && *declared != *instance.Description) {
        std::string name = Binder ? Binder->BindToName(*instance.Description) : DefaultTypeName(*instance.Description);
        body.Members().insert(body.Members().begin(), {std::string(TYPE_MEMBER), std::move(name)});
    }
    return body;
}

// Converters are passed over for this object only; those in its fields can still go through them.
void JsonSerializer::Populate(const Json& node, Object& object) {
    Reading reading(*this);
    reading.Run([&] { reading.ReadFields(node, DescriptionOf(object)); });
}

Ref<Object> JsonSerializer::CreateFor(const Json& node, const Type& declared) const {
    const Type* named = FindNamedType(node, declared);
    const Type& type = named ? *named : declared;
    // Being a type exception, this also reaches OnUnknownElementType when the object is a list
    // element.
    if (!type.CanCreate()) throw JsonTypeException("Could not create an instance of type '{}'", type.Name());
    return type.Create();
}

Json JsonSerializer::WriteObject(Object* object, const Type& declared) {
    if (!object) return nullptr;
    // The declared type takes part in the choice only if the object's own class has no
    // description.
    const Type* actual = DescribedTypeOf(*object);
    if (IJsonConverter* converter = FindConverter(actual ? *actual : declared, false))
        return converter->WriteJson(*object, *this);
    return WriteBody(*object, &declared);
}

Ref<Object> JsonSerializer::ReadObject(const Json& node, const Type& declared) {
    Reading reading(*this);
    Ref<Object> object;
    // With no existing object to fill, the result is new unless a converter supplies it. A null
    // node leaves it null.
    reading.Run([&] { object = reading.ReadObject(node, declared, nullptr); });
    return object;
}

std::string JsonSerializer::DefaultTypeName(const Type& type) {
    return type.Own().JsonName.empty() ? type.Name() : type.Own().JsonName;
}

const Type* JsonSerializer::FindDefaultType(std::string_view name) {
    // Built at the first call and then kept, so later additions to the types would not show here.
    // The keys are views of the descriptions' own strings, which must stay in place.
    static const auto byJsonName = [] {
        std::unordered_map<std::string_view, const Type*> types;
        for (const Type* type : Type::All()) {
            // emplace keeps an entry that is already there, while the assignment below replaces
            // it. If one type was formerly called box and another is called so now, box means the
            // second, whichever comes first.
            for (const std::string& former : type->Own().FormerNames) types.emplace(former, type);
            if (!type->Own().JsonName.empty()) types[type->Own().JsonName] = type;
        }
        return types;
    }();
    const auto found = byJsonName.find(name);
    return found != byJsonName.end() ? found->second : Type::Find(name);
}

Json JsonSerializer::Write(const Codec& codec, const void* value) {
    Writing writing(*this);
    return codec.Write(value, writing);
}

void JsonSerializer::Read(const Json& node, const Codec& codec, void* value) {
    Reading reading(*this);
    // Fields read before a failure are not put back, so the value can be left partly filled.
    reading.Run([&] { codec.Read(node, value, reading); });
}

IJsonConverter* JsonSerializer::FindConverter(const Type& type, bool reading) const {
    for (const Ref<IJsonConverter>& converter : Converters) {
        if (!converter->CanConvert(type)) continue;
        // The first converter that takes the type decides alone: if it declines this value, the
        // result is null and later ones are not asked.
        return (reading ? converter->CanRead() : converter->CanWrite()) ? converter.Get() : nullptr;
    }
    return nullptr;
}

const Type* JsonSerializer::FindNamedType(const Json& node, const Type& declared) const {
    const Json* member = node.Find(TYPE_MEMBER);
    if (!member) return nullptr;
    // Throws a plain JsonException if the member is null, a list or a mapping.
    const std::string name = member->AsString();
    const Type* type = Binder ? Binder->BindToType(name) : FindDefaultType(name);
    if (!type) throw JsonTypeException("Could not find type '{}'", name);
    // Callers use the result in place of the declared type, so a class that does not derive from
    // it must stop here.
    if (!type->IsA(declared)) throw JsonTypeException("Type '{}' is not a '{}'", name, declared.Name());
    return type;
}

}  // namespace Engine
