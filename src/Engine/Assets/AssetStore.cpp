/*
 * Turns content files into shared objects and lets go of them again. Opening only records entries
 * under keys made from paths: parsed YAML, or the importer for a file's extension. Load builds an
 * entry on first demand and publishes a written object before filling it, so circles resolve;
 * enable hooks and checks wait until the outermost load ends. UnloadUnused counts the references
 * it can explain and drops what nobody else holds, after which an entry can be loaded anew.
 * Exceptions from building, hooks and checks are caught and reported with the place in the content
 * they belong to.
 */
#include "Engine/Assets/AssetStore.h"

#include <unordered_map>
#include <unordered_set>

#include "Engine/Assets/ContentExpander.h"
#include "Engine/Assets/ContentReader.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Assets/Yaml.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"

namespace Engine {
namespace {

constexpr std::string_view CONSTANTS_FOLDER = "Constants/";

EngineLocal<AssetStore> store;

std::string LastWordOf(std::string_view key) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole key is returned:
    // 'Items/Sword' gives 'Sword', and 'Sword' stays as it is.
    return std::string(key.substr(key.rfind('/') + 1));
}

/// Only there to be built on.
bool IsFragment(std::string_view key) {
    // An underscore counts at the start of any part of the path: 'Units/_Base' and '_Shared/Orc'
    // are fragments, 'Units/My_Base' is not.
    return key.starts_with('_') || key.find("/_") != std::string_view::npos;
}

// Maps every reference to null. Copying an object's fields onto themselves through it therefore
// clears the references they hold, which breaks circles that would keep objects alive.
class Unlinker final : public Cloner {
public:
    Unlinker() { _runsLoadHooks = false; }
    Ref<Object> Map(Object&, bool) override { return nullptr; }
};

/// Notes the objects that a copy of the fields would own, and copies none of them.
class OwnershipSurvey final : public Cloner {
public:
    OwnershipSurvey() { _runsLoadHooks = false; }
    Ref<Object> Map(Object& original, bool owning) override {
        // An object held by two fields is noted twice, because each hold has to be accounted for
        // when owners are counted.
        if (owning) Owned.push_back(&original);
        return nullptr;
    }

