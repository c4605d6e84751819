#pragma once

#include "Entities/Seasons/SeasonInstance.h"
#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Data/AUniqueDefinition.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/Collections/CollectionUtils.h"

namespace Entities {
inline namespace Seasonality {

/// A new object of exactly the template's class holding a copy of its authored fields: references to assets point to
/// the same assets, plain values and nested plain objects are copied.
Ref<ASeasonModule> CopyModuleTemplate(const ASeasonModule& moduleTemplate);

/// The seasons by identifier, in the order they were added. Identifiers compare by exact class.
class SeasonDictionary {
public:
    SeasonInstance* Find(const SeasonIdentifier& id) const;
    /// False, leaving the dictionary as it was, when a season of that identifier is there already.
    bool TryAdd(Ref<SeasonInstance> season);
    std::vector<Ref<SeasonInstance>> Values() const { return _seasons; }
    size_t Size() const { return _seasons.size(); }

private:
    std::vector<Ref<SeasonInstance>> _seasons;
};

inline namespace Generators {

/// What the producers of seasons are asked with.
struct SeasonGeneratorContext {
    static constexpr TimeSpan MIN_AHEAD_GENERATION = TimeSpan::FromTicks(4 * TimeSpan::TICKS_PER_DAY);

    SeasonGeneratorContext(DateTime currentTime, std::optional<TimeSpan> aheadGenerationPadding = std::nullopt)
        : CurrentTime(currentTime), AheadGenerationPadding(aheadGenerationPadding.value_or(TimeSpan::ZERO)) {}

    DateTime GenerationTime() const { return CurrentTime + AheadGenerationPadding + MIN_AHEAD_GENERATION; }

    DateTime CurrentTime;  ///< UTC.
    TimeSpan AheadGenerationPadding;
};

}  // namespace Generators

inline namespace Presets {

/// Turns authored dates into the seasons that should exist at the context's time.
class ISeasonPreset : public virtual Object {
public:
    virtual std::vector<SeasonPrototype> GeneratePrototypes(const SeasonGeneratorContext& context) const = 0;
};

/// A preset of authored seasons, all under one id.
class ASeasonPreset : public virtual ISeasonPreset {
    REFLECTED(ASeasonPreset);

protected:
    std::string _ID;  ///< The id of the seasons it yields.
};

/// One season, between two dates, optionally announced before it starts.
class UniqueSeasonPreset final : public ASeasonPreset {
    REFLECTED(UniqueSeasonPreset);

public:
    DateTime StartDate() const { return _StartDate; }
    DateTime EndDate() const { return _StartDate + _Duration; }
    /// Keeps the start and moves the length; the start takes the date's kind, so that a date typed in as local time
    /// stays local.
    void SetEndDate(DateTime end);
    TimeSpan Duration() const { return _Duration; }
    bool AnnounceSeason() const { return _AnnounceSeason; }
    TimeSpan AnnounceOffset() const { return _AnnounceOffset; }
    DateTime AnnounceDate() const { return _StartDate - _AnnounceOffset; }
    /// Keeps the start and moves the offset.
    void SetAnnounceDate(DateTime announce) { _AnnounceOffset = _StartDate - announce; }
    /// Nothing once it has ended.
    std::vector<SeasonPrototype> GeneratePrototypes(const SeasonGeneratorContext& context) const override;

private:
    UDateTime _StartDate;
    UTimeSpan _Duration;
    bool _AnnounceSeason = false;
    UTimeSpan _AnnounceOffset;
};

/// A preset whose seasons are numbered, so that the season of any number can be made without asking for a time.
class IIndexedSeasonPreset : public virtual ISeasonPreset {
public:
    /// None for a number that has no season.
    virtual std::optional<SeasonPrototype> TryGeneratePrototype(int index) const = 0;
};

/// Seasons that come back: cycle c starts at CyclesStart + c x (Duration + Cooldown) and is season (id, c + offset).
/// It wants the season that runs now and the next one.
class PeriodicSeasonPreset final : public ASeasonPreset, public IIndexedSeasonPreset {
    REFLECTED(PeriodicSeasonPreset);

public:
    std::vector<SeasonPrototype> GeneratePrototypes(const SeasonGeneratorContext& context) const override;
    std::optional<SeasonPrototype> TryGeneratePrototype(int index) const override;
    /// The start of the cycle that holds the time; the time itself without a positive cycle length.
    DateTime CalculateStart(DateTime time) const;
    TimeSpan CycleLength() const { return _Duration + _Cooldown; }
    DateTime CyclesStart() const { return _CyclesStart; }
    /// No cycle starts at or after it.
    DateTime CyclesEnd() const { return _CyclesEnd; }
    TimeSpan Duration() const { return _Duration; }
    TimeSpan Cooldown() const { return _Cooldown; }

private:
    /// Logs once that the cycle length is not positive.
    bool HasCycles() const;
    SeasonPrototype Prototype(int64_t index, DateTime start) const;

    UDateTime _CyclesStart;
    UDateTime _CyclesEnd = DateTime::MAX;
    UTimeSpan _Duration = TimeSpan::FromDays(1);
    UTimeSpan _Cooldown;
    int _IndexOffset = 0;
    mutable bool _reportedNoCycles = false;
};

}  // namespace Presets

/// Where seasons come from: definitions and generators add the seasons they want and refresh those that exist.
class ISeasonUpdater : public virtual Object {
public:
    virtual void UpdateInstances(SeasonDictionary& instances, DateTime currentTime) = 0;
};

inline namespace Season {

/// A kind of season: its presets and the module templates that every one of its seasons copies.
class SeasonDefinition final : public SavedDefinition, public ISeasonUpdater {
    REFLECTED(SeasonDefinition);

public:
    bool Enabled() const { return _Enabled; }
    const std::vector<Ref<ISeasonPreset>>& Presets() const { return _Presets; }
    const std::vector<Ref<ASeasonModule>>& ModulesTemplates() const { return _ModulesTemplates; }
    /// By their unique ids, in template order; built on first use and kept.
    const OrderedMap<std::string, Ref<ASeasonModule>>& ModulesTemplatesDictionary() const;
    /// Replaces the templates with the dictionary's values.
    void SetModulesTemplatesDictionary(OrderedMap<std::string, Ref<ASeasonModule>> modules);

    /// A new list of the templates that are a T and pass the filter (all of them without one), in template order.
    template <class T>
    std::vector<Ref<T>> GetModuleTemplates(const std::function<bool(const T&)>& filter = {}) const {
        std::vector<Ref<T>> found;
        for (const Ref<ASeasonModule>& module : _ModulesTemplates) {
            T* typed = Cast<T>(module.Get());
            if (typed && (!filter || filter(*typed))) found.emplace_back(typed);
        }
        return found;
    }
    /// New copies of the templates, in template order, made as the sequence is walked: every walk makes new ones.
    auto GetModuleInstances() const {
        return CollectionUtils::Filter(_ModulesTemplates,
                                       [](const Ref<ASeasonModule>& module) { return static_cast<bool>(module); }) |
               std::views::transform([](const Ref<ASeasonModule>& module) { return CopyModuleTemplate(*module); });
    }
    void PopulateDependencies(TypeSet& dependencies) const;
    void UpdateInstances(SeasonDictionary& instances, DateTime currentTime) override;

private:
    bool _Enabled = true;
    std::vector<Ref<ISeasonPreset>> _Presets;
    std::vector<Ref<ASeasonModule>> _ModulesTemplates;
    mutable std::optional<OrderedMap<std::string, Ref<ASeasonModule>>> _modulesTemplatesDictionary;
};

class SeasonDefinitionTranslator final : public ADefinitionsTranslator<SeasonDefinition, SeasonDefinitionTranslator> {
    REFLECTED(SeasonDefinitionTranslator);
};

}  // namespace Season

/// Adds the seasons of a prototype, or refreshes the season that exists.
void AddOrRefresh(SeasonDictionary& instances, const SeasonPrototype& prototype,
                  const Ref<SeasonDefinition>& definition);

inline namespace Generators {

/// Picks the definition of an indexed season.
class AIndexDefinitionResolver : public Object {
    REFLECTED(AIndexDefinitionResolver);

public:
    virtual Ref<SeasonDefinition> TryGetDefinition(int64_t index) const = 0;
};

/// The list repeats: index i takes entry i modulo its length, negative indexes counting from the end.
class SequenceDefinitionResolver final : public AIndexDefinitionResolver {
    REFLECTED(SequenceDefinitionResolver);

public:
    Ref<SeasonDefinition> TryGetDefinition(int64_t index) const override;

private:
    std::vector<Ref<SeasonDefinition>> _Definitions;
};

/// Chosen indexes.
class SpecificDefinitionResolver final : public AIndexDefinitionResolver {
    REFLECTED(SpecificDefinitionResolver);

public:
    struct Record {
        REFLECTED_STRUCT(Record);
        int _Index = 0;
        Ref<SeasonDefinition> _Definition;
    };
    Ref<SeasonDefinition> TryGetDefinition(int64_t index) const override;

private:
    std::vector<Record> _Definitions;
};

/// The first of its resolvers that knows the index.
class IndexMultiDefinitionResolver final : public AIndexDefinitionResolver {
    REFLECTED(IndexMultiDefinitionResolver);

public:
    struct Record {
        REFLECTED_STRUCT(Record);
        Ref<AIndexDefinitionResolver> _Resolver;
    };
    Ref<SeasonDefinition> TryGetDefinition(int64_t index) const override;

private:
    std::vector<Record> _Resolvers;
};

class ASeasonGeneratorRecord : public Object {
    REFLECTED(ASeasonGeneratorRecord);

public:
    virtual void UpdateInstances(SeasonDictionary& instances, const SeasonGeneratorContext& context) const = 0;
};

/// Presets of one definition.
class UniqueSeasonGeneratorRecord final : public ASeasonGeneratorRecord {
    REFLECTED(UniqueSeasonGeneratorRecord);

public:
    void UpdateInstances(SeasonDictionary& instances, const SeasonGeneratorContext& context) const override;

private:
    Ref<SeasonDefinition> _Definition;
    std::vector<Ref<ISeasonPreset>> _Presets;
};

/// Periodic presets whose seasons take their definition from a resolver, by cycle index. An upcoming season follows
/// the resolver; one that has been announced or started keeps its definition.
class IndexedSeasonGeneratorRecord final : public ASeasonGeneratorRecord {
    REFLECTED(IndexedSeasonGeneratorRecord);

public:
    void UpdateInstances(SeasonDictionary& instances, const SeasonGeneratorContext& context) const override;

private:
    Ref<AIndexDefinitionResolver> _Resolver;
    std::vector<Ref<IIndexedSeasonPreset>> _Presets;
};

class ASeasonGenerator : public AUniqueDefinition, public ISeasonUpdater {
    REFLECTED(ASeasonGenerator);
};

/// Records of seasons, asked with the time pushed ahead by `AheadGeneration`.
class SeasonGenerator final : public ASeasonGenerator {
    REFLECTED(SeasonGenerator);

public:
    void UpdateInstances(SeasonDictionary& instances, DateTime currentTime) override;

private:
    UTimeSpan _AheadGeneration;
    std::vector<Ref<ASeasonGeneratorRecord>> _Records;
};

/// Every generator in the content.
class SeasonGeneratorProvider final : public ADefinitionsProvider<ASeasonGenerator, SeasonGeneratorProvider> {
    REFLECTED(SeasonGeneratorProvider);
};

}  // namespace Generators

}  // namespace Seasonality
}  // namespace Entities
