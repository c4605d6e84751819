#pragma once

#include <filesystem>
#include <mutex>

#include "Server/Store.h"

struct sqlite3;

namespace Server {

/// The store in one SQLite file in WAL mode. Every statement is prepared with bound values; a write is on disk
/// before the call returns, so an acknowledged write survives a killed server.
class SqliteStore final : public IStore {
public:
    /// Creates the file and its tables when missing. Throws `std::runtime_error`.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void CreatePlayer(const std::string& playerId, Millis now) override;
    std::optional<Player> FindPlayer(const std::string& playerId) override;
    void DeletePlayer(const std::string& playerId) override;
    void SetPlayerName(const std::string& playerId, const std::string& fullName) override;
    void AddSession(const std::string& tokenHash, const std::string& playerId, Millis expires, Millis now) override;
    std::optional<std::string> FindSession(const std::string& tokenHash, Millis now) override;
    void RemoveSession(const std::string& tokenHash) override;
    std::optional<std::string> ResumeSession(const std::string& oldHash, const std::string& newHash, Millis expires,
                                             Millis resumableUntil, Millis now) override;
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
    class Transaction;
    Statement Prepare(const char* sql);
    /// Within a transaction.
    void InsertSession(const std::string& tokenHash, const std::string& playerId, Millis expires, Millis now);

    sqlite3* _db = nullptr;
    // One connection, one writer at a time: SQLite serialises writes anyway, and this keeps transactions whole.
    std::mutex _mutex;
};

}  // namespace Server
