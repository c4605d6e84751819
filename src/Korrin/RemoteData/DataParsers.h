#pragma once

#include <optional>
#include <span>

#include "Engine/Json/Json.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/RemoteData/RemoteDataBundle.h"
#include "Korrin/Utils/Json/JsonAssetUtils.h"

namespace Engine {
class JsonSerializer;
}

namespace Korrin {

/// Knows some keys of remote data and writes their JSON into the game's data. An import runs every parser's
/// preprocess pass before any populate pass; an export writes the authored values back into a bundle. A parser reads
/// one class of bundles (ADataParser<TBundle>; ADataParser<> is any parser), and its passes skip every other.
template <class TBundle = void>
class ADataParser;

template <>
class ADataParser<void> : public AUniqueDefinition {
    REFLECTED(ADataParser);

public:
    /// 0 for the same parser, 1 against none, else the sign of the priorities' difference.
    virtual int CompareTo(const ADataParser<>* other) const;
    /// Lower first.
    virtual int Priority() const { return 0; }
    virtual std::vector<std::string> GetAllSupportedKeys() const = 0;
    virtual bool CanConvert(const BundleType& type) const = 0;
    bool CanConvert(const IRemoteDataBundle& bundle) const { return CanConvert(bundle.GetBundleType()); }
    template <class T>
    bool CanConvert() const {
        return CanConvert(BundleType::Of<T>());
    }
    /// Each runs its pass when the parser reads the bundle's class, and tells whether it did. An export takes only the
    /// keys in `selected`, when it is given.
    virtual bool TryExport(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                           const std::vector<std::string>* selected) const = 0;
    virtual bool TryImportPreprocessPass(IRemoteDataBundle& bundle, JsonSerializer& serializer) = 0;
    virtual bool TryImportPopulatePass(IRemoteDataBundle& bundle, JsonSerializer& serializer) = 0;

    /// Logs a parser's failure with the key, and lets the import go on.
    void LogFailure(const std::string& key, const std::exception& error) const;

protected:
    static bool IsSelected(const std::string& key, const std::vector<std::string>* selected);
};

/// A parser of the bundles that are TBundles.
template <class TBundle>
class ADataParser : public ADataParser<> {
public:
    bool CanConvert(const BundleType& type) const override { return type.Is<TBundle>(); }
    using ADataParser<>::CanConvert;

    bool TryExport(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                   const std::vector<std::string>* selected) const override {
        auto* typed = dynamic_cast<TBundle*>(&bundle);
        if (typed) Export(*typed, serializer, selected);
        return typed != nullptr;
    }
    bool TryImportPreprocessPass(IRemoteDataBundle& bundle, JsonSerializer& serializer) override {
        auto* typed = dynamic_cast<TBundle*>(&bundle);
        if (typed) ImportPreprocessPass(*typed, serializer);
        return typed != nullptr;
    }
    bool TryImportPopulatePass(IRemoteDataBundle& bundle, JsonSerializer& serializer) override {
        auto* typed = dynamic_cast<TBundle*>(&bundle);
        if (typed) ImportPopulatePass(*typed, serializer);
        return typed != nullptr;
    }

    virtual void Export(TBundle& bundle, JsonSerializer& serializer,
                        const std::vector<std::string>* selected) const = 0;
    virtual void ImportPreprocessPass(TBundle& bundle, JsonSerializer& serializer) = 0;
    virtual void ImportPopulatePass(TBundle& bundle, JsonSerializer& serializer) = 0;
};

/// The work of the collection parsers below, which hand it their one key and their lookups.
namespace CollectionParsing {

/// Makes the definitions that the key's object names and the family lacks; taken in the preprocess pass.
void CreateMissing(IRemoteDataBundle& bundle, JsonSerializer& serializer, const ADataParser<>& parser,
                   const std::string& key, ADefinitionsProvider<>* provider);
/// Fills each definition found by its key from the member of that key.
void Populate(IRemoteDataBundle& bundle, JsonSerializer& serializer, const ADataParser<>& parser,
              const std::string& key, const JsonAssetUtils::TryGetAssetDelegate<>& getDefinition);
void Export(IRemoteDataBundle& bundle, JsonSerializer& serializer, const std::string& key,
            std::span<const Ref<Asset>> definitions, const JsonAssetUtils::TryGetAssetKeyDelegate<>& keyOf,
            const Type& definitionType);

}  // namespace CollectionParsing

/// One key whose JSON is an object of a family's definitions by their keys.
template <class TBundle, class TDefinition>
class ACollectionParser : public ADataParser<TBundle> {
    REFLECTED_TEMPLATE(ACollectionParser, ADataParser<>) {
        // Authored earlier as the title data's key.
        FIELD(_DataEntryKey).Json("DataEntryKey").Alias("_TitleDataKey").Alias("TitleDataKey");
    }

