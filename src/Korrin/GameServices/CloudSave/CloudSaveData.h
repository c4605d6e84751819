#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Korrin {

/// The window of one upload that succeeded: from its start, once its data was gathered, to the receipt of its success.
struct SyncData {
    REFLECTED_STRUCT(SyncData);

    SyncData() = default;
    SyncData(DateTime triggered, DateTime completed, int64_t gathered = 0)
        : SyncTriggered(triggered), SyncCompleted(completed), Gathered(gathered) {}

    /// Whether the time lies strictly inside the window. The time is compared as it is given: pass UTC.
    bool IsDuringThisSync(DateTime time) const;

    UDateTime SyncTriggered;
    UDateTime SyncCompleted;
    /// The upload's place among this device's changes (`CloudSaveSO::NextPlace`) as its data was gathered; 0 for an
    /// upload of a build that did not keep places.
    int64_t Gathered = 0;
};

/// An upload of one save that has been sent and not yet answered: when it began, once its data was gathered, the
/// version of the cloud's copy that it was based on ("0": none; empty: not known) and a digest of the data it sent
/// (empty in records of builds that kept none). A start that finds one knows that the cloud may hold that upload's
/// data, though no answer said so.
struct UnansweredUpload {
    REFLECTED_STRUCT(UnansweredUpload);

    UDateTime Started;
    std::string BasedOn;
    std::string Digest;

    /// What `Digest` holds for an upload of this value.
    static std::string DigestOf(const Json& value);
};

/// The cloud save's bookkeeping, kept across restarts: when each synchronised save last changed on this device, the
/// window of the last upload of each that succeeded, the version of the cloud's copy that each is based on, and the
/// uploads still waiting for their answer. The times are this device's, in UTC. A change's time and its place are
/// written with the frame that writes the change, and an upload is on the disk before it is sent, so that a kill at any
/// moment leaves each change either older than an upload that carried it or on record as not carried.
///
/// Which came first, a change or an upload, is told by their places: a count that each change and each upload takes
/// the next of, and that never goes down, whatever the device's clock does between two runs. The times only decide
/// for saves whose change and upload both come from a build that kept no places.
class CloudSaveSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(CloudSaveSO);

public:
    void TrySetLocalSaveTimestamp(const std::string& saveId);
    /// False, with the minimum date, when the save has no change on record.
    bool TryGetLocalSaveTimestamp(const std::string& saveId, DateTime& time) const;
    /// `gathered`: the upload's place, taken as its data was gathered.
    void TrySetCloudSaveTriggeredTimestamp(const std::string& saveId, DateTime triggered, DateTime completed,
                                           int64_t gathered = 0);
    /// False, and no window, when no upload of the save is on record.
    bool TryGetCloudSaveTriggeredTimestamp(const std::string& saveId, std::optional<SyncData>& syncData) const;
    /// The place of an upload whose data is being gathered now: after every change made so far, before any made later.
    int64_t NextPlace();
    /// Whether the save changed here after the data of its last upload that succeeded was gathered; also when it
    /// changed and was never uploaded.
    bool ChangedSinceUpload(const std::string& saveId) const;
    /// The version of the cloud's copy that this device's save is based on: the one it read, or the one that its last
    /// upload wrote. Another version in the cloud was written by another device. With it, the text of that copy: the
    /// base, which a merge with another device's copy needs to tell what each did since.
    void SetCloudVersion(const std::string& saveId, const std::string& version, const std::string* text = nullptr);
    std::optional<std::string> CloudVersion(const std::string& saveId) const;
    /// The text of the copy that the version names; none where it was not kept, as by an older build.
    const std::string* Base(const std::string& saveId) const { return _base.Find(saveId); }
    /// Notes the saves of an upload about to be sent, and is written at once: the request goes only once this is on
    /// the disk.
    void BeginUpload(const OrderedMap<std::string, UnansweredUpload>& uploads);
    /// The upload whose requests began then has been answered, whichever way.
    void EndUpload(const std::vector<std::string>& saveIds, const std::vector<DateTime>& started);
    /// Per save, the last upload sent and never answered: at a start, those of an earlier run that was cut short.
    const OrderedMap<std::string, UnansweredUpload>& UnansweredUploads() const { return _unanswered; }
    /// Once the cloud's copy has been decided with it in mind.
    void ForgetUnansweredUpload(const std::string& saveId);
    /// Forgets all of it, and is written at once.
    void ClearData();
    /// Forgets the cloud that the saves here were based on and keeps their changes on record, so that the next start,
    /// signed in as another player, merges them into that player's copy, which it keeps, with no base in common; and is
    /// written at once. Until a version is on record again.
    void TakeAnotherCopy();
    bool KeepsCloudCopy() const { return _keepCloudCopy; }

private:
    std::optional<OrderedMap<std::string, UDateTime>> _localSavesChanged;
    /// The last place handed out.
    int64_t _places = 0;
    /// Per save, the place of its last change here.
    OrderedMap<std::string, int64_t> _localChangePlaces;
    std::optional<OrderedMap<std::string, SyncData>> _cloudSaveTriggered;
    std::optional<OrderedMap<std::string, std::string>> _cloudVersions;
    OrderedMap<std::string, std::string> _base;
    OrderedMap<std::string, UnansweredUpload> _unanswered;
    bool _keepCloudCopy = false;
};

/// The persistent variable that holds the cloud save's bookkeeping.
class CloudSaveVariable final : public APersistentVariableDirty<CloudSaveSO> {
    REFLECTED(CloudSaveVariable);
};

}  // namespace Korrin
