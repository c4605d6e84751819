/*
 * Turns the parsed nodes of a content file into reflected objects and trees of scene objects. A
 * tree takes two passes: MakeTree creates the objects with empty components and remembers their
 * nodes, then FillTree reads the components' fields, when a '#' path can reach any object in the
 * tree. Fields pass through ReadFields and ReadField to their codecs, which may call back into
 * ReadObject for nested values. Failures travel as exceptions up to the nearest Attempt, which
 * reports them and lets reading go on with the next field, element or component.
 */
#include "Engine/Assets/ContentReader.h"

#include <deque>

#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/DefaultOutsideLimits.h"
#include "Engine/Reflection/Codecs.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/TreeBuilder.h"

namespace Engine {
namespace {

// The nearest class going up the base chain decides, so a subclass inherits its base's shorthand
// unless it names its own. Empty when no class in the chain has one.
std::string ShorthandOf(const Type& type) {
    if (!type.Own().Shorthand.empty()) return type.Own().Shorthand;
    return type.Base() ? ShorthandOf(*type.Base()) : "";
}

/// Whether plain text in a field of this type is a key, and not a shorthand for an object written in place.
bool IsNamedByKey(const Type& declared) {
    // Assets and components are named by key even when they have a shorthand. For any other type
    // with a shorthand, the text is the value of the shorthand field.
    return ShorthandOf(declared).empty() || declared.IsA(TypeOf<Asset>()) || declared.IsA(TypeOf<Component>());
}

/// The shallowest object at or below `top` that the path starts from and leads somewhere.
SceneObject* FindBelow(SceneObject& top, std::string_view path) {
    const size_t slash = path.find('/');
    // The queue makes the search breadth-first, so a shallow match wins over a deeper one. An
    // object whose name matches but from which the rest of the path leads nowhere does not end the
    // search: for "Panel/Close", a first Panel without a Close is passed over and a later Panel is
    // still tried.
    for (std::deque<SceneObject*> open{&top}; !open.empty(); open.pop_front()) {
        SceneObject& object = *open.front();
        if (object.Name() == path.substr(0, slash)) {
            if (slash == std::string_view::npos) return &object;
            if (SceneObject* found = object.Find(path.substr(slash + 1))) return found;
        }
        for (const Ref<SceneObject>& child : object.Children()) open.push_back(child.Get());
    }
    return nullptr;
}

/// The field's value in the mapping, under its name or one that older content used.
// By the field's name, or by an older one as it reads the field: as given, or without its underscore.
const Json& ValueOf(const Json& node, const Field& field) {
    // A null that carries a tag counts as given, since the tag alone can name a class to create.
    const Json& value = node[field.Name];
    if (!value.IsNull() || !value.Tag.empty()) return value;
    for (const std::string& alias : field.Aliases) {
        // The alias "_Speed" is looked up as "_Speed" and then as "Speed": starts_with yields 1 or
        // 0, which is the number of characters that substr drops.
        for (const std::string_view name :
             {std::string_view(alias), std::string_view(alias).substr(alias.starts_with('_'))}) {
            if (const Json& former = node[std::string(name)]; !former.IsNull() || !former.Tag.empty()) return former;
        }
    }
    return value;
}

template <class T>
T ReadAs(const Json& node, Reader& reader) {
    T value{};
    CodecOf<T>().Read(node, &value, reader);
    return value;
}

}  // namespace

ContentReader::ContentReader(AssetStore& store, std::string assetName)
    : _store(store), _assetName(std::move(assetName)) {
    Replacing = true;
}

// Catches whatever derives from std::exception, so callers can carry on after a failure. With
// nested calls the innermost one reports, and the outer ones see success. The message is led by
// the "Class.Field" being read, if there is one.
bool ContentReader::Attempt(const Json& node, const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const std::exception& error) {
        _store.Mistakes().Report(node.Source, _subject.empty() ? error.what() : _subject + ": " + error.what());
        return false;
    }
}

