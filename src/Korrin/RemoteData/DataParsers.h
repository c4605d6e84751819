#pragma once

#include <optional>

#include "Engine/Json/Json.h"
#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/RemoteData/RemoteDataBundle.h"

namespace Engine {
class JsonSerializer;
}

namespace Korrin {

/// Knows some keys of remote data and writes their JSON into the game's data. An import runs every parser's
/// preprocess pass before any populate pass; an export writes the authored values back into a bundle.
class ADataParser : public AUniqueDefinition {
    REFLECTED(ADataParser);

public:
    /// Lower first.
    virtual int Priority() const { return 0; }
    virtual std::vector<std::string> GetAllSupportedKeys() const = 0;
    /// Only the keys in `selected`, when it is given.
    virtual void Export(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                        const std::vector<std::string>* selected) const = 0;
    virtual void ImportPreprocessPass(IRemoteDataBundle& bundle, JsonSerializer& serializer) {}
    virtual void ImportPopulatePass(IRemoteDataBundle& bundle, JsonSerializer& serializer) {}

protected:
    static bool IsSelected(const std::string& key, const std::vector<std::string>* selected);
    /// Logs a parser's failure with the key, and lets the import go on.
    void LogFailure(const std::string& key, const std::exception& error) const;
};

/// How much the remote-data cache keeps besides its authored keys.
enum class CacheStrategy {
    None,        ///< Only the authored keys.
    Unconsumed,  ///< Also every key that no other parser took in its preprocess pass.
    All,         ///< Also every other key.
};

/// The cache of raw remote values, read by key. Its authored entries hold the defaults; it comes after every other
/// parser.
class RemoteDataHolder final : public ADataParser {
    REFLECTED(RemoteDataHolder);

public:
    /// One cached key.
    struct Entry {
        REFLECTED_STRUCT(Entry);

        const Json* Token() const;

        std::string _Key;
        std::string _BackingData;  ///< The JSON text; the authored one is the default.
        bool _Export = true;
        mutable std::optional<Json> token;
    };

    int Priority() const override { return std::numeric_limits<int>::max(); }
    std::vector<std::string> GetAllSupportedKeys() const override;
    void Export(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                const std::vector<std::string>* selected) const override;
    void ImportPreprocessPass(IRemoteDataBundle& bundle, JsonSerializer& serializer) override;

    /// An authored entry first, then one that an import added.
    const Json* TryGetValue(std::string_view id) const;
    OrderedMap<std::string, Json> GetAllCachedValues() const;

protected:
    void PlayModeStarted() override { _otherDefinitions.clear(); }

private:
    void Cache(const std::string& key, const std::string& text);

    std::vector<Entry> _Definitions;
    CacheStrategy _CacheStrategy = CacheStrategy::Unconsumed;
    std::vector<Entry> _otherDefinitions;
};

/// Populates whole data assets, each from the JSON object of its key.
class UniversalDataParser final : public ADataParser {
    REFLECTED(UniversalDataParser);

public:
    struct Entry {
        REFLECTED_STRUCT(Entry);

        std::string _Key;
        Ref<Asset> _Asset;
    };

    std::vector<std::string> GetAllSupportedKeys() const override;
    void Export(IRemoteDataBundle& bundle, JsonSerializer& serializer,
                const std::vector<std::string>* selected) const override;
    void ImportPopulatePass(IRemoteDataBundle& bundle, JsonSerializer& serializer) override;

private:
    std::vector<Entry> _Definitions;
};

/// Populates a family of definitions from an object of their ids to their bodies, and can make the ones it lacks.
class UniversalTranslatorDataParser final : public ADataParser {
    REFLECTED(UniversalTranslatorDataParser);

public:
    struct Entry {
        REFLECTED_STRUCT(Entry);

        std::string _Key;
        Ref<ABaseDefinitionsProvider> _Provider;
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
class DataParserDefinitionsProvider final : public ADefinitionsProvider<ADataParser, DataParserDefinitionsProvider> {
    REFLECTED(DataParserDefinitionsProvider);

public:
    /// By priority; equal ones keep the registry's order.
    static std::vector<Ref<ADataParser>> GetParsers();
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
