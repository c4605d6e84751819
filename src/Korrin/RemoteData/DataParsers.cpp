/*
 * Moves remote JSON between bundles and the game's data, through parsers that each know some keys.
 * DataParserDefinitionsProvider sorts the parsers by priority and runs an import in two rounds:
 * first definitions are created and raw values cached, then assets and definitions are filled. The
 * passes share the bundle's set of consumed keys, by which RemoteDataHolder, sorted behind lower
 * priorities, decides what to cache. Content errors are mostly logged per key, so that one bad
 * value does not stop the rest of the import.
 */
#include "Korrin/RemoteData/DataParsers.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Utils/Json/JsonAssetUtils.h"

namespace Korrin {

REFLECT(ADataParser<>, AUniqueDefinition) {}

namespace {

/// The authored parsers' id, which their JSON writes as "UniqueID".
template <class TParser>
void DescribeUniqueID(TypeBuilder<TParser>& type) {
    type.Property(
        "UniqueID", [](TParser& parser) { return parser.UniqueID(); },
        [](TParser& parser, std::string id) { parser.SetUniqueID(std::move(id)); });
}

}  // namespace

// The parsed token is left out of the reflected fields because it is derived from _BackingData, on
// demand or at import.
REFLECT_STRUCT(RemoteDataHolder::Entry) {
    FIELD(_Key);
    FIELD(_BackingData);
    FIELD(_Export);
}

// _otherDefinitions is not reflected: it holds what imports added, and each play start clears it.
REFLECT(RemoteDataHolder, ADataParser<>) {
    DescribeUniqueID(type);
    FIELD(_Definitions);
    FIELD(_CacheStrategy);
}

REFLECT_STRUCT(UniversalDataParser::Entry) {
    FIELD(_Key);
    FIELD(_Asset);
}

REFLECT(UniversalDataParser, ADataParser<>) {
    type.With(AssetMenu("UniversalDataParser"));
    DescribeUniqueID(type);
    FIELD(_Definitions);
}

REFLECT_STRUCT(UniversalTranslatorDataParser::Entry) {
    FIELD(_Key);
    FIELD(_Provider);
    FIELD(_CreateMissing);
}

REFLECT(UniversalTranslatorDataParser, ADataParser<>) {
    DescribeUniqueID(type);
    FIELD(_Definitions);
}

REFLECT(DataParserDefinitionsProvider, ADefinitionsProvider<>) {}

int ADataParser<>::CompareTo(const ADataParser<>* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    // Comparing twice instead of subtracting avoids overflow: the holder's priority is the largest
    // int, and taking a negative one from it would not fit. For that priority against 0 this gives
    // 1 - 0 = 1.
    return (Priority() > other->Priority()) - (Priority() < other->Priority());
}

bool ADataParser<>::IsSelected(const std::string& key, const std::vector<std::string>* selected) {
    // A null list selects every key, while an empty list selects none.
    return !selected || std::ranges::find(*selected, key) != selected->end();
}

void ADataParser<>::LogFailure(const std::string& key, const std::exception& error) const {
    Log::Error("[{}] Remote data '{}' could not be read: {}", UniqueID(), key, error.what());
}

namespace {

/// None for a text that is not JSON; then `error` holds the reason, when it is given.
std::optional<Json> TryParse(const std::string& text, std::string* error = nullptr) {
    try {
        return Json::Parse(text);
    } catch (const JsonException& exception) {
        if (error) *error = exception.what();
        return std::nullopt;
    }
}

}  // namespace

// The cache.

const Json* RemoteDataHolder::Entry::Token() const {
    // Parsed at the first read and kept. A failed parse is not remembered, so a broken text is
    // parsed again at each call. The pointer given out leads into this entry and lasts no longer
    // than the entry stays where it is.
    if (!token) token = TryParse(_BackingData);
    return token ? &*token : nullptr;
}

std::vector<std::string> RemoteDataHolder::GetAllSupportedKeys() const {
    std::vector<std::string> keys;
    for (const Entry& entry : _Definitions) keys.push_back(entry._Key);
    for (const Entry& entry : _otherDefinitions) keys.push_back(entry._Key);
    return keys;
}

void RemoteDataHolder::Export(IRemoteDataBundle& bundle, JsonSerializer&,
                              const std::vector<std::string>* selected) const {
    for (const Entry& entry : _Definitions) {
        if (entry._Export && IsSelected(entry._Key, selected)) bundle.DataEntries()[entry._Key] = entry._BackingData;
    }
}

// Authored entries take their new text first; the strategy then decides which other keys are kept.
// This pass must follow the other parsers' preprocess passes, since Unconsumed looks at the keys
// taken so far. A key that a parser takes only in its populate pass, as UniversalDataParser does,
// still counts as unconsumed here and is cached too.
void RemoteDataHolder::ImportPreprocessPass(IRemoteDataBundle& bundle, JsonSerializer&) {
    std::set<std::string> matched;
    for (Entry& entry : _Definitions) {
        const std::string* text = bundle.DataEntries().Find(entry._Key);
        if (!text) continue;
        // Taken before the text is parsed, so a key with broken text still counts as consumed.
        bundle.ConsumedKeys().insert(entry._Key);
        matched.insert(entry._Key);
        // Read the value in force first: a broken text must leave it, even where nothing has read it yet.
        entry.Token();
        entry._BackingData = *text;
        std::string error;
        if (std::optional<Json> token = TryParse(*text, &error)) {
            entry.token = std::move(token);
        } else {
            Log::Error("[{}] Remote data '{}' is not JSON; the earlier value stays: {}", UniqueID(), entry._Key, error);
        }
    }
    switch (_CacheStrategy) {
        case CacheStrategy::None: return;
        case CacheStrategy::Unconsumed:
            for (const auto& [key, text] : bundle.GetUnconsumedEntries()) Cache(key, text);
            return;
        case CacheStrategy::All:
            for (const auto& [key, text] : bundle.DataEntries()) {
                // Authored keys were handled above; caching them again would add a second entry
                // that TryGetValue never reaches behind the authored one.
                if (!matched.contains(key)) Cache(key, text);
            }
            return;
    }
    // Reached when the stored number matches no enumerator. Nothing in the import catches it, so
    // it ends the whole import, unlike a bad text.
    throw std::out_of_range("The remote data cache has an unknown strategy");
}

// Parses before touching the list, so a broken text leaves an earlier value of the key as it was.
void RemoteDataHolder::Cache(const std::string& key, const std::string& text) {
    std::string error;
    std::optional<Json> token = TryParse(text, &error);
    if (!token) {
        Log::Error("[{}] Remote data '{}' is not JSON, and is not kept: {}", UniqueID(), key, error);
        return;
    }
    Entry entry{._Key = key, ._BackingData = text, .token = std::move(token)};
    // Replacing an entry of the same key keeps keys unique in this list, so a second import
    // updates a value instead of hiding behind the old one.
    const auto same = std::ranges::find(_otherDefinitions, key, &Entry::_Key);
    if (same != _otherDefinitions.end()) {
        *same = std::move(entry);
    } else {
        _otherDefinitions.push_back(std::move(entry));
    }
}

// The first entry with the key decides: an authored one whose text does not parse gives null
// without a look at the added ones. Do not hold the pointer across an import, because adding
// entries can move the vector's contents.
const Json* RemoteDataHolder::TryGetValue(std::string_view id) const {
    for (const std::vector<Entry>* entries : {&_Definitions, &_otherDefinitions}) {
        const auto found = std::ranges::find(*entries, id, &Entry::_Key);
        if (found != entries->end()) return found->Token();
    }
    return nullptr;
}

OrderedMap<std::string, Json> RemoteDataHolder::GetAllCachedValues() const {
    OrderedMap<std::string, Json> values;
    for (const std::vector<Entry>* entries : {&_Definitions, &_otherDefinitions}) {
        for (const Entry& entry : *entries) {
            // try_emplace keeps the value already there, so an authored entry wins over an added
            // one of the same key, in the order TryGetValue searches.
            if (const Json* token = entry.Token()) values.try_emplace(entry._Key, *token);
        }
    }
    return values;
}

// Whole assets.

std::vector<std::string> UniversalDataParser::GetAllSupportedKeys() const {
    std::vector<std::string> keys;
    for (const Entry& entry : _Definitions) keys.push_back(entry._Key);
    return keys;
}

void UniversalDataParser::Export(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                                 const std::vector<std::string>* selected) const {
    for (const Entry& entry : _Definitions) {
        if (!entry._Asset || !IsSelected(entry._Key, selected)) continue;
        bundle.DataEntries()[entry._Key] =
            JsonAssetUtils::SerializeAsset(serializer, *entry._Asset, *DescribedTypeOf(*entry._Asset)).Dump();
    }
}

// All the work waits for this pass, so definitions that other parsers create in the preprocess
// pass exist before any asset is filled.
void UniversalDataParser::ImportPopulatePass(IRemoteDataBundle& bundle, JsonSerializer& serializer) {
    for (const Entry& entry : _Definitions) {
        const std::string* text = bundle.DataEntries().Find(entry._Key);
        if (!text) continue;
        bundle.ConsumedKeys().insert(entry._Key);
        try {
            // Throwing sends a missing asset down the same path as a bad text: the failure is
            // logged with the key, and the loop goes on to the next entry.
            if (!entry._Asset) throw JsonException("The entry has no asset");
            JsonAssetUtils::PopulateAssetFromText(serializer, *text, *entry._Asset);
        } catch (const std::exception& error) {
            LogFailure(entry._Key, error);
        }
    }
}

// Families of definitions.

std::vector<std::string> UniversalTranslatorDataParser::GetAllSupportedKeys() const {
    std::vector<std::string> keys;
    for (const Entry& entry : _Definitions) keys.push_back(entry._Key);
    return keys;
}

void UniversalTranslatorDataParser::Export(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                                           const std::vector<std::string>* selected) const {
    for (const Entry& entry : _Definitions) {
        if (entry._Provider && IsSelected(entry._Key, selected))
            bundle.DataEntries()[entry._Key] = entry._Provider->ExportDefinitions(serializer).Dump();
    }
}

void UniversalTranslatorDataParser::ImportPreprocessPass(IRemoteDataBundle& bundle, JsonSerializer& serializer) {
    for (const Entry& entry : _Definitions) {
        const std::string* text = bundle.DataEntries().Find(entry._Key);
        // Without _CreateMissing the key is left unconsumed until the populate pass, by which time
        // a RemoteDataHolder that keeps unconsumed keys has cached its raw text as well.
        if (!entry._CreateMissing || !text) continue;
        bundle.ConsumedKeys().insert(entry._Key);
        try {
            const Json items = Json::Parse(*text);
            if (!items.IsObject()) throw JsonException("It is not an object of definitions");
            if (entry._Provider) entry._Provider->CreateMissingDefinitions(items, serializer);
        } catch (const std::exception& error) {
            LogFailure(entry._Key, error);
        }
    }
}

void UniversalTranslatorDataParser::ImportPopulatePass(IRemoteDataBundle& bundle, JsonSerializer& serializer) {
    for (const Entry& entry : _Definitions) {
        const std::string* text = bundle.DataEntries().Find(entry._Key);
        // An entry without a provider is passed over before its key is marked as consumed.
        if (!entry._Provider || !text) continue;
        bundle.ConsumedKeys().insert(entry._Key);
        try {
            const Json items = Json::Parse(*text);
            if (!items.IsObject()) throw JsonException("It is not an object of definitions");
            entry._Provider->PopulateDefinitions(items, serializer);
        } catch (const std::exception& error) {
            LogFailure(entry._Key, error);
        }
    }
}

// Collections of definitions under one key.

namespace {

/// The key's text as an object of definitions, once the key is taken; none when the bundle lacks it or it is not one.
std::optional<Json> TakeObject(IRemoteDataBundle& bundle, const ADataParser<>& parser, const std::string& key) {
    const std::string* text = bundle.DataEntries().Find(key);
    if (!text) return std::nullopt;
    // Marked before parsing: the key belongs to this parser even when its text turns out to be
    // unusable.
    bundle.ConsumedKeys().insert(key);
    try {
        Json items = Json::Parse(*text);
        if (!items.IsObject()) throw JsonException("It is not an object of definitions");
        return items;
    } catch (const std::exception& error) {
        parser.LogFailure(key, error);
        return std::nullopt;
    }
}

}  // namespace

void CollectionParsing::CreateMissing(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                                      const ADataParser<>& parser, const std::string& key,
                                      ADefinitionsProvider<>* provider) {
    // ATranslatedCollectionParser passes null when creation is off or its translator is absent.
    // The key is still claimed in this pass, which keeps it out of a cache of unconsumed keys.
    if (!provider) {
        if (bundle.DataEntries().Find(key)) bundle.ConsumedKeys().insert(key);
        return;
    }
    const std::optional<Json> items = TakeObject(bundle, parser, key);
    if (!items) return;
    try {
        provider->CreateMissingDefinitions(*items, serializer);
    } catch (const std::exception& error) {
        parser.LogFailure(key, error);
    }
}

void CollectionParsing::Populate(IRemoteDataBundle& bundle, JsonSerializer& serializer, const ADataParser<>& parser,
                                 const std::string& key, const JsonAssetUtils::TryGetAssetDelegate<>& getDefinition) {
    // The text is parsed anew instead of being carried over from CreateMissing, so this pass also
    // works where the preprocess pass did nothing.
    const std::optional<Json> items = TakeObject(bundle, parser, key);
    if (!items) return;
    try {
        JsonAssetUtils::PopulateAssets(serializer, *items, getDefinition);
    } catch (const std::exception& error) {
        parser.LogFailure(key, error);
    }
}

void CollectionParsing::Export(IRemoteDataBundle& bundle, JsonSerializer& serializer, const std::string& key,
                               std::span<const Ref<Asset>> definitions,
                               const JsonAssetUtils::TryGetAssetKeyDelegate<>& keyOf, const Type& definitionType) {
    bundle.DataEntries()[key] = JsonAssetUtils::SerializeAssets(serializer, definitions, keyOf, definitionType).Dump();
}

// The registry.

std::vector<Ref<ADataParser<>>> DataParserDefinitionsProvider::GetParsers() {
    std::vector<Ref<ADataParser<>>> parsers;
    if (const Weak<DataParserDefinitionsProvider> provider = Instance()) parsers = provider->Definitions();
    // The stable sort keeps the registry's order among equals: priorities 0 (A), the largest int,
    // 0 (B) and -1 come out as -1, A, B, the largest int. Without a registry the list is empty,
    // and imports and exports do nothing.
    std::ranges::stable_sort(parsers, {}, [](const Ref<ADataParser<>>& parser) { return parser->Priority(); });
    return parsers;
}

std::vector<std::string> DataParserDefinitionsProvider::GetAllKeys() {
    std::vector<std::string> keys;
    for (const Ref<ADataParser<>>& parser : GetParsers()) {
        for (std::string& key : parser->GetAllSupportedKeys()) {
            // A key that several parsers support is listed once, at the place of the first parser
            // that names it.
            if (std::ranges::find(keys, key) == keys.end()) keys.push_back(std::move(key));
        }
    }
    return keys;
}

void DataParserDefinitionsProvider::ImportDataBundle(JsonSerializer* serializer, IRemoteDataBundle* bundle) {
    if (!bundle) return;
    Ref<JsonSerializer> made;
    // `made` owns the temporary serializer and has to outlive both loops, since `serializer` is
    // only a raw pointer to it.
    if (!serializer) serializer = (made = RemoteDataUtils::CreateTempJsonSerializer()).Get();
    const std::vector<Ref<ADataParser<>>> parsers = GetParsers();
    // Two separate loops, not both passes per parser: a populate pass may need a definition that a
    // later parser creates, and the cache must see the claims of every parser sorted before it.
    for (const Ref<ADataParser<>>& parser : parsers) parser->TryImportPreprocessPass(*bundle, *serializer);
    for (const Ref<ADataParser<>>& parser : parsers) parser->TryImportPopulatePass(*bundle, *serializer);
}

void DataParserDefinitionsProvider::PopulateDataBundle(JsonSerializer* serializer, IRemoteDataBundle& bundle,
                                                       const std::vector<std::string>* selected) {
    Ref<JsonSerializer> made;
    if (!serializer) serializer = (made = RemoteDataUtils::CreateTempJsonSerializer()).Get();
    // Where two parsers write the same key, the later one overwrites the text, so an exported
    // entry of RemoteDataHolder prevails over parsers of lower priority.
    for (const Ref<ADataParser<>>& parser : GetParsers()) parser->TryExport(bundle, *serializer, selected);
}

Ref<JsonSerializer> RemoteDataUtils::CreateTempJsonSerializer() {
    Ref<JsonSerializer> serializer = JsonDataStorageUtils::CreateSerializerSettings();
    // With an authored list of 1 and 2 and a remote list of 3, the object ends up with 3 alone,
    // not with all three.
    serializer->ReplaceCollections = true;
    // Every remote override passes through here, so every field's declared limits hold against the live document.
    serializer->KeepsWithinLimits = true;
    return serializer;
}

}  // namespace Korrin
