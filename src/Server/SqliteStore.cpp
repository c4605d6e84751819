#include "Server/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Server {

namespace {

constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, created INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS sessions (hash TEXT PRIMARY KEY, player TEXT NOT NULL, expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_player ON sessions (player);
CREATE TABLE IF NOT EXISTS replaced_sessions (hash TEXT PRIMARY KEY, player TEXT NOT NULL, until INTEGER NOT NULL,
    successor TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS spent_codes (hash TEXT PRIMARY KEY, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS identities (platform TEXT NOT NULL, external TEXT NOT NULL, player TEXT NOT NULL,
    PRIMARY KEY (platform, external));
CREATE INDEX IF NOT EXISTS identities_player ON identities (player);
CREATE TABLE IF NOT EXISTS items (player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
    modified INTEGER NOT NULL, version INTEGER NOT NULL, PRIMARY KEY (player, key));
CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score REAL NOT NULL,
    updated INTEGER NOT NULL, PRIMARY KEY (board, player));
CREATE INDEX IF NOT EXISTS scores_order ON scores (board, score DESC, updated, player);
CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL,
    case_id TEXT NOT NULL, message TEXT NOT NULL, type TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS service_accounts (key_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL,
    created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS config (id INTEGER PRIMARY KEY CHECK (id = 1), document TEXT NOT NULL,
    updated INTEGER NOT NULL);
)";

/// Brings a file made by an older server up to the tables above; players keep everything they had.
void Migrate(sqlite3* db) {
    auto exec = [db](const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    };
    auto hasColumn = [db](const char* table, const char* column) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?", -1, &row, nullptr);
        sqlite3_bind_text(row, 1, table, -1, SQLITE_STATIC);
        sqlite3_bind_text(row, 2, column, -1, SQLITE_STATIC);
        bool found = sqlite3_step(row) == SQLITE_ROW;
        sqlite3_finalize(row);
        return found;
    };
    // Which session replaced a token, so that signing out spends the token's last resume too.
    if (!hasColumn("replaced_sessions", "successor")) {
        exec("ALTER TABLE replaced_sessions ADD COLUMN successor TEXT NOT NULL DEFAULT ''");
    }
    exec("CREATE INDEX IF NOT EXISTS replaced_sessions_successor ON replaced_sessions (successor)");
    // The board's order whole, ties and all, so that a page and a rank are walks of the index alone.
    exec("DROP INDEX IF EXISTS scores_rank");
}

/// The file holds every player's saves and identities: it is its owner's alone, whatever the umask, and so are the
/// -wal and -shm files, which SQLite creates with the database's own mode. Files that an older server left readable to
/// others are narrowed too. Where that cannot be done the open that follows says why.
void KeepOwnerOnly(const std::filesystem::path& file) {
    int created = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (created >= 0) {
        ::close(created);
    }
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        std::string path = file.string() + suffix;
        struct stat status{};
        if (::stat(path.c_str(), &status) == 0 && (status.st_mode & 077) != 0) {
            ::chmod(path.c_str(), status.st_mode & 0700);
        }
    }
}

}  // namespace

/// A prepared statement with its values bound by position, finalised when it goes.
class SqliteStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db));
        }
    }
    Statement(Statement&& other) noexcept : _db(other._db), _statement(std::exchange(other._statement, nullptr)) {}
    ~Statement() { sqlite3_finalize(_statement); }

    template <typename... Values>
    Statement& Bind(const Values&... values) {
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }
    /// Whether a row came.
    bool Step() {
        int result = sqlite3_step(_statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result != SQLITE_DONE) {
            throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(_db));
        }
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, sqlite3_column_bytes(_statement, column)) : std::string();
    }
    int64_t Integer(int column) const { return sqlite3_column_int64(_statement, column); }
    double Real(int column) const { return sqlite3_column_double(_statement, column); }

