#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"

namespace Korrin {

/// One entry of a generator. Content may write just its preset.
struct GeneratorRecord {
    REFLECTED_STRUCT(GeneratorRecord);

    GeneratorRecord() = default;
    /// Without a preset it holds the empty one: a new record is never without a preset. One read from data may be.
    explicit GeneratorRecord(Ref<ARewardPreset> preset)
        : _Preset(preset ? std::move(preset) : New<EmptyRewardPreset>()) {}

    const Ref<ARewardPreset>& RewardPreset() const { return _Preset; }
    void SetRewardPreset(Ref<ARewardPreset> preset) { _Preset = std::move(preset); }

    bool IsAvailable(const GeneratorContext& context) const { return _Preset && _Preset->IsAvailable(context); }
    bool ContainsReference(const ARewardGenerator& reference) const {
        return _Preset && _Preset->ContainsReference(reference);
    }
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) const {
        return _Preset ? _Preset->TryGenerateReward(simplify, context) : nullptr;
    }

private:
    Ref<ARewardPreset> _Preset = New<EmptyRewardPreset>();
};

enum class DisplayStrategyType { Expanded, Compact };

/// How views show what a generator can give.
struct GeneratorDisplayStrategy {
    REFLECTED_STRUCT(GeneratorDisplayStrategy);

    DisplayStrategyType DefaultDisplayStrategy() const { return _DefaultDisplayStrategy; }

private:
    DisplayStrategyType _DefaultDisplayStrategy = DisplayStrategyType::Expanded;
};

/// The authoring checks of a generator's records. Each gives false, with what is wrong and how badly, when its records
/// fail it.
namespace RewardGeneratorUtils {
using Records = std::vector<const GeneratorRecord*>;

/// Whether no record pays out `root` again.
bool ValidateCyclicReferences(const ARewardGenerator& root, const Records& records, std::string& message,
                              LogType& severity);
/// Whether at most one record pays nothing.
bool ValidateEmptyRecords(const Records& records, std::string& message, LogType& severity);
/// Whether every record has a preset.
bool ValidateNullEntries(const Records& records, std::string& message, LogType& severity);
}  // namespace RewardGeneratorUtils

/// The part of a generator over records that does not depend on their type.
class ABaseRecordRewardGenerator : public ARewardGenerator {
    REFLECTED(ABaseRecordRewardGenerator);

public:
    virtual std::vector<const GeneratorRecord*> AllRecords() const = 0;
    const GeneratorDisplayStrategy& RewardDisplayStrategyPreset() const { return _RewardDisplayStrategy; }
    bool ContainsReference(const ARewardGenerator& reference) const override;
    void CheckForCycle(ContentCheck& check) const override;

private:
    void CheckRecords(ContentCheck& check) const;

    GeneratorDisplayStrategy _RewardDisplayStrategy;

    mutable bool _beingSearched = false;  ///< Ends a search that has run into some other generator's cycle.
};

template <class TRecord>
class ARecordRewardGenerator : public ABaseRecordRewardGenerator {
    REFLECTED_TEMPLATE(ARecordRewardGenerator, ABaseRecordRewardGenerator) {
        FIELD(_Records).Json("Records").Replace();
    }

    const std::vector<TRecord>& Records() const { return _Records; }
    std::vector<const GeneratorRecord*> AllRecords() const override {
        std::vector<const GeneratorRecord*> records;
        for (const TRecord& record : _Records) records.push_back(&record);
        return records;
    }

private:
    std::vector<TRecord> _Records;
};

/// A generator of which every record pays.
class BundleDefinition : public ARecordRewardGenerator<GeneratorRecord> {
    REFLECTED(BundleDefinition);

public:
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;
};

/// The same as a plain value, for a definition to embed.
struct InlineBundleGenerator {
    REFLECTED_STRUCT(InlineBundleGenerator);

    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) const;
    const std::vector<GeneratorRecord>& Records() const { return _Records; }

private:
    std::vector<GeneratorRecord> _Records;
};

/// A record that serves the indices from its own up to the next record's.
struct ARangeIndexBundleRecord : GeneratorRecord {
    REFLECTED_STRUCT(ARangeIndexBundleRecord);

    ARangeIndexBundleRecord() = default;
    explicit ARangeIndexBundleRecord(Ref<ARewardPreset> preset) : GeneratorRecord(std::move(preset)) {}
    ARangeIndexBundleRecord(int index, Ref<ARewardPreset> preset) : GeneratorRecord(std::move(preset)), _Index(index) {}

    int Index() const { return _Index; }
    void SetIndex(int index) { _Index = index; }
    /// By index; 0 for the same record, 1 when there is no other.
    int CompareTo(const ARangeIndexBundleRecord* other) const {
        if (other == this) return 0;
        if (!other) return 1;
        return _Index < other->_Index ? -1 : _Index > other->_Index ? 1 : 0;
    }

private:
    int _Index = 1;
};

class IRangeIndexBundleDefinition : public virtual Object {
public:
    virtual int MinIndex() const = 0;
    virtual int MaxIndex() const = 0;
};

/// A generator of which one record pays, chosen by an index that the subclass finds. The records ascend by index.
template <class Record = ARangeIndexBundleRecord>
class ARangeIndexBundleDefinition : public ARecordRewardGenerator<Record>, public IRangeIndexBundleDefinition {
public:
    /// Nothing for an index below the first record's.
    std::optional<int> TryGetRecordIndex(int index) const {
        for (int position = static_cast<int>(this->Records().size()); position-- > 0;) {
            if (this->Records()[position].Index() <= index) return position;
        }
        return std::nullopt;
    }
    const Record* TryGetRecord(int index) const {
        const std::optional<int> position = TryGetRecordIndex(index);
        return position ? &this->Records()[*position] : nullptr;
    }
    using ARecordRewardGenerator<Record>::TryGenerateReward;
    /// The reward of the record that serves the index; the generator's own TryGenerateReward finds the index.
    Ref<IRewardInstance> TryGenerateReward(int index, bool simplify, const GeneratorContext& context) const {
        const Record* record = TryGetRecord(index);
        return record ? record->TryGenerateReward(simplify, context) : nullptr;
    }
};

}  // namespace Korrin
