#pragma once

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Server/Store.h"

struct sqlite3;

namespace Server {

/// The store in one SQLite file in WAL mode. Every statement is prepared once per connection, with bound values.
/// Reads run beside each other and beside the writes, each on a connection of a pool. Writes go to one writer
/// thread, which commits every write waiting in one transaction and one sync (a group commit), each in a savepoint of
/// its own, so that a refusal takes back only its own changes; a write returns once its commit is on disk, so an
/// acknowledged write survives a killed server.
class SqliteStore final : public IStore {
public:
    /// Creates the file and its tables when missing, and reads on at most `readers` connections at once. Throws
    /// `std::runtime_error`.
    explicit SqliteStore(const std::filesystem::path& file, int readers = 8);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void CreatePlayer(const std::string& playerId, Millis now) override;
    std::optional<Player> FindPlayer(const std::string& playerId) override;
    void DeletePlayer(const std::string& playerId) override;
    void SetPlayerName(const std::string& playerId, const std::string& fullName) override;
    void AddSession(const std::string& tokenHash, const std::string& playerId, Millis expires, Millis now) override;
    std::optional<std::string> FindSession(const std::string& tokenHash, Millis now) override;
    bool IsDeletedSession(const std::string& tokenHash, Millis now) override;
    void RemoveSession(const std::string& tokenHash) override;
    std::optional<std::string> ResumeSession(const std::string& oldHash, const std::string& newHash, Millis expires,
                                             Millis resumableUntil, Millis now) override;
    int64_t RemoveAbandonedPlayers(Millis seenBefore) override;
    bool TakeToken(const std::string& bucket, int64_t perMinute, Millis now) override;
    bool SpendPlatformCode(const std::string& codeHash, Millis expires, Millis now) override;
    std::optional<std::string> FindIdentityOwner(const Identity& identity) override;
    LinkResult Link(const std::string& playerId, const Identity& identity, bool force) override;
    SaveOutcome SaveItems(const std::string& playerId, const std::vector<ItemWrite>& items, Millis now,
                          size_t maxItems) override;
    std::vector<Item> LoadItems(const std::string& playerId, const std::vector<std::string>& keys) override;
    bool DeleteItem(const std::string& playerId, const std::string& key) override;
    std::vector<Item> ListKeys(const std::string& playerId) override;
    void SubmitScore(const std::string& leaderboard, const std::string& playerId, double score, Millis now) override;
    std::vector<ScoreEntry> Scores(const std::string& leaderboard, int64_t offset, int64_t limit) override;
    int64_t ScoreCount(const std::string& leaderboard) override;
    std::optional<ScoreEntry> PlayerScore(const std::string& leaderboard, const std::string& playerId) override;
    int64_t AddNotification(const Notification& notification) override;
    std::vector<Notification> Notifications(const std::string& playerId) override;
    bool AddServiceAccount(const ServiceAccount& account) override;
    std::optional<ServiceAccount> FindServiceAccount(const std::string& keyId) override;
    bool RemoveServiceAccount(const std::string& keyId) override;
    void SetConfig(const std::string& document, Millis now) override;
    std::optional<std::pair<std::string, Millis>> Config() override;

private:
    class Statement;
    class Connection;
    class Lease;
    struct Job;

    /// Runs `work(connection)` on a reader, in one read transaction.
    template <typename Work>
    auto Read(Work&& work);
    Lease Borrow();
    void GiveBack(std::unique_ptr<Connection> connection);
    /// Hands `work` to the writer and waits for its commit. `work` returns whether to keep its changes.
    void Write(std::function<bool(Connection&)> work);
    void WriteBatches();
    void Commit(const std::vector<Job*>& batch);
    void Checkpoint();
    static void InsertSession(Connection& db, const std::string& tokenHash, const std::string& playerId, Millis expires,
                              Millis now);

    std::filesystem::path _file;
    std::unique_ptr<Connection> _writer;  ///< The writer thread's alone, once it runs.
    int _walPages = 0;                    ///< The log's length after the writer's last commit.

    std::mutex _queueMutex;
    std::condition_variable _wake;       ///< The writer: a write is waiting, or the store goes.
    std::condition_variable _committed;  ///< The callers: a batch is done.
    std::vector<Job*> _queue;
    bool _stopping = false;
    std::thread _thread;

    size_t _readers;
    std::mutex _poolMutex;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<Connection>> _idle;
    size_t _open = 0;
};

}  // namespace Server
