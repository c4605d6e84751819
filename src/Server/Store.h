#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// The backend's state behind one small seam, so that a larger deployment can put another database behind the
/// same calls. Every call is one transaction; every call is safe from any thread.
namespace Server {

/// Milliseconds since the Unix epoch, by the server's clock.
using Millis = int64_t;

/// How long past its own end a deleted player's token is still known for one: a phone left in a drawer for most of a
/// year is told that its account was deleted, and does not bring it back.
inline constexpr Millis DELETED_TOKENS_KEPT = Millis(365) * 24 * 60 * 60 * 1000;

/// A platform account attached to a player.
struct Identity {
    std::string Platform;
    std::string ExternalId;
};

/// What the player-info call shows.
struct Player {
    std::string Id;
    Millis CreatedAt = 0;
    std::string Name;  ///< With its "#1234" suffix; empty until the player chooses one.
    std::vector<Identity> Identities;
};

/// One cloud-save item: the value is JSON text, the time is when the server stored it.
struct Item {
    std::string Key;
    std::string Value;
    Millis Modified = 0;
    int64_t Version = 0;  ///< Rises by one with every write of the key.
};

/// One item to write, with the version of the copy that the client's value is based on.
struct ItemWrite {
    std::string Key;
    std::string Value;  ///< JSON text, stored as it is.
    /// The version the client read (0: it believes the key absent). None writes whatever the stored version is.
    std::optional<int64_t> BasedOn;
};

/// A message from the live team to one player.
struct Notification {
    int64_t Id = 0;
    std::string CaseId;
    std::string Message;
    std::string PlayerId;
    std::string Type;
    Millis CreatedAt = 0;
};

/// A player's standing on a leaderboard. Rank 0 is the best.
struct ScoreEntry {
    std::string PlayerId;
    std::string Name;
    double Score = 0;
    int64_t Rank = 0;
    Millis Updated = 0;
};

/// A trusted caller of the backend, such as the game's own services, which signs players in under ids of its own.
struct ServiceAccount {
    std::string KeyId;
    std::string SecretHash;  ///< SHA-256 of the secret as hex; the secret itself is never kept.
    Millis CreatedAt = 0;
};

/// How a link attempt ended.
enum class LinkResult { Linked, AlreadyLinkedToOther, LinkLimitReached };

/// How a save of many items ended; nothing is written unless it is `Saved`.
enum class SaveResult { Saved, TooManyItems, NoSuchPlayer, WriteConflict };

/// What a save did.
struct SaveOutcome {
    SaveResult Result = SaveResult::Saved;
    /// When saved: each written key with its new version and time (no value), in the order given.
    std::vector<Item> Saved;
    /// On a conflict: each key whose `BasedOn` differed, with the stored version (0: absent), in the order given.
    std::vector<Item> Conflicts;
};

/// A call that waited longer than the store allows, for a lock or for its statement, and was taken back whole: it
/// changed nothing, and may be made again.
class StoreBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IStore {
public:
    virtual ~IStore() = default;

    /// The player is last seen `now`, and again at each new session of theirs.
    virtual void CreatePlayer(const std::string& playerId, Millis now) = 0;
    virtual std::optional<Player> FindPlayer(const std::string& playerId) = 0;
    /// Removes the player with every session, identity, item, score and notification of theirs. The hashes of their
    /// session tokens are kept for `DELETED_TOKENS_KEPT` past each token's own end, so that a device that still holds
    /// one is told that the account was deleted rather than given a new player for the progress it holds.
    virtual void DeletePlayer(const std::string& playerId) = 0;
    /// Whether the token was a session of a player deleted since.
    virtual bool IsDeletedSession(const std::string& tokenHash, Millis now) = 0;
    virtual void SetPlayerName(const std::string& playerId, const std::string& fullName) = 0;