    const std::string& DataEntryKey() const { return _DataEntryKey; }
    /// The key and "DataParser".
    const std::string& UniqueID() const override {
        _uniqueId = _DataEntryKey + "DataParser";
        return _uniqueId;
    }
    std::vector<std::string> GetAllSupportedKeys() const override { return {_DataEntryKey}; }

    virtual Ref<TDefinition> TryGetDefinition(const std::string& key) const = 0;
    virtual std::vector<Ref<TDefinition>> GetDefinitions() const = 0;
    virtual std::optional<std::string> TryGetDefinitionKey(TDefinition& definition) const = 0;

    void Export(TBundle& bundle, JsonSerializer& serializer, const std::vector<std::string>* selected) const override {
        if (!ADataParser<>::IsSelected(_DataEntryKey, selected)) return;
        const std::vector<Ref<TDefinition>> definitions = GetDefinitions();
        const std::vector<Ref<Asset>> assets(definitions.begin(), definitions.end());
        CollectionParsing::Export(
            bundle, serializer, _DataEntryKey, assets,
            [this](Asset& asset) { return TryGetDefinitionKey(static_cast<TDefinition&>(asset)); },
            TypeOf<TDefinition>());
    }
    void ImportPreprocessPass(TBundle&, JsonSerializer&) override {}
    void ImportPopulatePass(TBundle& bundle, JsonSerializer& serializer) override {
        CollectionParsing::Populate(bundle, serializer, *this, _DataEntryKey,
                                    [this](const std::string& key) { return Ref<Asset>(TryGetDefinition(key)); });
    }

private:
    std::string _DataEntryKey;
    mutable std::string _uniqueId;
};

/// A collection parser over the family that a definitions provider of the global data holds, found by its class.
template <class TBundle, class TDefinition, class TTranslator>
class ATranslatedCollectionParser : public ACollectionParser<TBundle, TDefinition> {
    REFLECTED_TEMPLATE(ATranslatedCollectionParser, ACollectionParser<TBundle, TDefinition>) { FIELD(_CreateMissing); }

    static Weak<TTranslator> Translator() { return TTranslator::Instance(); }

    Ref<TDefinition> TryGetDefinition(const std::string& key) const override {
        const Weak<TTranslator> translator = Translator();
        return translator ? translator->TryGetDefinition(key) : nullptr;
    }
    std::vector<Ref<TDefinition>> GetDefinitions() const override {
        const Weak<TTranslator> translator = Translator();
        return translator ? translator->Definitions() : std::vector<Ref<TDefinition>>();
    }
    /// The id that saves know it by.
    std::optional<std::string> TryGetDefinitionKey(TDefinition& definition) const override {
        return definition.SaveID();
    }
    void ImportPreprocessPass(TBundle& bundle, JsonSerializer& serializer) override {
        const Weak<TTranslator> translator = Translator();
        CollectionParsing::CreateMissing(bundle, serializer, *this, this->DataEntryKey(),
                                         _CreateMissing && translator ? translator.Get() : nullptr);
    }

private:
    bool _CreateMissing = false;
};

/// How much the remote-data cache keeps besides its authored keys.
enum class CacheStrategy {
    None,        ///< Only the authored keys.
    Unconsumed,  ///< Also every key that no other parser took in its preprocess pass.
    All,         ///< Also every other key.
};

/// The cache of raw remote values, read by key. Its authored entries hold the defaults; it comes after every other
/// parser.
class RemoteDataHolder final : public ADataParser<IRemoteDataBundle> {
    REFLECTED(RemoteDataHolder);

public:
    /// One cached key.
    struct Entry {
        REFLECTED_STRUCT(Entry);

        const Json* Token() const;
        /// By key, ordinal.
        int CompareTo(const Entry& other) const { return _Key.compare(other._Key); }

        std::string _Key;
        std::string _BackingData;  ///< The JSON text; the authored one is the default.
        bool _Export = true;
        mutable std::optional<Json> token;
    };

