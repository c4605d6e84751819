#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Server/Store.h"

namespace Server {

/// How long a call of the PostgreSQL store may wait; past either, its transaction is taken back and it fails with
/// `StoreBusy`.
struct PostgresTimeouts {
    int64_t LockMilliseconds = 5000;        ///< For one lock, such as a player's row that another call holds.
    int64_t StatementMilliseconds = 10000;  ///< For one statement, its locks included.
};

/// The store in a PostgreSQL database, which several server processes may share. Every call is one transaction
/// over a pool of connections, so calls run beside each other; every statement is prepared once per connection
/// and takes its values bound. Races between processes are settled by the database's row locks, and a
/// transaction that the database cancels for a deadlock or a serialisation failure is run again.
class PostgresStore final : public IStore {
public:
    /// Whether a `database` setting names a PostgreSQL database (a libpq connection URI) rather than a SQLite file.
    static bool IsUri(std::string_view database);

    /// Connects with a libpq connection URI, creates the schema or brings it up to date, and runs at most
    /// `connections` calls at once. Throws `std::runtime_error`, whose text never holds the URI's password.
    PostgresStore(const std::string& uri, int connections, PostgresTimeouts timeouts = {});
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    /// The database and its host, without the password: what a log may say of it.
    const std::string& Description() const { return _description; }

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
    class Connection;
    class Rows;
    class Borrowed;

    Borrowed Borrow();
    void GiveBack(std::unique_ptr<Connection> connection);
    /// Runs `work(connection)` in one transaction, again when the database asks for it.
    template <typename Work>
    auto Transaction(Work&& work);
    /// One statement, which is a transaction of its own.
    template <typename... Values>
    Rows Once(const char* sql, const Values&... values);
    void Migrate();

    PostgresTimeouts _timeouts;
    std::vector<std::string> _keywords;
    std::vector<std::string> _values;
    std::string _description;
    size_t _capacity;
    std::mutex _mutex;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<Connection>> _idle;
    size_t _open = 0;
};

}  // namespace Server