// The tag picks the class, and without a tag it is the declared one. The class must be the
// declared type or derive from it, which lets callers cast the result.
Ref<Object> ContentReader::Create(const Json& node, const Type& declared) {
    const Type* type = node.Tag.empty() ? &declared : Type::Find(node.Tag);
    if (!type) throw JsonException("there is no type '{}'", node.Tag);
    if (!type->IsA(declared)) throw JsonException("{} is no kind of {}", type->Name(), declared.Name());
    if (!type->CanCreate()) throw JsonException("{} cannot be made; name a subclass with a !Tag", type->Name());
    return type->Create();
}

// The object goes to the store even if reading it failed part of the way; it then has the fields
// read so far and its defaults for the rest.
void ContentReader::Fill(const Json& node, Object& object) {
    Attempt(node, [&] { ReadFields(node, object.Reflect()); });
    _store.Keep(object, node.Source);
}

// Fields

void ContentReader::ReadFields(const Json& node, Instance target) {
    const Type& type = *target.Description;
    // A tag that differs from this type's name is taken to describe the shorthand field's value.
    // So even a mapping goes whole to that field if its tag names another class, while a mapping
    // with no tag, or with this type's own, is read field by field.
    const bool namesOtherType = !node.Tag.empty() && node.Tag != type.Name();
    const std::string shorthand = (node.IsObject() || node.IsNull()) && !namesOtherType ? "" : ShorthandOf(type);
    if (!shorthand.empty()) {
        Json value = node;
        // This tag has done its work by naming the type. Left on, it would be read again as the
        // class of the shorthand field's value.
        if (value.Tag == type.Name()) value.Tag.clear();
        ReadField(shorthand, value, target);
    } else if (!node.IsNull()) {
        for (const auto& [name, value] : node.Members()) ReadField(name, value, target, &node);
    }

    // Runs over all fields after reading, not just those in the content, so that missing required
    // fields are noticed and defaults are held to the limits too. In shorthand form the whole node
    // counts as the value of the shorthand field.
    type.ForEachField(target.Address, [&](const Field& field, void* owner) {
        const Json& value = field.Name == shorthand ? node : ValueOf(node, field);
        const bool given = !value.IsNull() || !value.Tag.empty();
        if (field.IsRequired && !given) {
            _store.Mistakes().Report(node.Source, fmt::format("{} needs the field '{}'", type.Name(), field.Name));
        }
        // A default has no place of its own in the content, so a mistake in it is reported at the
        // object's node.
        CheckLimits(field, field.AddressIn(owner), given ? value.Source : node.Source, type, given);
    });
    // The hooks come last, so that they see the fields after reading and after the limits were
    // applied.
    type.ForEachClass(target.Address, [](const TypeDetails& details, void* self) {
        if (details.AfterLoad) details.AfterLoad(self);
    });
}

// A value that the game cannot play is reported and brought within its limits, so that what reads it later neither
// hangs on it nor turns it round: a count of two billion, a negative damage, a speed that overflows.
void ContentReader::CheckLimits(const Field& field, void* address, const SourceLocation& where, const Type& type,
                                bool given) {
    const auto report = [&](std::string_view rule) {
        _store.Mistakes().Report(where, fmt::format("{}.{} must {}", type.Name(), field.Name, rule));
    };
    if (field.MustHaveContent && field.IsEmpty(address)) report("not be empty");
    if (!field.Least && !field.Most) return;
    if (!given && field.Attributes.Find<DefaultOutsideLimits>()) return;
    // A missing bound becomes infinite, so a field with just a Least of 0 is held to 0 and up.
    const double least = field.Least.value_or(-std::numeric_limits<double>::infinity());
    const double most = field.Most.value_or(std::numeric_limits<double>::infinity());
    if (field.ClampNumbers(address, least, most)) report(LimitRule(field.Least, field.Most));
}