private:
    void BindOne(int index, const std::string& value) {
        sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    void BindOne(int index, int64_t value) { sqlite3_bind_int64(_statement, index, value); }
    void BindOne(int index, double value) { sqlite3_bind_double(_statement, index, value); }

    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

/// Rolls back unless committed.
class SqliteStore::Transaction {
public:
    explicit Transaction(SqliteStore& store) : _store(store) { _store.Prepare("BEGIN IMMEDIATE").Run(); }
    ~Transaction() {
        if (!_done) {
            sqlite3_exec(_store._db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    void Commit() {
        _store.Prepare("COMMIT").Run();
        _done = true;
    }

private:
    SqliteStore& _store;
    bool _done = false;
};

SqliteStore::SqliteStore(const std::filesystem::path& file) {
    KeepOwnerOnly(file);
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open the database " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(_db, 5000);
    // FULL: a write is synced before it is acknowledged, so a kill or a power cut loses none.
    char* error = nullptr;
    // The log is copied back every thousand pages (4 MB) and starts again from its beginning; after a burst that
    // grew it, it is cut back to 16 MB.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; PRAGMA wal_autocheckpoint=1000; "
        "PRAGMA journal_size_limit=16777216;";
    if (sqlite3_exec(_db, setup, nullptr, nullptr, &error) != SQLITE_OK ||
        sqlite3_exec(_db, SCHEMA, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(_db);
        throw std::runtime_error("cannot set up the database " + file.string() + ": " + message);
    }
    try {
        Migrate(_db);
    } catch (const std::exception& failure) {
        sqlite3_close(_db);
        throw std::runtime_error("cannot migrate the database " + file.string() + ": " + failure.what());
    }
}

SqliteStore::~SqliteStore() {
    sqlite3_close(_db);
}

SqliteStore::Statement SqliteStore::Prepare(const char* sql) {
    return Statement(_db, sql);
}

void SqliteStore::CreatePlayer(const std::string& playerId, Millis now) {
    std::lock_guard lock(_mutex);
    Prepare("INSERT INTO players (id, created) VALUES (?, ?)").Bind(playerId, now).Run();
}

std::optional<Player> SqliteStore::FindPlayer(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    auto row = Prepare("SELECT created, name FROM players WHERE id = ?");
    if (!row.Bind(playerId).Step()) {
        return std::nullopt;
    }
    Player player{playerId, row.Integer(0), row.Text(1), {}};
    auto identities = Prepare("SELECT platform, external FROM identities WHERE player = ? ORDER BY platform");
    identities.Bind(playerId);
    while (identities.Step()) {
        player.Identities.push_back({identities.Text(0), identities.Text(1)});
    }
    return player;
}

void SqliteStore::DeletePlayer(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    Transaction transaction(*this);
    for (const char* sql : {"DELETE FROM sessions WHERE player = ?", "DELETE FROM replaced_sessions WHERE player = ?",
                            "DELETE FROM identities WHERE player = ?", "DELETE FROM items WHERE player = ?",
                            "DELETE FROM scores WHERE player = ?", "DELETE FROM notifications WHERE player = ?",
                            "DELETE FROM players WHERE id = ?"}) {
        Prepare(sql).Bind(playerId).Run();
    }
    transaction.Commit();
}

void SqliteStore::SetPlayerName(const std::string& playerId, const std::string& fullName) {
    std::lock_guard lock(_mutex);
    Prepare("UPDATE players SET name = ? WHERE id = ?").Bind(fullName, playerId).Run();
}

void SqliteStore::AddSession(const std::string& tokenHash, const std::string& playerId, Millis expires, Millis now) {
    std::lock_guard lock(_mutex);
    Transaction transaction(*this);
    InsertSession(tokenHash, playerId, expires, now);
    transaction.Commit();
}

void SqliteStore::InsertSession(const std::string& tokenHash, const std::string& playerId, Millis expires, Millis now) {
    // Expired sessions go whenever a new one comes, so the table holds only live ones.
    Prepare("DELETE FROM sessions WHERE expires <= ?").Bind(now).Run();
    Prepare("DELETE FROM replaced_sessions WHERE until <= ?").Bind(now).Run();
    Prepare("INSERT INTO sessions (hash, player, expires) VALUES (?, ?, ?)").Bind(tokenHash, playerId, expires).Run();
}

std::optional<std::string> SqliteStore::FindSession(const std::string& tokenHash, Millis now) {
    std::lock_guard lock(_mutex);
    auto row = Prepare("SELECT player FROM sessions WHERE hash = ? AND expires > ?");
    if (!row.Bind(tokenHash, now).Step()) {
        return std::nullopt;
    }
    return row.Text(0);
}

void SqliteStore::RemoveSession(const std::string& tokenHash) {
    std::lock_guard lock(_mutex);
    Transaction transaction(*this);
    Prepare("DELETE FROM sessions WHERE hash = ?").Bind(tokenHash).Run();
    Prepare("DELETE FROM replaced_sessions WHERE successor = ?").Bind(tokenHash).Run();
    transaction.Commit();
}

std::optional<std::string> SqliteStore::ResumeSession(const std::string& oldHash, const std::string& newHash,
                                                      Millis expires, Millis resumableUntil, Millis now) {
    std::lock_guard lock(_mutex);
    Transaction transaction(*this);
    std::optional<std::string> player;
    {
        auto live = Prepare("DELETE FROM sessions WHERE hash = ? AND expires > ? RETURNING player, expires");
        if (live.Bind(oldHash, now).Step()) {
            player = live.Text(0);
            Millis until = std::min(resumableUntil, live.Integer(1));
            live.Run();
            Prepare("INSERT OR REPLACE INTO replaced_sessions (hash, player, until, successor) VALUES (?, ?, ?, ?)")
                .Bind(oldHash, *player, until, newHash)
                .Run();
        }
    }
    if (!player) {
        auto replaced = Prepare("DELETE FROM replaced_sessions WHERE hash = ? AND until > ? RETURNING player");
        if (!replaced.Bind(oldHash, now).Step()) {
            return std::nullopt;
        }
        player = replaced.Text(0);
        replaced.Run();
    }
    InsertSession(newHash, *player, expires, now);
    transaction.Commit();
    return player;
}

bool SqliteStore::SpendPlatformCode(const std::string& codeHash, Millis expires, Millis now) {
    std::lock_guard lock(_mutex);
    Transaction transaction(*this);
    Prepare("DELETE FROM spent_codes WHERE expires <= ?").Bind(now).Run();
    Prepare("INSERT OR IGNORE INTO spent_codes (hash, expires) VALUES (?, ?)").Bind(codeHash, expires).Run();
    bool fresh = sqlite3_changes(_db) > 0;
    transaction.Commit();
    return fresh;
}

std::optional<std::string> SqliteStore::FindIdentityOwner(const Identity& identity) {
    std::lock_guard lock(_mutex);
    auto row = Prepare("SELECT player FROM identities WHERE platform = ? AND external = ?");
    if (!row.Bind(identity.Platform, identity.ExternalId).Step()) {
        return std::nullopt;
    }
    return row.Text(0);
}

LinkResult SqliteStore::Link(const std::string& playerId, const Identity& identity, bool force) {
    std::lock_guard lock(_mutex);
    Transaction transaction(*this);
    auto owner = Prepare("SELECT player FROM identities WHERE platform = ? AND external = ?");
    if (owner.Bind(identity.Platform, identity.ExternalId).Step()) {
        if (owner.Text(0) == playerId) {
            return LinkResult::Linked;
        }
        if (!force) {
            return LinkResult::AlreadyLinkedToOther;
        }
    }
    auto held = Prepare("SELECT external FROM identities WHERE player = ? AND platform = ?");
    if (held.Bind(playerId, identity.Platform).Step()) {
        return LinkResult::LinkLimitReached;
    }
    Prepare("INSERT OR REPLACE INTO identities (platform, external, player) VALUES (?, ?, ?)")
        .Bind(identity.Platform, identity.ExternalId, playerId)
        .Run();
    transaction.Commit();
    return LinkResult::Linked;
}

SaveOutcome SqliteStore::SaveItems(const std::string& playerId, const std::vector<ItemWrite>& items, Millis now,
                                   size_t maxItems) {
    std::lock_guard lock(_mutex);
    Transaction transaction(*this);
    SaveOutcome outcome;
    if (!Prepare("SELECT 1 FROM players WHERE id = ?").Bind(playerId).Step()) {
        outcome.Result = SaveResult::NoSuchPlayer;
        return outcome;
    }
    // Every version is checked inside the write's own transaction, before anything is written.
    for (const ItemWrite& item : items) {
        if (!item.BasedOn) {
            continue;
        }
        auto stored = Prepare("SELECT version FROM items WHERE player = ? AND key = ?");
        int64_t version = stored.Bind(playerId, item.Key).Step() ? stored.Integer(0) : 0;
        if (version != *item.BasedOn) {
            outcome.Conflicts.push_back({item.Key, {}, 0, version});
        }
    }
    if (!outcome.Conflicts.empty()) {
        outcome.Result = SaveResult::WriteConflict;
        return outcome;
    }
    for (const ItemWrite& item : items) {
        auto written = Prepare(
            "INSERT INTO items (player, key, value, modified, version) VALUES (?, ?, ?, ?, 1) "
            "ON CONFLICT (player, key) DO UPDATE SET value = excluded.value, modified = excluded.modified, "
            "version = version + 1 RETURNING version");
        written.Bind(playerId, item.Key, item.Value, now).Step();
        outcome.Saved.push_back({item.Key, {}, now, written.Integer(0)});
    }
    {
        auto count = Prepare("SELECT COUNT(*) FROM items WHERE player = ?");
        count.Bind(playerId).Step();
        if (static_cast<size_t>(count.Integer(0)) > maxItems) {
            return {SaveResult::TooManyItems, {}, {}};  // rolled back
        }
    }  // finalised before the commit, so that no statement holds the read open across it
    transaction.Commit();
    return outcome;
}

std::vector<Item> SqliteStore::LoadItems(const std::string& playerId, const std::vector<std::string>& keys) {
    std::lock_guard lock(_mutex);
    std::vector<Item> items;
    auto read = [&](Statement& row) {
        while (row.Step()) {
            items.push_back({row.Text(0), row.Text(1), row.Integer(2), row.Integer(3)});
        }
    };
    if (keys.empty()) {
        auto row = Prepare("SELECT key, value, modified, version FROM items WHERE player = ? ORDER BY key");
        read(row.Bind(playerId));
        return items;
    }
    for (const std::string& key : keys) {
        auto row = Prepare("SELECT key, value, modified, version FROM items WHERE player = ? AND key = ?");
        read(row.Bind(playerId, key));
    }
    return items;
}

bool SqliteStore::DeleteItem(const std::string& playerId, const std::string& key) {
    std::lock_guard lock(_mutex);
    Prepare("DELETE FROM items WHERE player = ? AND key = ?").Bind(playerId, key).Run();
    return sqlite3_changes(_db) > 0;
}

std::vector<Item> SqliteStore::ListKeys(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    std::vector<Item> items;
    auto row = Prepare("SELECT key, modified, version FROM items WHERE player = ? ORDER BY key");
    row.Bind(playerId);
    while (row.Step()) {
        items.push_back({row.Text(0), {}, row.Integer(1), row.Integer(2)});
    }
    return items;
}

void SqliteStore::SubmitScore(const std::string& leaderboard, const std::string& playerId, double score, Millis now) {
    std::lock_guard lock(_mutex);
    Prepare(
        "INSERT INTO scores (board, player, score, updated) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, updated = excluded.updated "
        "WHERE excluded.score > score")
        .Bind(leaderboard, playerId, score, now)
        .Run();
}

std::vector<ScoreEntry> SqliteStore::Scores(const std::string& leaderboard, int64_t offset, int64_t limit) {
    std::lock_guard lock(_mutex);
    std::vector<ScoreEntry> entries;
    // The page is a walk of the board's index, and the rank of each entry its place in the walk; only the page's
    // entries are joined to their names. Ties go to whoever reached the score first.
    auto row = Prepare(
        "SELECT x.player, COALESCE(p.name, ''), x.score, x.updated FROM "
        "(SELECT player, score, updated FROM scores WHERE board = ? ORDER BY score DESC, updated, player "
        "LIMIT ? OFFSET ?) x LEFT JOIN players p ON p.id = x.player ORDER BY x.score DESC, x.updated, x.player");
    row.Bind(leaderboard, limit, offset);
    while (row.Step()) {
        entries.push_back(
            {row.Text(0), row.Text(1), row.Real(2), offset + static_cast<int64_t>(entries.size()), row.Integer(3)});
    }
    return entries;
}

int64_t SqliteStore::ScoreCount(const std::string& leaderboard) {
    std::lock_guard lock(_mutex);
    auto row = Prepare("SELECT COUNT(*) FROM scores WHERE board = ?");
    row.Bind(leaderboard).Step();
    return row.Integer(0);
}

std::optional<ScoreEntry> SqliteStore::PlayerScore(const std::string& leaderboard, const std::string& playerId) {
    std::lock_guard lock(_mutex);
    // Those before the player, counted in three ranges of the board's index: better scores, the same score reached
    // earlier, and the same score at the same time by a player id before theirs.
    auto row = Prepare(
        "SELECT s.score, s.updated, COALESCE(p.name, ''), "
        "(SELECT COUNT(*) FROM scores WHERE board = ?1 AND score > s.score) + "
        "(SELECT COUNT(*) FROM scores WHERE board = ?1 AND score = s.score AND updated < s.updated) + "
        "(SELECT COUNT(*) FROM scores WHERE board = ?1 AND score = s.score AND updated = s.updated AND "
        "player < s.player) "
        "FROM scores s LEFT JOIN players p ON p.id = s.player WHERE s.board = ?1 AND s.player = ?2");
    if (!row.Bind(leaderboard, playerId).Step()) {
        return std::nullopt;
    }
    return ScoreEntry{playerId, row.Text(2), row.Real(0), row.Integer(3), row.Integer(1)};
}

int64_t SqliteStore::AddNotification(const Notification& notification) {
    std::lock_guard lock(_mutex);
    Prepare("INSERT INTO notifications (player, case_id, message, type, created) VALUES (?, ?, ?, ?, ?)")
        .Bind(notification.PlayerId, notification.CaseId, notification.Message, notification.Type,
              notification.CreatedAt)
        .Run();
    return sqlite3_last_insert_rowid(_db);
}

std::vector<Notification> SqliteStore::Notifications(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    std::vector<Notification> notifications;
    auto row =
        Prepare("SELECT id, case_id, message, type, created FROM notifications WHERE player = ? ORDER BY created, id");
    row.Bind(playerId);
    while (row.Step()) {
        notifications.push_back({row.Integer(0), row.Text(1), row.Text(2), playerId, row.Text(3), row.Integer(4)});
    }
    return notifications;
}

bool SqliteStore::AddServiceAccount(const ServiceAccount& account) {
    std::lock_guard lock(_mutex);
    Prepare("INSERT OR IGNORE INTO service_accounts (key_id, secret_hash, created) VALUES (?, ?, ?)")
        .Bind(account.KeyId, account.SecretHash, account.CreatedAt)
        .Run();
    return sqlite3_changes(_db) > 0;
}

std::optional<ServiceAccount> SqliteStore::FindServiceAccount(const std::string& keyId) {
    std::lock_guard lock(_mutex);
    auto row = Prepare("SELECT secret_hash, created FROM service_accounts WHERE key_id = ?");
    if (!row.Bind(keyId).Step()) {
        return std::nullopt;
    }
    return ServiceAccount{keyId, row.Text(0), row.Integer(1)};
}

bool SqliteStore::RemoveServiceAccount(const std::string& keyId) {
    std::lock_guard lock(_mutex);
    Prepare("DELETE FROM service_accounts WHERE key_id = ?").Bind(keyId).Run();
    return sqlite3_changes(_db) > 0;
}

void SqliteStore::SetConfig(const std::string& document, Millis now) {
    std::lock_guard lock(_mutex);
    Prepare("INSERT OR REPLACE INTO config (id, document, updated) VALUES (1, ?, ?)").Bind(document, now).Run();
}

std::optional<std::pair<std::string, Millis>> SqliteStore::Config() {
    std::lock_guard lock(_mutex);
    auto row = Prepare("SELECT document, updated FROM config WHERE id = 1");
    if (!row.Step()) {
        return std::nullopt;
    }
    return std::pair{row.Text(0), row.Integer(1)};
}

}  // namespace Server