    RemoteDataHolder() { SetUniqueID("DataHolder"); }

    int Priority() const override { return std::numeric_limits<int>::max(); }
    std::vector<std::string> GetAllSupportedKeys() const override;
    void Export(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                const std::vector<std::string>* selected) const override;
    void ImportPreprocessPass(IRemoteDataBundle& bundle, JsonSerializer& serializer) override;
    void ImportPopulatePass(IRemoteDataBundle&, JsonSerializer&) override {}

    /// An authored entry first, then one that an import added.
    const Json* TryGetValue(std::string_view id) const;
    OrderedMap<std::string, Json> GetAllCachedValues() const;

protected:
    void PlayModeStarted() override {
        ADataParser<IRemoteDataBundle>::PlayModeStarted();
        _otherDefinitions.clear();
    }

private:
    void Cache(const std::string& key, const std::string& text);

    std::vector<Entry> _Definitions;
    CacheStrategy _CacheStrategy = CacheStrategy::Unconsumed;
    std::vector<Entry> _otherDefinitions;
};

/// Populates whole data assets, each from the JSON object of its key.
class UniversalDataParser final : public ADataParser<IRemoteDataBundle> {
    REFLECTED(UniversalDataParser);

public:
    struct Entry {
        REFLECTED_STRUCT(Entry);

        /// By key, ordinal.
        int CompareTo(const Entry& other) const { return _Key.compare(other._Key); }

        std::string _Key;
        Ref<Asset> _Asset;
    };

    std::vector<std::string> GetAllSupportedKeys() const override;
    void Export(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                const std::vector<std::string>* selected) const override;
    void ImportPreprocessPass(IRemoteDataBundle&, JsonSerializer&) override {}
    void ImportPopulatePass(IRemoteDataBundle& bundle, JsonSerializer& serializer) override;

private:
    std::vector<Entry> _Definitions;
};

/// Populates a family of definitions from an object of their ids to their bodies, and can make the ones it lacks.
class UniversalTranslatorDataParser final : public ADataParser<IRemoteDataBundle> {
    REFLECTED(UniversalTranslatorDataParser);

public:
    struct Entry {
        REFLECTED_STRUCT(Entry);

        /// By key, ordinal.
        int CompareTo(const Entry& other) const { return _Key.compare(other._Key); }

        std::string _Key;
        Ref<ADefinitionsProvider<>> _Provider;
        bool _CreateMissing = false;
    };

    std::vector<std::string> GetAllSupportedKeys() const override;
    void Export(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                const std::vector<std::string>* selected) const override;
    void ImportPreprocessPass(IRemoteDataBundle& bundle, JsonSerializer& serializer) override;
    void ImportPopulatePass(IRemoteDataBundle& bundle, JsonSerializer& serializer) override;

private:
    std::vector<Entry> _Definitions;
};

/// Every parser of the content.
class DataParserDefinitionsProvider final : public ADefinitionsProvider<ADataParser<>, DataParserDefinitionsProvider> {
    REFLECTED(DataParserDefinitionsProvider);

public:
    /// By priority; equal ones keep the registry's order.
    static std::vector<Ref<ADataParser<>>> GetParsers();
    /// Those that read a TBundle, in the same order.
    template <class TBundle>
    static std::vector<Ref<ADataParser<>>> GetParsers() {
        std::vector<Ref<ADataParser<>>> parsers = GetParsers();
        std::erase_if(parsers, [](const Ref<ADataParser<>>& parser) { return !parser->CanConvert<TBundle>(); });
        return parsers;
    }
    static std::vector<std::string> GetAllKeys();
    /// Without a serializer, one made by RemoteDataUtils.
    static void ImportDataBundle(JsonSerializer* serializer, IRemoteDataBundle* bundle);
    static void PopulateDataBundle(JsonSerializer* serializer, IRemoteDataBundle& bundle,
                                   const std::vector<std::string>* selected = nullptr);
};

/// Reading remote data into existing objects.
namespace RemoteDataUtils {

/// A serializer of its own, with the storage serializer's settings, whose lists and mappings replace those that an
/// object holds: remote text stands in place of the authored values. A value outside its field's limits is refused,
/// with a warning, and the field keeps what it held.
Ref<JsonSerializer> CreateTempJsonSerializer();

}  // namespace RemoteDataUtils

}  // namespace Korrin
