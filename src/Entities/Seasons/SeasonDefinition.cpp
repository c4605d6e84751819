/*
 * Turns authored season data into season instances, and registers the fields and JSON names of
 * that data. Definitions and generators both work through UpdateInstances: presets yield
 * prototypes for a given time, and each prototype refreshes the season of the same identifier in
 * the SeasonDictionary or adds a new one. A definition passes itself to the seasons it adds, while
 * a generator's records take the definition from a field or from a resolver that picks by index.
 * Matching by identifier lets the update run again and again without adding a season twice.
 * Nothing here removes a season.
 */
#include "Entities/Seasons/SeasonDefinition.h"

#include "Engine/Reflection/Clone.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonModule.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/Utils/Json/KeyedConverters.h"

namespace Entities {
inline namespace Seasonality {

REFLECT(ASeasonPreset, Object) {
    FIELD(_ID).Json("id");
}

REFLECT(UniqueSeasonPreset, ASeasonPreset) {
    type.JsonName("UniqueSeasonPreset");
    FIELD(_StartDate).Json("Start");
    FIELD(_Duration).Json("Duration");
    FIELD(_AnnounceSeason)
        .Json("AnnounceSeason")
        .With(Tooltip("If enabled, the season will be set into the announcement state before it starts."));
    FIELD(_AnnounceOffset).Json("AnnounceOffset");
}

REFLECT(PeriodicSeasonPreset, ASeasonPreset) {
    type.JsonName("PeriodicSeasonPreset");
    FIELD(_CyclesStart).Json("Start");
    FIELD(_CyclesEnd).Json("End");
    FIELD(_Duration).Json("Duration");
    FIELD(_Cooldown).Json("Cooldown");
    FIELD(_IndexOffset).Json("IdxOffset");
}

REFLECT(SeasonDefinition, SavedDefinition) {
    FIELD(_Enabled).Json("enabled");
    FIELD(_Presets).Json("presets").Alias("_Templates").Alias("Templates");
    // The list has no JSON name of its own. The "modules" property below exposes the same
    // templates keyed by unique id, and its setter refills this list.
    FIELD(_ModulesTemplates);
    DictionaryConverter<std::string, Ref<ASeasonModule>>::Property(type, "modules",
                                                                   &SeasonDefinition::ModulesTemplatesDictionary,
                                                                   &SeasonDefinition::SetModulesTemplatesDictionary);
}

REFLECT(SeasonDefinitionTranslator, ADefinitionsTranslator) {}

REFLECT(AIndexDefinitionResolver, Object) {}

REFLECT(SequenceDefinitionResolver, AIndexDefinitionResolver) {
    type.JsonName("SequenceDefinitionResolver");
    FIELD(_Definitions).Json("definitions");
}

REFLECT_STRUCT(SpecificDefinitionResolver::Record) {
    FIELD(_Index).Json("index");
    FIELD(_Definition).Json("def");
}

REFLECT(SpecificDefinitionResolver, AIndexDefinitionResolver) {
    type.JsonName("SpecificDefinitionResolver");
    FIELD(_Definitions).Json("definitions");
}

REFLECT_STRUCT(IndexMultiDefinitionResolver::Record) {
    FIELD(_Resolver).Json("resolver");
}

REFLECT(IndexMultiDefinitionResolver, AIndexDefinitionResolver) {
    type.JsonName("IndexMultiDefinitionResolver");
    FIELD(_Resolvers).Json("resolvers");
}

REFLECT(ASeasonGeneratorRecord, Object) {}

REFLECT(UniqueSeasonGeneratorRecord, ASeasonGeneratorRecord) {
    type.JsonName("UniqueSeasonGeneratorRecord");
    FIELD(_Definition).Json("definition");
    FIELD(_Presets).Json("presets").Alias("_Templates").Alias("Templates");
}

REFLECT(IndexedSeasonGeneratorRecord, ASeasonGeneratorRecord) {
    type.JsonName("IndexedSeasonGeneratorRecord");
    FIELD(_Resolver).Json("resolver");
    FIELD(_Presets).Json("presets").Alias("_Templates").Alias("Templates");
}

REFLECT(ASeasonGenerator, AUniqueDefinition) {}

REFLECT(SeasonGenerator, ASeasonGenerator) {
    type.JsonName("SeasonGenerator");
    FIELD(_AheadGeneration).Json("aheadGeneration");
    FIELD(_Records).Json("records");
}

REFLECT(SeasonGeneratorProvider, ADefinitionsProvider<>) {}

// The dictionary.

SeasonInstance* SeasonDictionary::Find(const SeasonIdentifier& id) const {
    // Entries are read without a null check because TryAdd, the one way in, refuses a null season
    // and a season without an identifier.
    for (const Ref<SeasonInstance>& season : _seasons) {
        if (SameSeason(season->ID().Get(), &id)) return season.Get();
    }
    return nullptr;
}

bool SeasonDictionary::TryAdd(Ref<SeasonInstance> season) {
    if (!season || !season->ID() || Find(*season->ID())) return false;
    _seasons.push_back(std::move(season));
    return true;
}

// The definition counts only when the season is created here; a season that exists is refreshed
// from the prototype and the argument is ignored.
void AddOrRefresh(SeasonDictionary& instances, const SeasonPrototype& prototype,
                  const Ref<SeasonDefinition>& definition) {
    if (!prototype.ID) return;
    if (SeasonInstance* season = instances.Find(*prototype.ID)) {
        season->TryRefreshFromPrototype(prototype);
    } else {
        instances.TryAdd(New<SeasonInstance>(prototype, definition));
    }
}

// Presets.

std::vector<SeasonPrototype> UniqueSeasonPreset::GeneratePrototypes(const SeasonGeneratorContext& context) const {
    // The end is exclusive: at exactly EndDate the season is no longer yielded. One that lies
    // ahead is yielded however far off it is, since GenerationTime is not consulted.
    if (context.CurrentTime >= EndDate()) return {};
    // An authored offset has no effect while announcing is off.
    const TimeSpan offset = _AnnounceSeason ? TimeSpan(_AnnounceOffset) : TimeSpan::ZERO;
    return {{New<SeasonIdentifier>(_ID), _StartDate, _Duration, offset}};
}

void UniqueSeasonPreset::SetEndDate(DateTime end) {
    _Duration = end - _StartDate;
    _StartDate = _StartDate.WithKind(end.Kind());
}

bool PeriodicSeasonPreset::HasCycles() const {
    if (CycleLength() > TimeSpan::ZERO) return true;
    // Presets are asked again at each update, so the exchange tests the old flag and sets it in
    // one step: the first call logs, later ones stay silent.
    if (!std::exchange(_reportedNoCycles, true)) {
        Debug::LogErrorFormat(
            "[PeriodicSeasonPreset] The seasons of '{}' have no positive cycle length; it yields none", _ID);
    }
    return false;
}

SeasonPrototype PeriodicSeasonPreset::Prototype(int64_t index, DateTime start) const {
    // Periodic seasons carry no announce offset, whereas a unique preset passes one even when it
    // is zero.
    return {New<IndexedSeasonIdentifier>(_ID, index), start, _Duration, std::nullopt};
}

DateTime PeriodicSeasonPreset::CalculateStart(DateTime time) const {
    // The same guard as HasCycles, but without the log entry.
    if (CycleLength() <= TimeSpan::ZERO) return time;
    return TimerUtils::GetLastCycleExpiration(time, CycleLength(), DateTime(_CyclesStart));
}

// Yields up to two seasons, the running one and the next. With Duration 5 days, Cooldown 2 days
// and an index offset of 1, day 15 after CyclesStart has 2 passed cycles, so the cycle began on
// day 14. Day 15 is before day 19, so season 3 is yielded, and season 4 follows with its start on
// day 21. On day 20 the cooldown runs and only season 4 is yielded.
std::vector<SeasonPrototype> PeriodicSeasonPreset::GeneratePrototypes(const SeasonGeneratorContext& context) const {
    // A first cycle that starts later than the current time plus the padding plus four days is too
    // far off. HasCycles must hold before the division into cycles below.
    if (context.GenerationTime() < _CyclesStart || !HasCycles()) return {};
    const int64_t passed = TimerUtils::GetPassedCycles(context.CurrentTime, CycleLength(), DateTime(_CyclesStart));
    const DateTime cycleStart = _CyclesStart + CycleLength() * static_cast<double>(passed);
    // Only starts are held against CyclesEnd, so a season that begins just before it still runs
    // its full duration.
    if (cycleStart >= _CyclesEnd || passed < 0) return {};
    const int64_t index = passed + _IndexOffset;
    std::vector<SeasonPrototype> prototypes;
    if (context.CurrentTime < cycleStart + _Duration) prototypes.push_back(Prototype(index, cycleStart));
    const DateTime nextStart = cycleStart + CycleLength();
    if (nextStart < _CyclesEnd) prototypes.push_back(Prototype(index + 1, nextStart));
    return prototypes;
}

std::optional<SeasonPrototype> PeriodicSeasonPreset::TryGeneratePrototype(int index) const {
    // Undoes the offset that GeneratePrototypes adds, so both give the same start for the same
    // index. With an offset of 10, index 12 is cycle 2, and index 9 would be cycle -1, which has
    // no season.
    const int64_t cycle = index - _IndexOffset;
    if (cycle < 0 || !HasCycles()) return std::nullopt;
    const DateTime start = _CyclesStart + CycleLength() * static_cast<double>(cycle);
    if (start >= _CyclesEnd) return std::nullopt;
    return Prototype(index, start);
}

// Definitions.

const OrderedMap<std::string, Ref<ASeasonModule>>& SeasonDefinition::ModulesTemplatesDictionary() const {
    // Once built, the dictionary is returned as it is; only SetModulesTemplatesDictionary replaces
    // it. Code that changes the list by another path would leave the two out of step.
    if (_modulesTemplatesDictionary) return *_modulesTemplatesDictionary;
    OrderedMap<std::string, Ref<ASeasonModule>>& modules = _modulesTemplatesDictionary.emplace();
    for (const Ref<ASeasonModule>& module : _ModulesTemplates) {
        if (!module) continue;
        // The first of an id wins, as it would in the list.
        if (!modules.contains(module->UniqueID())) modules[module->UniqueID()] = module;
    }
    return modules;
}

void SeasonDefinition::SetModulesTemplatesDictionary(OrderedMap<std::string, Ref<ASeasonModule>> modules) {
    // The values must be taken before the move on the next line empties the argument. Setting the
    // cache as well keeps it in agreement with the list.
    _ModulesTemplates = modules.Values();
    _modulesTemplatesDictionary = std::move(modules);
}

// GetModuleInstances calls this for each template that is not null, so plain values changed in one
// season's module reach neither the template nor other seasons.
Ref<ASeasonModule> CopyModuleTemplate(const ASeasonModule& moduleTemplate) {
    return Clone(moduleTemplate);
}

void SeasonDefinition::PopulateDependencies(TypeSet& dependencies) const {
    // Counts by index so that the log can name the position of an empty entry; the remaining
    // templates are still visited.
    for (size_t i = 0; i < _ModulesTemplates.size(); ++i) {
        if (_ModulesTemplates[i]) {
            _ModulesTemplates[i]->PopulateDependencies(dependencies);
        } else {
            DebugLite::LogErrorFormat("[{0}] Module template at index {1} is null. Skipping.", TypeName(), i);
        }
    }
}

void SeasonDefinition::UpdateInstances(SeasonDictionary& instances, DateTime currentTime) {
    // No padding is given, so a definition's own presets look ahead by the minimum of four days.
    const SeasonGeneratorContext context(currentTime);
    const Ref<SeasonDefinition> self(this);
    for (const Ref<ISeasonPreset>& preset : _Presets) {
        if (!preset) continue;
        for (const SeasonPrototype& prototype : preset->GeneratePrototypes(context)) {
            AddOrRefresh(instances, prototype, self);
        }
    }
}

// Resolvers.

Ref<SeasonDefinition> SequenceDefinitionResolver::TryGetDefinition(int64_t index) const {
    // An empty list has to leave here, as the modulo below would divide by zero.
    if (_Definitions.empty()) return nullptr;
    const auto size = static_cast<int64_t>(_Definitions.size());
    // The remainder of a negative number is negative or zero in C++, hence the added size and
    // second modulo. With three entries, index 4 gives 1, and index -1 gives -1, then 2, the last
    // entry.
    const int64_t at = ((index % size) + size) % size;
    return _Definitions[static_cast<size_t>(at)];
}

Ref<SeasonDefinition> SpecificDefinitionResolver::TryGetDefinition(int64_t index) const {
    for (const Record& record : _Definitions) {
        // A record without a definition is passed over, so a later record of the same index can
        // still answer. Among complete records the first wins.
        if (record._Index == index && record._Definition) return record._Definition;
    }
    return nullptr;
}

Ref<SeasonDefinition> IndexMultiDefinitionResolver::TryGetDefinition(int64_t index) const {
    // List order is priority: a resolver for chosen indexes placed before a repeating sequence
    // overrides those indexes and leaves the others to the sequence.
    for (const Record& record : _Resolvers) {
        if (!record._Resolver) continue;
        if (Ref<SeasonDefinition> definition = record._Resolver->TryGetDefinition(index)) return definition;
    }
    return nullptr;
}

// Generators.

void UniqueSeasonGeneratorRecord::UpdateInstances(SeasonDictionary& instances,
                                                  const SeasonGeneratorContext& context) const {
    // The index plays no part here, so presets with and without numbered seasons can be mixed in
    // one record.
    for (const Ref<ISeasonPreset>& preset : _Presets) {
        if (!preset) continue;
        for (const SeasonPrototype& prototype : preset->GeneratePrototypes(context)) {
            AddOrRefresh(instances, prototype, _Definition);
        }
    }
}

void IndexedSeasonGeneratorRecord::UpdateInstances(SeasonDictionary& instances,
                                                   const SeasonGeneratorContext& context) const {
    if (!_Resolver) return;
    for (const Ref<IIndexedSeasonPreset>& preset : _Presets) {
        if (!preset) continue;
        for (const SeasonPrototype& prototype : preset->GeneratePrototypes(context)) {
            // The resolver needs a cycle index, so a prototype whose identifier carries none is
            // skipped.
            const auto* id = Cast<IndexedSeasonIdentifier>(prototype.ID.Get());
            if (!id) continue;
            const Ref<SeasonDefinition> definition = _Resolver->TryGetDefinition(id->Index());
            // Without a definition the prototype is dropped altogether: no season is added, and
            // one that already exists is not refreshed either.
            if (!definition) continue;
            if (SeasonInstance* season = instances.Find(*id)) {
                season->TryRefreshFromPrototype(prototype);
                // AddOrRefresh would never touch the definition of an existing season, so this
                // case is written out here. The state is read after the refresh, once the
                // prototype has been applied.
                if (season->CurrentState() == SeasonState::Upcoming) season->TryUpdateDefinition(definition);
            } else {
                instances.TryAdd(New<SeasonInstance>(prototype, definition));
            }
        }
    }
}

void SeasonGenerator::UpdateInstances(SeasonDictionary& instances, DateTime currentTime) {
    // The padding leaves CurrentTime alone and moves only GenerationTime. With an AheadGeneration
    // of 3 days, that time lies 3 + 4 = 7 days ahead.
    const SeasonGeneratorContext context(currentTime, _AheadGeneration);
    // Records share one dictionary and run in order: when two yield the same identifier, the first
    // creates the season and the later one finds it there.
    for (const Ref<ASeasonGeneratorRecord>& record : _Records) {
        if (record) record->UpdateInstances(instances, context);
    }
}

}  // namespace Seasonality
}  // namespace Entities