void ContentReader::ReadField(const std::string& name, const Json& value, Instance target, const Json* mapping) {
    const Field* field = nullptr;
    void* address = nullptr;
    // A field's own name wins over another field's older one.
    bool exact = false;
    target.Description->ForEachField(target.Address, [&](const Field& candidate, void* owner) {
        // An exact match ends the choice, whatever fields follow. Among fields that match by an
        // older name, the last one visited stays. A field without a codec cannot be read, and its
        // name is reported as unknown.
        if (exact || !candidate.ValueCodec || !candidate.IsNamed(name)) return;
        exact = candidate.Name == name;
        field = &candidate;
        address = candidate.AddressIn(owner);
    });
    const std::string& typeName = target.Description->Name();
    if (!field) return _store.Mistakes().Report(value.Source, fmt::format("{} has no field '{}'", typeName, name));
    // Content that gives a field under its name and under an older one means the name.
    if (mapping && field->Name != name && mapping->Find(field->Name)) return;

    // Reading the value may come back here for the fields of a nested object, which set their own
    // subject. The outer one is put back afterwards, so that later messages name the right field;
    // Attempt catches the read's exception, so a failed read gets there too.
    std::string outer = std::exchange(_subject, typeName + "." + name);
    Attempt(value, [&] { field->ValueCodec->Read(value, address, *this); });
    _subject = std::move(outer);
}

// Each element has its own Attempt, so a broken one is reported by itself and the false result
// tells the codec that it failed.
bool ContentReader::ReadElement(const Json& node, size_t, const std::function<void()>& read) {
    return Attempt(node, read);
}

// References

Ref<Object> ContentReader::ReadObject(const Json& node, const Type& declared, Object* existing) {
    // A tagged null goes on to ReadInline, where it makes an object of the tagged class.
    if (node.IsNull() && node.Tag.empty()) return nullptr;
    if (node.IsString()) {
        // A tag before a reference picks one of the object's components: `!Button "#Close"`.
        const Type* wanted = node.Tag.empty() ? &declared : Type::Find(node.Tag);
        // Without a tag the declared type decides. With one, the text is a reference just when the
        // tag names a component class; other tags go on to ReadInline, where Create throws if the
        // tag is unknown.
        const bool refers = node.Tag.empty() ? IsNamedByKey(declared) : wanted && wanted->IsA(TypeOf<Component>());
        if (refers) {
            if (!wanted->IsA(declared)) throw JsonException("{} is no kind of {}", wanted->Name(), declared.Name());
            const std::string text = node.AsString();
            // "#Panel/Close" searches the tree for "Panel/Close", while text without the '#' is a
            // key for the store.
            return text.starts_with('#') ? FindInTree(text.substr(1), *wanted) : LoadByKey(text, *wanted);
        }
    }
    return ReadInline(node, declared, existing);
}

Ref<Object> ContentReader::ReadInline(const Json& node, const Type& declared, Object* existing) {
    // An untagged mapping for an object or component describes a whole tree in place. It needs a
    // reader of its own, because FillTree ends by clearing `_here`, which this reader may still
    // need for its remaining fields. The '#' paths inside it go no higher than its own root.
    if (node.IsObject() && node.Tag.empty() &&
        (declared == TypeOf<SceneObject>() || declared.IsA(TypeOf<Component>()))) {
        ContentReader inner(_store, _assetName);
        const Ref<SceneObject> root = inner.MakeTree(node, _assetName);
        inner.FillTree();
        if (Object* part = AssetStore::PartOf(*root, declared)) return part;
        throw JsonException("the object has no {}", declared.Name());
    }

    // An object that its owner's constructor made keeps the defaults that it was given there.
    Ref<Object> object = node.Tag.empty() && existing && DescribedTypeOf(*existing) ? existing : nullptr;
    if (!object) object = Create(node, declared);
    // Components are made by AddComponent, which attaches them to their object; one made here
    // would have no owner.
    if (Cast<Component>(object)) throw JsonException("a component belongs on an object; refer to that");
    if (const Ref<Asset> asset = Cast<Asset>(object)) asset->SetAssetName(_assetName);
    Fill(node, *object);
    return object;
}