    std::vector<Object*> Owned;
};

/// What the object's described fields hold by Ref, found by copying them into a scratch object of its class, so that
/// the object itself is not touched; nothing when it cannot be looked into.
std::optional<std::vector<Object*>> OwnedThroughFields(const Object& object) {
    const Type* type = DescribedTypeOf(object);
    // An undescribed object yields an empty list, so whatever it does hold stays unaccounted for
    // and counts as in use.
    if (!type) return std::vector<Object*>();
    // A class derived from the described one may hold more than the description shows, and one
    // that cannot be created gives no scratch object. Both count as unknown, which differs from
    // holding nothing: the caller then keeps the candidate.
    if (!type->IsExactTypeOf(object) || !type->CanCreate()) return std::nullopt;
    const Ref<Object> scratch = type->Create();
    OwnershipSurvey survey;
    try {
        survey.CopyFields(object.Reflect(), scratch->Reflect().Address);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return std::move(survey.Owned);
}

/// Whether an object that an asset or a template holds goes with it: what was written inside it, as opposed to
/// another asset of the content or something of a scene.
bool BelongsToItsHolder(Object& object) {
    // The objects of a template's own tree are joined by walking that tree, so one met in a field
    // needs no joining here.
    if (Cast<SceneObject>(&object) || Cast<Component>(&object)) return false;
    const auto* asset = Cast<Asset>(&object);
    // An asset with a key is an entry of its own and is judged as a separate candidate.
    return !asset || asset->Key().empty();
}

class LocatedCheck final : public ContentCheck {
public:
    LocatedCheck(ContentMistakes& mistakes, const SourceLocation& where) : _mistakes(mistakes), _where(where) {}
    void Report(const std::string& mistake) override { _mistakes.Report(_where, mistake); }

private:
    ContentMistakes& _mistakes;
    SourceLocation _where;
};

}  // namespace

AssetStore& AssetStore::Current() {
    return *store;
}

std::vector<const AssetImporter*>& AssetStore::Importers() {
    static std::vector<const AssetImporter*> importers;
    return importers;
}

// Gives the object itself if it has the type, else the first matching component of a scene object.
// Children are not searched, so a template can be loaded as a component only if that component is
// at its root.
Object* AssetStore::PartOf(Object& object, const Type& type) {
    if (type.IsInstance(&object)) return &object;
    const auto* sceneObject = Cast<SceneObject>(&object);
    if (!sceneObject) return nullptr;
    for (const Ref<Component>& component : sceneObject->Components()) {
        if (type.IsInstance(component.AsObject())) return component.AsObject();
    }
    return nullptr;
}

// The content as written

void AssetStore::Open(const std::filesystem::path& directory, ContentReadAhead* readAhead) {
    _directory = directory;
    if (directory.empty()) return;
    if (!std::filesystem::is_directory(directory))
        return Log::Error("There is no content folder {}", directory.string());
    // What was read ahead is used only if it comes from this same directory; otherwise the files
    // are read now.
    const bool readAlready = readAhead && readAhead->Directory() == directory;
    for (ContentReadAhead::File& file : readAlready ? readAhead->Take() : ContentReadAhead::ReadAll(directory))
        AddFile(std::move(file));
}

void AssetStore::AddFile(ContentReadAhead::File file) {
    // With the directory 'content', the file 'content/Units/Orc.yaml' gets the key 'Units/Orc';
    // generic_string makes the separators forward slashes on every platform.
    const std::string key = file.Path.lexically_relative(_directory).replace_extension().generic_string();
    const std::string extension = file.Path.extension().string();
    const SourceLocation top{InternFileName(Files::DisplayName(file.Path)), 1};

    if (extension == ".yaml") {
        if (file.Unreadable) return _mistakes.Report(top, "the file cannot be read");
        // Read again where it breaks, to say so.
        if (file.Broken) file.Written = ParseYaml(*file.Broken, top.File, _mistakes);
        return AddWritten(key, std::move(file.Written), file.Path);
    }
    const auto importer = std::ranges::find(Importers(), extension, &AssetImporter::Extension);
    // A file whose extension has no importer is passed over without a report.
    if (importer == Importers().end()) return;
    Entry entry{.File = std::move(file.Path), .Importer = *importer};
    // An imported entry has no written tree, but reports about it and clashes over its key still
    // need a location.
    entry.Written.Source = top;
    AddEntry(key, std::move(entry));
}

void AssetStore::AddText(const std::string& key, std::string_view yaml, const std::string& fileName) {
    // The empty path marks an entry that cannot be read again from a file, so LetGoOfWritten keeps
    // its tree.
    AddWritten(key, ParseYaml(yaml, InternFileName(fileName), _mistakes), {});
}

void AssetStore::AddWritten(const std::string& key, std::optional<Json> written, const std::filesystem::path& file) {
    if (!written) return;
    // Copied first, since the action may move the tree away and then throw, and the report still
    // needs the place.
    const SourceLocation top = written->Source;
    Attempt(top, [&] {
        // Has to happen before parts of the tree are moved into entries; LetGoOfWritten later
        // relies on these names to keep the trees that others build on.
        NoteBases(*written);
        if (key.starts_with(CONSTANTS_FOLDER)) return AddConstants(*written);
        Json* entries = written->Find("assets");
        if (!entries) return AddEntry(key, {.Written = std::move(*written), .File = file});
        if (written->Members().size() > 1) throw JsonException("'assets' must be the only key of its file");
        // A file with the key 'Items' that lists Sword and Bow gives the entries 'Items/Sword' and
        // 'Items/Bow', and none called 'Items'.
        for (auto& [name, value] : entries->Members())
            AddEntry(key + "/" + name, {.Written = std::move(value), .File = file});
    });
}

// Walks the whole tree, since a 'use' may stand at any depth, for example on a child inside a
// template.
void AssetStore::NoteBases(const Json& written) {
    if (written.IsArray()) {
        for (const Json& item : written.Items()) NoteBases(item);
    }
    if (!written.IsObject()) return;
    for (const auto& [name, value] : written.Members()) {
        if (name == "use" && value.IsString()) _bases.insert(value.AsString());
        NoteBases(value);
    }
}

void AssetStore::AddEntry(const std::string& key, Entry entry) {
    const auto existing = _entries.find(key);
    // Text from the added-text folder may take the place of an existing entry, but only while that
    // one has not been attempted, as objects built from it may be in use afterwards. For any other
    // duplicate the first entry stays and the newcomer is reported.
    const bool standsIn = entry.Written.Source.File.starts_with(ADDED_TEXT_FOLDER);
    if (existing != _entries.end() && (!standsIn || existing->second.Attempted)) {
        const std::string_view other = existing->second.Written.Source.File;
        return _mistakes.Report(entry.Written.Source, fmt::format("the key '{}' is taken by {}", key, other));
    }
    _entries[key] = std::move(entry);
}

void AssetStore::AddConstants(const Json& written) {
    for (const auto& [name, value] : written.Members()) {
        if (_constants.Find(name))
            _mistakes.Report(value.Source, fmt::format("the constant '{}' exists already", name));
        _constants.Set(name, value);
    }
}

AssetStore::Entry* AssetStore::FindLoadable(std::string_view key) {
    return Exists(key) ? &_entries.find(key)->second : nullptr;
}

bool AssetStore::Exists(std::string_view key) const {
    // Fragments count as absent here, so they cannot be loaded by key. Entries that build on them
    // reach them through WrittenOf, which does not ask this.
    return _entries.contains(key) && !IsFragment(key);
}

bool AssetStore::IsLoaded(std::string_view key) const {
    return Exists(key) && _entries.find(key)->second.Loaded;
}

const Type* AssetStore::TypeOfKey(std::string_view key) {
    Entry* entry = FindLoadable(key);
    if (!entry) return nullptr;
    // Class is an optional around a pointer, so a type that was looked for and not found is
    // remembered as null and not looked for again.
    if (!entry->Class) entry->Class = entry->Importer ? &entry->Importer->AssetType() : ClassOf(entry->Written, 0);
    return *entry->Class;
}

const Type* AssetStore::ClassOf(const Json& written, int depth) {
    // The tag decides first, then a 'scene' key, then the entry named by 'use', which is followed
    // upwards; with none of these it is a template.
    if (!written.Tag.empty()) return Type::Find(written.Tag);
    if (written.Find("scene")) return &TypeOf<SceneAsset>();
    const Json* base = written["use"].IsString() ? WrittenOf(written["use"].AsString()) : nullptr;
    // The depth limit ends a circle of bases, which would otherwise recurse without end.
    if (!base || depth == Json::MAX_DEPTH) return &TypeOf<SceneObject>();
    return ClassOf(*base, depth + 1);
}

const Json* AssetStore::WrittenOf(const std::string& key) {
    const auto found = _entries.find(key);
    // An imported entry has no written form that another could build on.
    if (found == _entries.end() || found->second.Importer) return nullptr;
    Entry& entry = found->second;
    if (!entry.LetGo) return &entry.Written;

    // Content added later builds on one that none of the files did; it is kept from now on.
    _bases.insert(key);
    std::optional<Json> written;
    if (const std::optional<std::string> text = Files::Read(entry.File))
        written = ParseYaml(*text, entry.Written.Source.File, _mistakes);
    if (Json* listed = written ? written->Find("assets") : nullptr) {
        // In a file that lists its assets, the entry is found again by the last word of its key:
        // 'Items/Sword' is the member 'Sword'.
        Json* member = listed->Find(LastWordOf(key));
        written = member ? std::optional(std::move(*member)) : std::nullopt;
    }
    if (!written) {
        _mistakes.Report(entry.Written.Source, "the file cannot be read again");
        return nullptr;
    }
    entry.Written = std::move(*written);
    entry.LetGo = false;
    return &entry.Written;
}

// The written content is kept as a tree of values that takes ten times the room of its text, and most of it is built
// once; templates that others build on are expanded again for each of them, and are kept.
void AssetStore::LetGoOfWritten(const std::string& key, Entry& entry) {
    // An imported entry has no tree to drop, added text has no file to read it from again, and a
    // base will be wanted by the next entry that builds on it.
    if (entry.Importer || entry.File.empty() || entry.LetGo || _bases.contains(key)) return;
    // Settles the class while the tree is still there; ClassOf would take the emptied one for a
    // template.
    TypeOfKey(key);
    const SourceLocation where = entry.Written.Source;
    entry.Written = Json();
    // WrittenOf needs the file name to parse again, and mistakes found later still need a place.
    entry.Written.Source = where;
    entry.LetGo = true;
}

std::vector<std::string> AssetStore::KeysOf(const Type& type) {
    std::vector<std::string> keys;
    for (auto& [key, entry] : _entries) {
        // TypeOfKey gives null for a fragment, which keeps fragments out of the list.
        const Type* found = entry.Class ? *entry.Class : TypeOfKey(key);
        if (found && found->IsA(type)) keys.push_back(key);
    }
    return keys;
}

// Loading

Ref<Object> AssetStore::Load(std::string_view key, const Type& type) {
    Entry* entry = FindLoadable(key);
    if (!entry) return nullptr;
    // Marked before building, so that a reference leading back here gets what has been published
    // so far instead of starting a second build. It also means that an entry that failed is not
    // tried again on each call.
    if (!std::exchange(entry->Attempted, true)) {
        ++_loadDepth;
        Attempt(entry->Written.Source, [&] { Build(std::string(key), *entry); });
        LetGoOfWritten(std::string(key), *entry);
        // Only the outermost load finishes. If A refers to B, the depth reaches 2 while B is
        // built, and B's hooks wait until A has been filled too.
        if (--_loadDepth == 0) FinishLoading();
    }
    return entry->Loaded ? PartOf(*entry->Loaded, type) : nullptr;
}

std::string AssetStore::ExplainMissing(std::string_view key, const Type& type) {
    // Takes for granted that the lookup failed and goes through the reasons in order: no such key,
    // a failed build, a template without the part, an object of another type. The last two read
    // Loaded, so the order matters.
    const Entry* entry = FindLoadable(key);
    if (!entry) return fmt::format("there is no asset '{}'", key);
    if (!entry->Loaded) return fmt::format("'{}' did not load", key);
    if (Cast<SceneObject>(entry->Loaded))
        return fmt::format("the template '{}' has no {} at its root", key, type.Name());
    return fmt::format("'{}' is of type {}, not {}", key, entry->Loaded->TypeName(), type.Name());
}

void AssetStore::Build(const std::string& key, Entry& entry) {
    if (!entry.Importer) return BuildWritten(key, entry);
    const Ref<Asset> asset = entry.Importer->Run(entry.File);
    Publish(key, entry, asset);
    Keep(*asset, entry.Written.Source);
}

// The object is published before it is filled, so that assets can refer to each other in a circle.
void AssetStore::BuildWritten(const std::string& key, Entry& entry) {
    const auto findWritten = [this](const std::string& name) { return WrittenOf(name); };
    const Json node = ContentExpander(findWritten, _constants, _mistakes).Expand(key);
    ContentReader reader(*this, LastWordOf(key));

    // A tagged node is an asset; an untagged one describes a tree of scene objects, either a
    // template or a scene.
    if (!node.Tag.empty()) {
        const Ref<Asset> asset = Cast<Asset>(ContentReader::Create(node, TypeOf<Asset>()));
        Publish(key, entry, asset);
        return reader.Fill(node, *asset);
    }

    const Ref<SceneObject> root = reader.MakeTree(node, LastWordOf(key));
    // Set at once, so that references back to this template find its root. For a scene, Publish
    // then replaces it with the SceneAsset that holds the tree as its prototype.
    entry.Loaded = root;
    if (node.Find("scene")) {
        const Ref<SceneAsset> scene = New<SceneAsset>();
        scene->Prototype = root;
        Publish(key, entry, scene);
    }
    // Filled only when the whole tree has been made and published, so that fields can refer to
    // objects anywhere in it.
    reader.FillTree();
}

void AssetStore::Publish(const std::string& key, Entry& entry, const Ref<Asset>& asset) {
    // The key is also what BelongsToItsHolder goes by, so an asset written inside another must not
    // be published under one.
    asset->_key = key;
    asset->_assetName = LastWordOf(key);
    entry.Loaded = asset;
}

// Holds the object for as long as the store does and queues it for FinishLoading, since its
// fields, or those of objects it refers to, may not be filled yet.
void AssetStore::Keep(Object& object, const SourceLocation& where) {
    _kept.push_back(&object);
    if (Cast<Asset>(&object)) _toEnable.push_back({&object, where});
    if (DescribedTypeOf(object)) _toCheck.push_back({&object, where});
}

void AssetStore::Expect(std::string key, const Type& type, const SourceLocation& where) {
    // An unknown key fails at once, where it is named. Whether the asset has the right type is
    // left to LoadAndCheckAll, because finding out means loading it.
    if (!Exists(key)) throw JsonException(ExplainMissing(key, type));
    _expectations.push_back({std::move(key), &type, where});
}

// A hook or a check may load more, and so come back here; each object is taken off its queue before its turn.
void AssetStore::FinishLoading() {
    // A load begun by a hook ends in a nested call, which drains both queues, including what was
    // waiting here. That is why the loops ask for empty() afresh and hold no iterator.
    while (!_toEnable.empty()) {
        const Unfinished next = _toEnable.front();
        _toEnable.pop_front();
        Attempt(next.Where, [&] { Enable(*Cast<Asset>(next.Made)); });
    }
    while (!_toCheck.empty()) {
        const Unfinished next = _toCheck.front();
        _toCheck.pop_front();
        LocatedCheck check(_mistakes, next.Where);
        const Instance instance = next.Made->Reflect();
        // Each class in the object's hierarchy may have its own check, and each is attempted
        // separately, so one that throws does not hide the findings of the others.
        instance.Description->ForEachClass(instance.Address, [&](const TypeDetails& details, void* self) {
            if (details.Check) Attempt(next.Where, [&] { details.Check(self, check); });
        });
    }
}

void AssetStore::Enable(Asset& asset) {
    // Sweeps out the dead weak references only when the list would have to grow, so they do not
    // pile up and most calls skip the walk.
    if (_enabled.size() == _enabled.capacity()) std::erase(_enabled, nullptr);
    // Listed before its hook runs, so that an asset whose OnEnable throws still gets its
    // OnDisable.
    _enabled.push_back(&asset);
    asset.OnEnable();
}

// Hands out strong references, so an asset in the list cannot be freed while the caller walks it.
std::vector<Ref<Asset>> AssetStore::Enabled() const {
    std::vector<Ref<Asset>> assets;
    for (const Weak<Asset>& asset : _enabled) {
        if (asset) assets.push_back(asset);
    }
    return assets;
}

void AssetStore::LoadAndCheckAll() {
    // Loading everything first gathers the expectations that building adds, before the second loop
    // tests them.
    for (const auto& [key, entry] : _entries) Load(key, TypeOf<Object>());
    // The list is taken out before the loop, so a load in it can add expectations without
    // upsetting the walk.
    for (const auto& [key, type, where] : std::exchange(_expectations, {})) {
        if (!Load(key, *type)) _mistakes.Report(where, ExplainMissing(key, *type));
    }
}

// Unloading

// An object may be let go of when every Ref that holds it is accounted for: the store's own, those of the tree it
// belongs to, and those in the fields of what is let go of with it. Every candidate starts as unused; one with an
// object held from elsewhere is in use, and then so is whatever its own fields hold, until nothing changes. What is
// left holds only itself and the other unused candidates, circles included.
std::vector<std::string> AssetStore::UnloadUnused() {
    // In the middle of a load, objects may be only partly filled, so what they hold cannot be
    // counted yet.
    if (_loadDepth > 0) return {};
    struct Candidate {
        const std::string* Key;
        Entry* Made;
        std::vector<Object*> Parts;
        std::vector<Object*> Owned;  ///< Held by the fields of its parts.
        bool InUse = false;
    };
    std::vector<Candidate> candidates;
    std::unordered_map<const Object*, size_t> candidateOf;
    std::unordered_map<const Object*, uint32_t> knownHolds;  ///< By the store, and within trees.

    const auto join = [&](Object& object, size_t candidate) {
        // False for an object that already belongs to a candidate, which stops the walk when
        // objects are shared or hold each other in a circle.
        if (!candidateOf.emplace(&object, candidate).second) return false;
        candidates[candidate].Parts.push_back(&object);
        return true;
    };
    const std::function<void(SceneObject&, size_t)> joinTree = [&](SceneObject& object, size_t candidate) {
        if (!join(object, candidate)) return;
        for (const Ref<Component>& component : object.Components()) {
            join(*component.AsObject(), candidate);
            ++knownHolds[component.AsObject()];  // The object's list.
            ++knownHolds[&object];               // The component's way to its object.
        }
        for (const Ref<SceneObject>& child : object.Children()) {
            ++knownHolds[child.AsObject()];
            joinTree(*child, candidate);
        }
    };

    for (auto& [key, entry] : _entries) {
        if (!entry.Loaded) continue;
        const size_t index = candidates.size();
        candidates.push_back({&key, &entry});
        ++knownHolds[entry.Loaded.Get()];
        if (auto* root = Cast<SceneObject>(entry.Loaded.Get())) {
            joinTree(*root, index);
            continue;
        }
        join(*entry.Loaded, index);
        // A scene and its prototype tree form one candidate, so they stay or go together.
        if (auto* scene = Cast<SceneAsset>(entry.Loaded.Get()); scene && scene->Prototype) {
            ++knownHolds[scene->Prototype.AsObject()];
            joinTree(*scene->Prototype, index);
        }
    }
    for (const Ref<Object>& kept : _kept) ++knownHolds[kept.Get()];

    for (size_t index = 0; index < candidates.size(); ++index) {
        // The list grows as the parts written inside others are found.
        for (size_t part = 0; part < candidates[index].Parts.size(); ++part) {
            const std::optional<std::vector<Object*>> owned = OwnedThroughFields(*candidates[index].Parts[part]);
            if (!owned) {
                // What this part holds is unknown, so its candidate stays. The holds gathered for
                // it are left out of the sums below, which keeps the things it holds as well.
                candidates[index].InUse = true;
                continue;
            }
            for (Object* held : *owned) {
                // Recorded even if the object joins another candidate or none, because the sums
                // must explain holds between entries too.
                candidates[index].Owned.push_back(held);
                if (BelongsToItsHolder(*held)) join(*held, index);
            }
        }
    }

    // Each round starts again from the fixed counts, because a candidate found to be in use takes
    // its holds out of the sum. InUse only goes from false to true, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        std::unordered_map<const Object*, uint32_t> accounted = knownHolds;
        for (const Candidate& candidate : candidates) {
            if (candidate.InUse) continue;
            for (const Object* held : candidate.Owned) ++accounted[held];
        }
        for (Candidate& candidate : candidates) {
            if (candidate.InUse) continue;
            // Say an asset is held by its entry, by the kept list and by a field of another unused
            // candidate: 3 holds are accounted for. A fourth owner in a scene makes 4 > 3, so it
            // is in use. If instead the other candidate turns out to be in use, its hold no longer
            // counts, and 3 > 2 keeps the asset in the next round.
            candidate.InUse = std::ranges::any_of(
                candidate.Parts, [&](const Object* part) { return ObjectAccess::Owners(*part) > accounted[part]; });
            changed |= candidate.InUse;
        }
    }

