#pragma once

#include <functional>

#include "Korrin/Data/AUniqueDefinition.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Utils/Json/JsonAssetUtils.h"

namespace Engine {
class JsonSerializer;
}

namespace Korrin {

template <class TDefinition = void, class TProvider = void>
class ADefinitionsProvider;

/// Lists the definitions of one family: those that its content names, which fixes their order, and then every other
/// one in the content in the order of their keys. ADefinitionsProvider<> is any provider;
/// ADefinitionsProvider<TDefinition> the provider of one family, and ADefinitionsProvider<TDefinition, TProvider> one
/// that is reached as Instance().
template <>
class ADefinitionsProvider<void, void> : public EnhancedDataAsset, public virtual IGlobalData {
    REFLECTED(ADefinitionsProvider);

public:
    virtual const Type& GetDefinitionType() const = 0;
    virtual const std::vector<Ref<Asset>>& GetAllDefinitions() const;
    bool RequireAllDefinitions() const { return _RequireAllDefinitions; }

    /// The first with exactly that id, or null.
    virtual Asset* FindDefinition(std::string_view uniqueID) const;
    virtual bool ContainsDefinition(std::string_view uniqueID) const { return FindDefinition(uniqueID) != nullptr; }
    /// Whether that very asset is listed.
    virtual bool ContainsDefinition(const Asset& definition) const;
    /// False when it is listed already or belongs to another family.
    virtual bool AddDefinition(Asset& definition);
    virtual bool RemoveDefinition(Asset& definition);

    /// An object with each definition's body under its id.
    virtual Json ExportDefinitions(JsonSerializer& serializer) const;
    /// Makes an empty definition for each id of such an object that is not listed.
    virtual void CreateMissingDefinitions(const Json& itemCollection, JsonSerializer& serializer) = 0;
    /// Reads the bodies of such an object into the listed definitions.
    virtual void PopulateDefinitions(const Json& itemCollection, JsonSerializer& serializer);

protected:
    virtual const std::string& IdOf(const Asset& definition) const = 0;
    std::string LogHeader() const;

private:
    std::vector<Ref<Asset>>& List() const;
    void Collect() const;
    bool PassesFolderFilters(std::string_view key) const;
    void CheckListed(ContentCheck& check) const;

    std::vector<Ref<Asset>> _Definitions;
    bool _RequireAllDefinitions = true;           ///< False: only those in Definitions belong.
    std::vector<std::string> _FolderPathFilters;  ///< If there are any, only these folders of the content are searched.

    mutable std::optional<std::vector<Ref<Asset>>> _list;
};

/// The provider of the TDefinition family.
template <class TDefinition>
class ADefinitionsProvider<TDefinition, void> : public ADefinitionsProvider<> {
public:
    using Filter = std::function<bool(TDefinition&)>;

    const Type& GetDefinitionType() const override { return TypeOf<TDefinition>(); }
    std::vector<Ref<TDefinition>> Definitions() const { return GetDefinitions(); }

    using ADefinitionsProvider<>::AddDefinition;
    using ADefinitionsProvider<>::ContainsDefinition;
    using ADefinitionsProvider<>::RemoveDefinition;
    bool ContainsDefinition(const TDefinition& definition) const {
        return ADefinitionsProvider<>::ContainsDefinition(static_cast<const Asset&>(definition));
    }
    /// Appends it unless it is listed already. A provider that adds more does it here: an asset of the family given
    /// to the untyped form comes here too.
    virtual bool AddDefinition(TDefinition& definition) { return ADefinitionsProvider<>::AddDefinition(definition); }
    bool AddDefinition(Asset& definition) override {
        auto* typed = dynamic_cast<TDefinition*>(&definition);
        return typed && AddDefinition(*typed);
    }
    /// Its first occurrence.
    bool RemoveDefinition(TDefinition& definition) { return ADefinitionsProvider<>::RemoveDefinition(definition); }

    /// Null, without a word, when there is none. (A translator's own GetDefinition follows its migrations instead.)
    virtual Ref<TDefinition> GetDefinition(std::string_view uniqueID) const { return TryGetDefinition(uniqueID); }
    Ref<TDefinition> TryGetDefinition(std::string_view uniqueID) const {
        return static_cast<TDefinition*>(FindDefinition(uniqueID));
    }
    Ref<TDefinition> TryGetDefinition(const Filter& predicate) const {
        for (const Ref<Asset>& listed : GetAllDefinitions()) {
            auto& definition = static_cast<TDefinition&>(*listed);
            if (predicate && predicate(definition)) return &definition;
        }
        return nullptr;
    }

    /// Those of a subclass, if one is named, that pass the filter, if there is one.
    template <class TSpecificDefinition = TDefinition>
    std::vector<Ref<TSpecificDefinition>> GetDefinitions(
        const std::type_identity_t<std::function<bool(TSpecificDefinition&)>>& filter = {}) const {
        std::vector<Ref<TSpecificDefinition>> found;
        for (const Ref<Asset>& listed : GetAllDefinitions()) {
            auto* definition = dynamic_cast<TSpecificDefinition*>(static_cast<TDefinition*>(listed.Get()));
            if (definition && (!filter || filter(*definition))) found.emplace_back(definition);
        }
        return found;
    }

    /// A TDefinition, or the subclass that "$type" names, for each member of the object whose id is not listed; each
    /// goes to OnMissingDefinitionCreated.
    void CreateMissingDefinitions(const Json& itemCollection, JsonSerializer& serializer) override {
        JsonAssetUtils::CreateMissingAssets<TDefinition>(
            serializer, itemCollection, [this](const std::string& id) { return ContainsDefinition(id); },
            [this](const std::string& id, const Json& body, const Ref<TDefinition>& definition) {
                OnMissingDefinitionCreated(id, body, definition);
            });
    }

protected:
    const std::string& IdOf(const Asset& definition) const override {
        return static_cast<const TDefinition&>(definition).UniqueID();
    }
    /// `definition` is null when none could be made of the body; one that was is appended.
    virtual void OnMissingDefinitionCreated(const std::string& /*itemID*/, const Json& /*jsonObject*/,
                                            const Ref<TDefinition>& definition) {
        if (definition) AddDefinition(*definition);
    }
};

/// A provider that is reached as `Instance()`: TProvider is the deriving class, registered in the global data.
template <class TDefinition, class TProvider>
class ADefinitionsProvider : public ADefinitionsProvider<TDefinition> {
public:
    static Weak<TProvider> Instance() { return GlobalData::Get<TProvider>(); }
    static bool HasInstance() { return static_cast<bool>(Instance()); }
};

}  // namespace Korrin