// Searches the tree below the current object, then below its parent, and so on to the root, so the
// closest match wins: "#Label" in one row of a list finds that row's own label before a
// neighbour's. An empty path, from a bare "#", means the current object itself. `_here` is set
// only while FillTree runs, so elsewhere this throws.
Ref<Object> ContentReader::FindInTree(std::string_view path, const Type& declared) const {
    if (!_here) throw JsonException("'#{}' refers to a scene object, but this is not a template or scene", path);
    SceneObject* found = path.empty() ? _here : nullptr;
    for (SceneObject* top = _here; top && !found; top = top->Parent()) found = FindBelow(*top, path);
    if (!found) throw JsonException("there is no object '{}'", path);
    if (Object* part = AssetStore::PartOf(*found, declared)) return part;
    throw JsonException("the object '{}' has no {}", found->Name(), declared.Name());
}

Ref<Object> ContentReader::LoadByKey(const std::string& key, const Type& declared) {
    if (Ref<Object> object = _store.Load(key, declared)) return object;
    throw JsonException(_store.ExplainMissing(key, declared));
}

void ContentReader::ExpectAsset(const Json& node, const Type& declared) {
    _store.Expect(node.AsString(), declared, node.Source);
}

// Trees of scene objects

Ref<SceneObject> ContentReader::MakeTree(const Json& node, const std::string& defaultName, SceneObject* parent) {
    const Ref<SceneObject> object = TreeBuilder::MakeObject(defaultName, parent);
    if (parent) {
        // Set before the keys are read, so that a 'layer' key on the child overrides the inherited
        // one.
        object->SetLayer(parent->Layer());
    } else {
        _store.Keep(*object, node.Source);
    }
    Attempt(node, [&] {
        if (!node.Tag.empty()) throw JsonException("an object takes no tag; put !{} under 'components'", node.Tag);
        // A key that fails is reported alone and the others are still applied. A tag stops all
        // keys of this object, yet its children are made below all the same.
        for (const auto& [key, value] : node.Members()) Attempt(value, [&] { ReadObjectKey(key, value, *object); });
    });

    // Last, so that they inherit the layer wherever it was written.
    for (const char* key : {"children", "scene"}) {
        const Json& children = node[key];
        if (children.IsNull()) continue;
        Attempt(children, [&] {
            for (const Json& child : children.Items()) MakeTree(child, "Object", object.Get());
        });
    }
    return object;
}

void ContentReader::ReadObjectKey(const std::string& key, const Json& value, SceneObject& object) {
    if (key == "name") return object.SetName(value.AsString());
    if (key == "active") return object.SetActive(value.AsBool());
    if (key == "position") return object.SetLocalPosition(ReadAs<Vector3>(value, *this));
    if (key == "rotation") return object.SetLocalRotation(ReadAs<Quaternion>(value, *this));
    if (key == "scale") return object.SetLocalScale(ReadAs<Vector3>(value, *this));
    if (key == "layer") {
        const std::optional<int> layer = Layers::Find(value.AsString());
        if (!layer) throw JsonException("there is no layer '{}'", value.AsString());
        return object.SetLayer(*layer);
    }
    if (key == "components") {
        if (value.IsNull()) return;
        for (const Json& component : value.Items()) Attempt(component, [&] { AddComponent(component, object); });
        return;
    }
    // MakeTree reads the children itself once these keys are done, so here they are merely
    // accepted. 'slot' is accepted too, without being read.
    if (key != "children" && key != "scene" && key != "slot") throw JsonException("an object has no key '{}'", key);
}

void ContentReader::AddComponent(const Json& node, SceneObject& object) {
    if (node.Tag.empty()) throw JsonException("a component needs a !Tag that names its class");
    const Ref<Component> component = Cast<Component>(Create(node, TypeOf<Component>()));
    object.Attach(component);
    // Keeps a pointer to the node and not a copy, so the parsed content has to stay in place until
    // FillTree has run.
    _unfilled.emplace_back(&node, component.Get());
}

void ContentReader::FillTree() {
    // The list is emptied before the loop, so a second call does not fill the same components
    // again. Components are filled in the order they were attached, an object's own before those
    // of its children.
    for (const auto& [node, component] : std::exchange(_unfilled, {})) {
        _here = &component->Owner();
        Fill(*node, *component);
    }
    _here = nullptr;
}

}  // namespace Engine