    std::vector<std::string> keys;
    std::vector<Entry*> entries;
    std::vector<Object*> parts;
    for (const Candidate& candidate : candidates) {
        if (candidate.InUse) continue;
        keys.push_back(*candidate.Key);
        entries.push_back(candidate.Made);
        parts.insert(parts.end(), candidate.Parts.begin(), candidate.Parts.end());
    }
    if (!entries.empty()) Unload(entries, parts);
    return keys;
}

void AssetStore::Unload(const std::vector<Entry*>& entries, const std::vector<Object*>& parts) {
    // Keeps all parts alive to the end of the function, while the store drops its references and
    // the fields are cleared.
    const std::vector<Ref<Object>> doomed(parts.begin(), parts.end());
    const std::unordered_set<const Object*> leaving(parts.begin(), parts.end());
    // Backwards, so that what was enabled last is disabled first.
    for (size_t i = _enabled.size(); i-- > 0;) {
        const Weak<Asset>& asset = _enabled[i];
        if (!asset || !leaving.contains(asset.Identity().Find())) continue;
        Guarded([&] { asset->OnDisable(); }, asset.Get());
        _enabled[i] = nullptr;
    }
    std::erase(_enabled, nullptr);
    std::erase_if(_kept, [&](const Ref<Object>& kept) { return leaving.contains(kept.Get()); });
    for (Entry* entry : entries) {
        // Both are reset: with Attempted still true, the next Load would return null without
        // building.
        entry->Loaded = nullptr;
        entry->Attempted = false;
    }

    // They may hold each other in a circle.
    Unlinker unlinker;
    for (const Ref<Object>& part : doomed) {
        if (const Instance instance = part->Reflect(); instance.Description)
            unlinker.CopyFields(instance, instance.Address);
    }
    for (const Ref<Object>& part : doomed) {
        // Only roots are destroyed here, as a child goes with its parent.
        if (const auto root = Cast<SceneObject>(part); root && !root->Parent()) root->DestroyImmediately();
    }
}

// Turns an exception into a reported mistake, so that one bad entry, hook or check does not stop
// the rest and Load can still count its depth down.
void AssetStore::Attempt(const SourceLocation& where, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        _mistakes.Report(where, error.what());
    }
}

void AssetStore::Close() {
    // The strong references keep each asset alive until its turn, even if the hook of another lets
    // go of it.
    const std::vector<Ref<Asset>> enabled = Enabled();
    for (size_t i = enabled.size(); i-- > 0;) Guarded([&] { enabled[i]->OnDisable(); }, enabled[i].Get());
    _enabled.clear();
    _entries.clear();

    Unlinker unlinker;
    // Emptied before the walk, so that whatever destruction sets off finds no list that is half
    // worked through.
    for (const Ref<Object>& object : std::exchange(_kept, {})) {
        if (const Instance instance = object->Reflect(); instance.Description)
            unlinker.CopyFields(instance, instance.Address);
        if (const Ref<SceneObject> root = Cast<SceneObject>(object)) root->DestroyImmediately();
    }
}

}  // namespace Engine
