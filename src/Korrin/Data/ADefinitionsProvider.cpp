/*
 * Keeps the list of one family's definitions, and finds, adds, removes, exports and fills them by
 * id. The queries and edits here go through List, which has Collect build the list on first use;
 * later edits change that list and not the serialized _Definitions. Lookups walk the list from the
 * front, so its order decides which of two equal ids is found.
 */
#include "Korrin/Data/ADefinitionsProvider.h"

#include <algorithm>

#include "Engine/Assets/Assets.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Debugging/LogHeaders.h"

namespace Korrin {

REFLECT(ADefinitionsProvider<>, EnhancedDataAsset) {
    type.Check(&ADefinitionsProvider<>::CheckListed);
    FIELD(_Definitions).Alias("_definitions").Alias("definitions").Alias("Definitions");
    FIELD(_RequireAllDefinitions).Alias("_EnableContainsAllValidation");
    FIELD(_FolderPathFilters);
}

const std::vector<Ref<Asset>>& ADefinitionsProvider<>::GetAllDefinitions() const {
    // The caller gets the list itself, so adding or removing definitions while walking it breaks
    // the walk.
    return List();
}

Asset* ADefinitionsProvider<>::FindDefinition(std::string_view uniqueID) const {
    for (const Ref<Asset>& definition : List()) {
        if (IdOf(*definition) == uniqueID) return definition.Get();
    }
    return nullptr;
}

bool ADefinitionsProvider<>::ContainsDefinition(const Asset& definition) const {
    return std::ranges::find(List(), &definition, &Ref<Asset>::Get) != List().end();
}

bool ADefinitionsProvider<>::AddDefinition(Asset& definition) {
    if (!GetDefinitionType().IsInstance(&definition) || ContainsDefinition(definition)) return false;
    List().emplace_back(&definition);
    return true;
}

bool ADefinitionsProvider<>::RemoveDefinition(Asset& definition) {
    // The first occurrence only; the list never holds one twice, as it is collected and added to.
    auto& list = List();
    const auto found = std::ranges::find(list, &definition);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

Json ADefinitionsProvider<>::ExportDefinitions(JsonSerializer& serializer) const {
    Json items = Json::MakeObject();
    for (const Ref<Asset>& definition : List()) {
        items.Set(IdOf(*definition), serializer.WriteBody(*definition, &GetDefinitionType()));
    }
    return items;
}

void ADefinitionsProvider<>::PopulateDefinitions(const Json& itemCollection, JsonSerializer& serializer) {
    for (const auto& [id, body] : itemCollection.Members()) {
        if (!body.IsObject()) continue;
        // Ids that are not listed are passed over, so CreateMissingDefinitions has to run first if
        // their bodies are to be read.
        if (Asset* definition = FindDefinition(id)) serializer.Populate(body, *definition);
    }
}

std::string ADefinitionsProvider<>::LogHeader() const {
    return LogHeaders::I(*this);
}

/// Collected at the first question, not on loading: the definitions may themselves refer to their provider.
std::vector<Ref<Asset>>& ADefinitionsProvider<>::List() const {
    if (!_list) Collect();
    return *_list;
}

void ADefinitionsProvider<>::Collect() const {
    // The list must exist before the loop below, because ContainsDefinition and FindDefinition ask
    // List, which would otherwise start collecting again without end.
    _list.emplace();
    std::vector<Ref<Asset>> candidates = _Definitions;
    if (_RequireAllDefinitions) {
        for (const std::string& key : Assets::KeysOf(GetDefinitionType())) {
            if (PassesFolderFilters(key)) candidates.push_back(Assets::Load<Asset>(key));
        }
    }
    // The named ones come first and are dropped when their keys bring them up again: with B named
    // and A, B and C in the content, the list is B, A, C.
    for (const Ref<Asset>& definition : candidates) {
        if (!GetDefinitionType().IsInstance(definition.Get()) || ContainsDefinition(*definition)) continue;
        // A second asset with the same id is reported but still listed; lookups by id go on
        // finding the first.
        if (const Asset* first = ADefinitionsProvider<>::FindDefinition(IdOf(*definition))) {
            Debug::LogErrorFormat("{}Duplicate id '{}' in {} and {}", LogHeader(), IdOf(*definition), first->ToString(),
                                  definition->ToString());
        }
        _list->push_back(definition);
    }
}

bool ADefinitionsProvider<>::PassesFolderFilters(std::string_view key) const {
    const auto holdsKey = [&](const std::string& folder) {
        // The closing slash keeps the match to whole folder names: "Data/Items" takes
        // "Data/Items/Sword" but not "Data/ItemsOld/Sword".
        return key.starts_with(folder.ends_with('/') ? folder : folder + '/');
    };
    return _FolderPathFilters.empty() || std::ranges::any_of(_FolderPathFilters, holdsKey);
}

void ADefinitionsProvider<>::CheckListed(ContentCheck& check) const {
    for (const Ref<Asset>& definition : _Definitions) {
        if (!definition || GetDefinitionType().IsInstance(definition.Get())) continue;
        check.Report(fmt::format("{} is not a {}", definition->ToString(), GetDefinitionType().Name()));
    }
}

}  // namespace Korrin