    /// Also sweeps out the sessions that expired by `now`, and sees the player at `now`.
    virtual void AddSession(const std::string& tokenHash, const std::string& playerId, Millis expires, Millis now) = 0;
    /// The player of an unexpired session.
    virtual std::optional<std::string> FindSession(const std::string& tokenHash, Millis now) = 0;
    /// Ends a session, and spends the token that it replaced if that could still resume.
    virtual void RemoveSession(const std::string& tokenHash) = 0;
    /// Starts session `newHash` (until `expires`) for the player of token `oldHash`, which is spent in the same
    /// transaction, so that each token resumes at most once however many calls race. A live session's token may
    /// resume once more until `resumableUntil` (or its own expiry, whichever is sooner), for a client that never
    /// received the token that replaced it; a replaced token that resumes is spent for good. None, and nothing
    /// changed, when `oldHash` is neither a live session nor a replaced one that may still resume.
    virtual std::optional<std::string> ResumeSession(const std::string& oldHash, const std::string& newHash,
                                                     Millis expires, Millis resumableUntil, Millis now) = 0;
    /// Removes every player last seen before `seenBefore` who holds nothing (no items, no name, no identity, no
    /// score), with their sessions and notifications; answers how many went.
    virtual int64_t RemoveAbandonedPlayers(Millis seenBefore) = 0;
    /// Takes a token from the bucket, which holds at most `perMinute` and regains `perMinute` a minute; false, and
    /// nothing taken, when it is empty. Buckets live in the store, so every process on it draws from the same ones.
    virtual bool TakeToken(const std::string& bucket, int64_t perMinute, Millis now) = 0;
    /// Records a platform code as used; false when it was used before, so that each code signs in once across
    /// every process on the store. The record may be dropped once `expires` has passed.
    virtual bool SpendPlatformCode(const std::string& codeHash, Millis expires, Millis now) = 0;

    virtual std::optional<std::string> FindIdentityOwner(const Identity& identity) = 0;
    /// A player holds at most one account of each platform. `force` moves the account from its other owner.
    virtual LinkResult Link(const std::string& playerId, const Identity& identity, bool force) = 0;

    /// Writes all or nothing, in one transaction with its checks: every `BasedOn` must equal the stored version
    /// (absent: 0) as the write sees it, so of two writers based on one version only one wins; and the player may
    /// hold at most `maxItems` keys afterwards. Each written key's version rises by one.
    virtual SaveOutcome SaveItems(const std::string& playerId, const std::vector<ItemWrite>& items, Millis now,
                                  size_t maxItems) = 0;
    /// Every item when `keys` is empty; keys that are not there are left out.
    virtual std::vector<Item> LoadItems(const std::string& playerId, const std::vector<std::string>& keys) = 0;
    /// Whether there was such an item.
    virtual bool DeleteItem(const std::string& playerId, const std::string& key) = 0;
    /// The items without their values.
    virtual std::vector<Item> ListKeys(const std::string& playerId) = 0;

    /// Keeps the better of the old and the new score (higher is better).
    virtual void SubmitScore(const std::string& leaderboard, const std::string& playerId, double score, Millis now) = 0;
    /// A page of the board in its one order: score down, then who reached it first, then the player's id. Each
    /// entry's rank is its place in that order (the first of the page is `offset`). A page costs a walk of an index
    /// of that order up to `offset + limit`, never a count for each row.
    virtual std::vector<ScoreEntry> Scores(const std::string& leaderboard, int64_t offset, int64_t limit) = 0;
    /// How many players are on the board.
    virtual int64_t ScoreCount(const std::string& leaderboard) = 0;
    /// The player's entry, ranked as `Scores` ranks it.
    virtual std::optional<ScoreEntry> PlayerScore(const std::string& leaderboard, const std::string& playerId) = 0;

    virtual int64_t AddNotification(const Notification& notification) = 0;
    virtual std::vector<Notification> Notifications(const std::string& playerId) = 0;

    /// False, and nothing changes, when the key id is taken.
    virtual bool AddServiceAccount(const ServiceAccount& account) = 0;
    virtual std::optional<ServiceAccount> FindServiceAccount(const std::string& keyId) = 0;
    /// Whether there was such an account.
    virtual bool RemoveServiceAccount(const std::string& keyId) = 0;

    virtual void SetConfig(const std::string& document, Millis now) = 0;
    /// The document and when it was set; none before the first.
    virtual std::optional<std::pair<std::string, Millis>> Config() = 0;
};

}  // namespace Server
