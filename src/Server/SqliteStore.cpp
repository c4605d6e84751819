/*
 * Keeps players, sessions, items, scores and the rest in one SQLite file with a write-ahead log.
 * Writes are queued as jobs for one writer thread, which runs those that wait in one transaction
 * and wakes their callers after the commit. Reads borrow a connection from a small pool and see
 * one snapshot per call. Work given to `Write` must not call `Write` again, since it runs on the
 * very thread that would have to serve it. `_queueMutex` guards the queue and the stop flag,
 * `_poolMutex` the idle connections and the count of open ones.
 */
#include "Server/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Server {

namespace {

// Run at every start. `IF NOT EXISTS` leaves an older table as it is, so a column added later has
// to be added in `Migrate` too, and an index on such a column is made there alone: here it would
// fail on a file whose table still lacks the column. No table declares a foreign key, so
// `DeletePlayer` has to clear each one by hand.
constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, created INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '',
    last_seen INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS sessions (hash TEXT PRIMARY KEY, player TEXT NOT NULL, expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_player ON sessions (player);
CREATE TABLE IF NOT EXISTS replaced_sessions (hash TEXT PRIMARY KEY, player TEXT NOT NULL, until INTEGER NOT NULL,
    successor TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS deleted_sessions (hash TEXT PRIMARY KEY, until INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS spent_codes (hash TEXT PRIMARY KEY, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS rate_limits (bucket TEXT PRIMARY KEY, tokens REAL NOT NULL, updated INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS rate_limits_updated ON rate_limits (updated);
CREATE TABLE IF NOT EXISTS identities (platform TEXT NOT NULL, external TEXT NOT NULL, player TEXT NOT NULL,
    PRIMARY KEY (platform, external));
CREATE INDEX IF NOT EXISTS identities_player ON identities (player);
CREATE TABLE IF NOT EXISTS items (player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
    modified INTEGER NOT NULL, version INTEGER NOT NULL, PRIMARY KEY (player, key));
CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score REAL NOT NULL,
    updated INTEGER NOT NULL, PRIMARY KEY (board, player));
CREATE INDEX IF NOT EXISTS scores_order ON scores (board, score DESC, updated, player);
CREATE INDEX IF NOT EXISTS scores_player ON scores (player);
CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL,
    case_id TEXT NOT NULL, message TEXT NOT NULL, type TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS service_accounts (key_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL,
    created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS config (id INTEGER PRIMARY KEY CHECK (id = 1), document TEXT NOT NULL,
    updated INTEGER NOT NULL);
)";

/// Brings a file made by an older server up to the tables above; players keep everything they had.
void Migrate(sqlite3* db, Millis now) {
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
    auto hasTable = [db](const char* table) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?", -1, &row, nullptr);
        sqlite3_bind_text(row, 1, table, -1, SQLITE_STATIC);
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
    // When each player was last seen, for removing those who never came back. Those of an older file are seen at
    // its migration, so that each gets the whole time from then on.
    if (!hasColumn("players", "last_seen")) {
        exec("ALTER TABLE players ADD COLUMN last_seen INTEGER NOT NULL DEFAULT 0");
        // Left at 0, the players of an older file would lie before any usual cutoff, and those who
        // hold nothing would go at the first sweep.
        exec("UPDATE players SET last_seen = " + std::to_string(now));
    }
    exec("CREATE INDEX IF NOT EXISTS players_last_seen ON players (last_seen)");
    // Each board's number of players, kept by the database itself as scores come and go, so that the count that
    // every page answers costs one row rather than a walk of the board.
    exec("BEGIN IMMEDIATE");
    // Checked after `BEGIN IMMEDIATE`, which holds the write lock: two servers starting on one
    // file cannot both find the table missing. The count of the existing scores and the triggers
    // below are committed together, so no score slips in between uncounted.
    if (!hasTable("board_sizes")) {
        exec("CREATE TABLE board_sizes (board TEXT PRIMARY KEY, players INTEGER NOT NULL)");
        exec("INSERT INTO board_sizes SELECT board, COUNT(*) FROM scores GROUP BY board");
    }
    // An upsert that ends as an update fires no AFTER INSERT trigger, so a better score of a
    // player already on the board leaves the count alone. A board's first score makes its row, at
    // 1.
    exec(
        "CREATE TRIGGER IF NOT EXISTS board_grows AFTER INSERT ON scores BEGIN "
        "INSERT INTO board_sizes (board, players) VALUES (new.board, 1) "
        "ON CONFLICT (board) DO UPDATE SET players = players + 1; END");
    // `DeletePlayer` removes scores, and this lowers the count by one for each. A board that
    // empties keeps its row, at 0.
    exec(
        "CREATE TRIGGER IF NOT EXISTS board_shrinks AFTER DELETE ON scores BEGIN "
        "UPDATE board_sizes SET players = players - 1 WHERE board = old.board; END");
    exec("COMMIT");
}

/// The file holds every player's saves and identities: it is its owner's alone, whatever the umask, and so are the
/// -wal and -shm files, which SQLite creates with the database's own mode. Files that an older server left readable to
/// others are narrowed too. Where that cannot be done the open that follows says why.
void KeepOwnerOnly(const std::filesystem::path& file) {
    // `O_EXCL` makes this succeed only for a new file, which is thus private from its first
    // moment; for one that exists it fails, and the loop below narrows the mode. It has to come
    // before SQLite opens the file, which would otherwise create it under the umask.
    int created = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (created >= 0) {
        ::close(created);
    }
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        std::string path = file.string() + suffix;
        struct stat status{};
        // 077 are the rights of group and others: 0644 has some of them and becomes 0600, while
        // 0600 has none and is left alone. A -wal or -shm that does not exist is passed over.
        if (::stat(path.c_str(), &status) == 0 && (status.st_mode & 077) != 0) {
            ::chmod(path.c_str(), status.st_mode & 0700);
        }
    }
}

}  // namespace

/// A statement prepared once on its connection, with its values bound by position. It is reset and its values
/// cleared when it goes, so that no statement stays open across a commit, which would hold the write-ahead log from
/// starting again.
class SqliteStore::Statement {
public:
    // Borrows the statement; the connection owns it and finalizes it. Two of these for one SQL
    // text on one connection would share one cursor and one set of values, so the first has to go
    // before the next is prepared.
    Statement(sqlite3* db, sqlite3_stmt* statement) : _db(db), _statement(statement) {}
    Statement(Statement&& other) noexcept : _db(other._db), _statement(std::exchange(other._statement, nullptr)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        if (_statement) {
            sqlite3_reset(_statement);
            sqlite3_clear_bindings(_statement);
        }
    }

    template <typename... Values>
    Statement& Bind(const Values&... values) {
        // SQLite numbers parameters from 1, hence the increment before each use. The comma fold
        // keeps the order of the arguments: the first goes to ?1.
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
        // A NULL column gives a null pointer, read here as an empty text. The length comes from
        // SQLite, so a text with a zero byte inside stays whole.
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, sqlite3_column_bytes(_statement, column)) : std::string();
    }
    int64_t Integer(int column) const { return sqlite3_column_int64(_statement, column); }
    double Real(int column) const { return sqlite3_column_double(_statement, column); }

private:
    void BindOne(int index, const std::string& value) {
        // With SQLITE_STATIC, SQLite keeps the pointer and copies nothing, so the string must live
        // until the statement is reset. Callers bind strings that outlast the statement, never
        // temporaries.
        sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    }
    void BindOne(int index, int64_t value) { sqlite3_bind_int64(_statement, index, value); }
    void BindOne(int index, double value) { sqlite3_bind_double(_statement, index, value); }

    sqlite3* _db;
    sqlite3_stmt* _statement;
};

/// One connection to the file, with every statement that it has prepared so far. Used by one thread at a time.
class SqliteStore::Connection {
public:
    explicit Connection(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw std::runtime_error("cannot open the database " + file.string() + ": " + message);
        }
        // A lock that another connection holds is waited for up to 5 seconds before a statement
        // fails as busy.
        sqlite3_busy_timeout(_db, 5000);
    }
    ~Connection() {
        // `sqlite3_close` refuses while a prepared statement is left, so they go first.
        for (auto& [sql, statement] : _statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(_db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Statement Prepare(const char* sql) {
        // Looked up by the text itself, so a text with values written into it would add a
        // statement for each value; values are bound instead. The PERSISTENT flag tells SQLite
        // that the statement is kept long.
        auto found = _statements.find(sql);
        if (found == _statements.end()) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
                throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(_db));
            }
            found = _statements.emplace(sql, statement).first;
        }
        return Statement(_db, found->second);
    }
    void Run(const char* sql) { Prepare(sql).Run(); }
    /// Several statements of fixed text, such as the schema.
    void Script(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : sqlite3_errmsg(_db);
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
    /// Ends whatever transaction is open, quietly: the call that opened it has failed already.
    void Abandon() {
        if (!sqlite3_get_autocommit(_db)) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    /// Whether a transaction is open; SQLite ends one by itself on a full disk or a failed write.
    bool InTransaction() const { return !sqlite3_get_autocommit(_db); }
    // Counts the last INSERT, UPDATE or DELETE alone, without what its triggers changed, so it has
    // to be read before the next one runs.
    int64_t Changes() const { return sqlite3_changes(_db); }
    int64_t LastRowId() const { return sqlite3_last_insert_rowid(_db); }
    sqlite3* Handle() const { return _db; }

private:
    sqlite3* _db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
};

/// A write waiting for the writer: its work, and how it went.
struct SqliteStore::Job {
    // Runs on the writer thread inside a savepoint. False takes its changes back without an error,
    // which is how a refusal leaves; an exception takes them back and reaches the caller as
    // `Failure`.
    std::function<bool(Connection&)> Work;
    std::exception_ptr Failure;
    bool Done = false;
};

/// A reader lent for one call, and given back when it goes.
class SqliteStore::Lease {
public:
    Lease(SqliteStore& store, std::unique_ptr<Connection> connection)
        : _store(store), _connection(std::move(connection)) {}
    Lease(Lease&&) = default;
    ~Lease() {
        // Null after a move: then the other lease gives the connection back. `Abandon` ends the
        // transaction of a work that threw, or the next borrower's BEGIN would fail.
        if (_connection) {
            _connection->Abandon();
            _store.GiveBack(std::move(_connection));
        }
    }
    Connection& operator*() { return *_connection; }

private:
    SqliteStore& _store;
    std::unique_ptr<Connection> _connection;
};

SqliteStore::SqliteStore(const std::filesystem::path& file, int readers)
    : _file(file), _readers(static_cast<size_t>(std::max(1, readers))) {
    KeepOwnerOnly(file);
    _writer = std::make_unique<Connection>(file);
    // FULL: a write is synced before it is acknowledged, so a kill or a power cut loses none. The writer thread
    // checkpoints the log itself (see `Checkpoint`); after a burst that grew it, it is cut back to 16 MB.
    try {
        // WAL mode lasts in the file itself, so the readers get it too; the other three settings
        // hold for this connection alone.
        _writer->Script(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; "
            "PRAGMA journal_size_limit=16777216;");
        _writer->Script(SCHEMA);
    } catch (const std::exception& failure) {
        throw std::runtime_error("cannot set up the database " + file.string() + ": " + failure.what());
    }
    try {
        Migrate(_writer->Handle(), std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    } catch (const std::exception& failure) {
        throw std::runtime_error("cannot migrate the database " + file.string() + ": " + failure.what());
    }
    // Replaces the automatic checkpoint: the writer learns how long the log is after each commit.
    sqlite3_wal_hook(
        _writer->Handle(),
        [](void* pages, sqlite3*, const char*, int count) {
            *static_cast<int*>(pages) = count;
            return SQLITE_OK;
        },
        &_walPages);
    // Started last: the thread uses the writer, the queue and `_walPages`, and a throw further up
    // leaves no thread to join.
    _thread = std::thread([this] { WriteBatches(); });
}

// The flag is set under the queue's lock, so the writer cannot miss it between its test and its
// sleep. What is still queued is committed before the thread ends.
SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(_queueMutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

template <typename Work>
auto SqliteStore::Read(Work&& work) {
    // A work that calls `Read` again needs a second connection; with all of them lent it could
    // wait for itself. The lease gives the connection back on every way out, a throw included.
    Lease lease = Borrow();
    Connection& connection = *lease;
    // One snapshot for the whole call, beside whatever the writer does.
    connection.Run("BEGIN");
    auto result = work(connection);
    connection.Run("COMMIT");
    return result;
}

SqliteStore::Lease SqliteStore::Borrow() {
    std::unique_lock lock(_poolMutex);
    _returned.wait(lock, [this] { return !_idle.empty() || _open < _readers; });
    if (!_idle.empty()) {
        std::unique_ptr<Connection> connection = std::move(_idle.back());
        _idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    // Counted before it is opened, so the slow open can run without the lock while others still
    // see the limit kept. A failed open takes the count back and wakes a waiter, who may try in
    // its place.
    ++_open;
    lock.unlock();
    try {
        auto connection = std::make_unique<Connection>(_file);
        // A write by mistake through a reader fails instead of going round the writer thread.
        connection->Script("PRAGMA query_only=1");
        return Lease(*this, std::move(connection));
    } catch (...) {
        lock.lock();
        --_open;
        _returned.notify_one();
        throw;
    }
}

void SqliteStore::GiveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(_poolMutex);
    _idle.push_back(std::move(connection));
    _returned.notify_one();
}

void SqliteStore::Write(std::function<bool(Connection&)> work) {
    // The job lives on this stack and the queue holds only its address; that holds because the
    // call does not leave before `Done`. For the same reason a work may capture the caller's
    // locals by reference. What it writes there is read only after the commit, and a failed commit
    // throws here instead.
    Job job{std::move(work), nullptr, false};
    {
        std::unique_lock lock(_queueMutex);
        _queue.push_back(&job);
        _wake.notify_one();
        _committed.wait(lock, [&] { return job.Done; });
    }
    if (job.Failure) {
        std::rethrow_exception(job.Failure);
    }
}

void SqliteStore::WriteBatches() {
    std::unique_lock lock(_queueMutex);
    while (true) {
        _wake.wait(lock, [this] { return !_queue.empty() || _stopping; });
        // Empty here means stopping: the flag alone does not end the loop while writes wait.
        if (_queue.empty()) {
            return;
        }
        std::vector<Job*> batch;
        // Taken whole, and the lock is opened while they are committed: calls that come meanwhile
        // queue up for the next batch. Twenty writes that arrive during one sync thus share the
        // next one.
        batch.swap(_queue);
        lock.unlock();
        Commit(batch);
        lock.lock();
        for (Job* job : batch) {
            // Set under the lock, and as the last use of the job: a caller that sees it returns,
            // and its job is gone.
            job->Done = true;
        }
        _committed.notify_all();
    }
}

// Every write that waits is done in one transaction and one sync, each within a savepoint of its own: a call that
// refuses or fails takes back only its own changes. Should SQLite end the transaction by itself (a full disk, a
// failed write), every call in it fails, and those after it go on in a new one.
void SqliteStore::Commit(const std::vector<Job*>& batch) {
    Connection& writer = *_writer;
    size_t first = 0;  // the first call of the open transaction
    // Gives the failure to every call from the open transaction's first up to `end`, except those
    // that have one of their own.
    auto failAll = [&](size_t end, std::exception_ptr failure) {
        for (size_t i = first; i < end; ++i) {
            if (!batch[i]->Failure) {
                batch[i]->Failure = failure;
            }
        }
    };
    auto begin = [&](size_t at) {
        first = at;
        try {
            // IMMEDIATE takes the write lock at once rather than at the first change, so that no
            // call reads first and then fails to get it. If it cannot be had, the call at `at` and
            // all after it fail.
            writer.Run("BEGIN IMMEDIATE");
            return true;
        } catch (...) {
            failAll(batch.size(), std::current_exception());
            return false;
        }
    };
    if (!begin(0)) {
        return;
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        try {
            writer.Run("SAVEPOINT call");
            if (!batch[i]->Work(writer)) {
                // ROLLBACK TO undoes the changes but keeps the savepoint; the RELEASE after it
                // removes it, for a refusal as for a success.
                writer.Run("ROLLBACK TO call");
            }
            writer.Run("RELEASE call");
        } catch (...) {
            batch[i]->Failure = std::current_exception();
            if (writer.InTransaction()) {
                sqlite3_exec(writer.Handle(), "ROLLBACK TO call; RELEASE call", nullptr, nullptr, nullptr);
            } else {
                // The transaction is gone, and with it what the calls before this one had done. In
                // a batch of five where the third call ends it, the first three fail and the last
                // two run in a new transaction.
                failAll(i, batch[i]->Failure);
                if (!begin(i + 1)) {
                    return;
                }
            }
        }
    }
    try {
        writer.Run("COMMIT");
    } catch (...) {
        // Calls that had succeeded fail too, as nothing of the transaction was kept. Those of an
        // earlier, lost transaction lie before `first` and keep the failure they have.
        writer.Abandon();
        failAll(batch.size(), std::current_exception());
    }
    // Comes before the callers are woken, so a checkpoint's time is part of their wait.
    Checkpoint();
}

// Every thousand pages (4 MB) the log is copied back into the database without waiting for anyone, and starts again
// from its beginning at the next write once no reader needs it. Readers that overlap without end can keep it from
// starting again; at four times that, the checkpoint waits for the readers of the moment to finish (new ones read
// the database alone by then) and empties the log.
void SqliteStore::Checkpoint() {
    constexpr int PASSIVE_PAGES = 1000;
    constexpr int TRUNCATE_PAGES = 4 * PASSIVE_PAGES;
    if (_walPages >= PASSIVE_PAGES) {
        int mode = _walPages >= TRUNCATE_PAGES ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
        sqlite3_wal_checkpoint_v2(_writer->Handle(), nullptr, mode, nullptr, nullptr);
        // Holds only until the next commit: the hook then sets the log's true length again, so a
        // checkpoint that got nowhere is tried once more.
        _walPages = 0;
    }
}

void SqliteStore::CreatePlayer(const std::string& playerId, Millis now) {
    Write([&](Connection& db) {
        db.Prepare("INSERT INTO players (id, created, last_seen) VALUES (?1, ?2, ?2)").Bind(playerId, now).Run();
        return true;
    });
}

std::optional<Player> SqliteStore::FindPlayer(const std::string& playerId) {
    return Read([&](Connection& db) -> std::optional<Player> {
        auto row = db.Prepare("SELECT created, name FROM players WHERE id = ?");
        if (!row.Bind(playerId).Step()) {
            return std::nullopt;
        }
        Player player{playerId, row.Integer(0), row.Text(1), {}};
        auto identities = db.Prepare("SELECT platform, external FROM identities WHERE player = ? ORDER BY platform");
        identities.Bind(playerId);
        while (identities.Step()) {
            player.Identities.push_back({identities.Text(0), identities.Text(1)});
        }
        return player;
    });
}

void SqliteStore::DeletePlayer(const std::string& playerId) {
    Write([&](Connection& db) {
        // The hashes are copied before the sessions are deleted. `Service::Add` finds them through
        // `IsDeletedSession` and answers that the account is deleted rather than that the token is
        // invalid. Each is kept for `DELETED_TOKENS_KEPT` past the token's own end.
        for (const char* sql :
             {"INSERT OR IGNORE INTO deleted_sessions (hash, until) SELECT hash, expires + ?2 FROM sessions "
              "WHERE player = ?1",
              "INSERT OR IGNORE INTO deleted_sessions (hash, until) SELECT hash, until + ?2 FROM replaced_sessions "
              "WHERE player = ?1"}) {
            db.Prepare(sql).Bind(playerId, DELETED_TOKENS_KEPT).Run();
        }
        for (const char* sql :
             {"DELETE FROM sessions WHERE player = ?", "DELETE FROM replaced_sessions WHERE player = ?",
              "DELETE FROM identities WHERE player = ?", "DELETE FROM items WHERE player = ?",
              "DELETE FROM scores WHERE player = ?", "DELETE FROM notifications WHERE player = ?",
              "DELETE FROM players WHERE id = ?"}) {
            db.Prepare(sql).Bind(playerId).Run();
        }
        return true;
    });
}

void SqliteStore::SetPlayerName(const std::string& playerId, const std::string& fullName) {
    Write([&](Connection& db) {
        db.Prepare("UPDATE players SET name = ? WHERE id = ?").Bind(fullName, playerId).Run();
        return true;
    });
}

void SqliteStore::AddSession(const std::string& tokenHash, const std::string& playerId, Millis expires, Millis now) {
    Write([&](Connection& db) {
        InsertSession(db, tokenHash, playerId, expires, now);
        return true;
    });
}

// Runs inside the caller's write, so that `ResumeSession` swaps its tokens in one transaction. A
// session that expires exactly at `now` is already over, here as in `FindSession`.
void SqliteStore::InsertSession(Connection& db, const std::string& tokenHash, const std::string& playerId,
                                Millis expires, Millis now) {
    // Expired sessions go whenever a new one comes, so the table holds only live ones.
    db.Prepare("DELETE FROM sessions WHERE expires <= ?").Bind(now).Run();
    db.Prepare("DELETE FROM replaced_sessions WHERE until <= ?").Bind(now).Run();
    db.Prepare("DELETE FROM deleted_sessions WHERE until <= ?").Bind(now).Run();
    db.Prepare("INSERT INTO sessions (hash, player, expires) VALUES (?, ?, ?)")
        .Bind(tokenHash, playerId, expires)
        .Run();
    // `last_seen` moves with a new session and not with each call: `FindSession` only reads.
    db.Prepare("UPDATE players SET last_seen = ? WHERE id = ?").Bind(now, playerId).Run();
}

std::optional<std::string> SqliteStore::FindSession(const std::string& tokenHash, Millis now) {
    return Read([&](Connection& db) -> std::optional<std::string> {
        auto row = db.Prepare("SELECT player FROM sessions WHERE hash = ? AND expires > ?");
        if (!row.Bind(tokenHash, now).Step()) {
            return std::nullopt;
        }
        return row.Text(0);
    });
}

bool SqliteStore::IsDeletedSession(const std::string& tokenHash, Millis now) {
    return Read([&](Connection& db) {
        return db.Prepare("SELECT 1 FROM deleted_sessions WHERE hash = ? AND until > ?").Bind(tokenHash, now).Step();
    });
}

void SqliteStore::RemoveSession(const std::string& tokenHash) {
    Write([&](Connection& db) {
        db.Prepare("DELETE FROM sessions WHERE hash = ?").Bind(tokenHash).Run();
        db.Prepare("DELETE FROM replaced_sessions WHERE successor = ?").Bind(tokenHash).Run();
        return true;
    });
}

std::optional<std::string> SqliteStore::ResumeSession(const std::string& oldHash, const std::string& newHash,
                                                      Millis expires, Millis resumableUntil, Millis now) {
    // An old token can be resumed in two ways: as a live session, which then moves to
    // `replaced_sessions`, or as one already replaced, which works one last time within its
    // window. A client that never got its new token can thus ask again with the old one.
    std::optional<std::string> player;
    Write([&](Connection& db) {
        {
            auto live = db.Prepare("DELETE FROM sessions WHERE hash = ? AND expires > ? RETURNING player, expires");
            if (live.Bind(oldHash, now).Step()) {
                player = live.Text(0);
                // A replaced token never resumes for longer than it would have lived: with its end
                // at 500 and a window to 800, the limit is 500.
                Millis until = std::min(resumableUntil, live.Integer(1));
                // Finishes the statement; its columns are read before, as no row is left after.
                live.Run();
                db.Prepare(
                      "INSERT OR REPLACE INTO replaced_sessions (hash, player, until, successor) VALUES (?, ?, ?, ?)")
                    .Bind(oldHash, *player, until, newHash)
                    .Run();
            }
        }
        if (!player) {
            // Deleted as it is read, so two resumes with one replaced token cannot both get
            // through here.
            auto replaced = db.Prepare("DELETE FROM replaced_sessions WHERE hash = ? AND until > ? RETURNING player");
            if (!replaced.Bind(oldHash, now).Step()) {
                return false;
            }
            player = replaced.Text(0);
            replaced.Run();
        }
        InsertSession(db, newHash, *player, expires, now);
        return true;
    });
    return player;
}

int64_t SqliteStore::RemoveAbandonedPlayers(Millis seenBefore) {
    // Those who hold nothing that they or another player could miss.
    const std::string abandoned =
        "SELECT id FROM players p WHERE last_seen < ?1 AND name = '' "
        "AND NOT EXISTS (SELECT 1 FROM items WHERE player = p.id) "
        "AND NOT EXISTS (SELECT 1 FROM identities WHERE player = p.id) "
        "AND NOT EXISTS (SELECT 1 FROM scores WHERE player = p.id)";
    int64_t removed = 0;
    Write([&](Connection& db) {
        // Players go last: the condition finds them in `players`, and with them gone first the
        // other tables would keep their rows. Unlike in `DeletePlayer`, nothing is put in
        // `deleted_sessions`, so their tokens are answered as invalid.
        for (const char* table : {"sessions", "replaced_sessions", "notifications"}) {
            std::string sql = std::string("DELETE FROM ") + table + " WHERE player IN (" + abandoned + ")";
            db.Prepare(sql.c_str()).Bind(seenBefore).Run();
        }
        db.Prepare(("DELETE FROM players WHERE id IN (" + abandoned + ")").c_str()).Bind(seenBefore).Run();
        removed = db.Changes();
        return true;
    });
    return removed;
}

bool SqliteStore::TakeToken(const std::string& bucket, int64_t perMinute, Millis now) {
    bool taken = false;
    Write([&](Connection& db) {
        // A bucket untouched for a minute is full again, as good as none.
        db.Prepare("DELETE FROM rate_limits WHERE updated <= ?").Bind(now - 60'000).Run();
        // One statement refills and takes. At 30 a minute a token comes back every 2 seconds: 1
        // second after reaching 0 there is half a one, the WHERE fails, no row comes back and
        // nothing changes, so the time goes on counting; at 2 seconds there is 1, and it is taken.
        // A new bucket starts full, less the one taken. A clock set back refills nothing.
        auto row = db.Prepare(
            "INSERT INTO rate_limits (bucket, tokens, updated) VALUES (?1, ?2 - 1, ?3) "
            "ON CONFLICT (bucket) DO UPDATE SET tokens = MIN(?2, tokens + MAX(0, ?3 - updated) * ?2 / 60000.0) - 1, "
            "updated = MAX(updated, ?3) WHERE MIN(?2, tokens + MAX(0, ?3 - updated) * ?2 / 60000.0) >= 1 "
            "RETURNING tokens");
        taken = row.Bind(bucket, static_cast<double>(perMinute), now).Step();
        return true;
    });
    return taken;
}

bool SqliteStore::SpendPlatformCode(const std::string& codeHash, Millis expires, Millis now) {
    bool fresh = false;
    Write([&](Connection& db) {
        // A code is remembered only until it expires, so the caller has to refuse expired codes
        // itself; a spent one would count as fresh again.
        db.Prepare("DELETE FROM spent_codes WHERE expires <= ?").Bind(now).Run();
        db.Prepare("INSERT OR IGNORE INTO spent_codes (hash, expires) VALUES (?, ?)").Bind(codeHash, expires).Run();
        // An ignored insert changes no row: the code was there already. Insert and test are one
        // write, so of two calls with one code only one gets true.
        fresh = db.Changes() > 0;
        return true;
    });
    return fresh;
}

std::optional<std::string> SqliteStore::FindIdentityOwner(const Identity& identity) {
    return Read([&](Connection& db) -> std::optional<std::string> {
        auto row = db.Prepare("SELECT player FROM identities WHERE platform = ? AND external = ?");
        if (!row.Bind(identity.Platform, identity.ExternalId).Step()) {
            return std::nullopt;
        }
        return row.Text(0);
    });
}

LinkResult SqliteStore::Link(const std::string& playerId, const Identity& identity, bool force) {
    LinkResult result = LinkResult::Linked;
    Write([&](Connection& db) {
        {
            auto owner = db.Prepare("SELECT player FROM identities WHERE platform = ? AND external = ?");
            if (owner.Bind(identity.Platform, identity.ExternalId).Step()) {
                // Linking again what the player already holds succeeds and changes nothing, with
                // force or without.
                if (owner.Text(0) == playerId) {
                    return true;
                }
                if (!force) {
                    result = LinkResult::AlreadyLinkedToOther;
                    return false;
                }
            }
        }
        // A player holds one identity per platform, and force does not lift that; it only takes an
        // id from its former owner, whose row the INSERT OR REPLACE below overwrites.
        if (db.Prepare("SELECT external FROM identities WHERE player = ? AND platform = ?")
                .Bind(playerId, identity.Platform)
                .Step()) {
            result = LinkResult::LinkLimitReached;
            return false;
        }
        db.Prepare("INSERT OR REPLACE INTO identities (platform, external, player) VALUES (?, ?, ?)")
            .Bind(identity.Platform, identity.ExternalId, playerId)
            .Run();
        return true;
    });
    return result;
}

SaveOutcome SqliteStore::SaveItems(const std::string& playerId, const std::vector<ItemWrite>& items, Millis now,
                                   size_t maxItems) {
    SaveOutcome outcome;
    Write([&](Connection& db) {
        if (!db.Prepare("SELECT 1 FROM players WHERE id = ?").Bind(playerId).Step()) {
            outcome.Result = SaveResult::NoSuchPlayer;
            return false;
        }
        // Every version is checked inside the write's own transaction, before anything is written.
        for (const ItemWrite& item : items) {
            if (!item.BasedOn) {
                continue;
            }
            auto stored = db.Prepare("SELECT version FROM items WHERE player = ? AND key = ?");
            // A key not stored has version 0, so a write based on 0 succeeds only while the key is
            // new.
            int64_t version = stored.Bind(playerId, item.Key).Step() ? stored.Integer(0) : 0;
            if (version != *item.BasedOn) {
                outcome.Conflicts.push_back({item.Key, {}, 0, version});
            }
        }
        if (!outcome.Conflicts.empty()) {
            outcome.Result = SaveResult::WriteConflict;
            return false;
        }
        for (const ItemWrite& item : items) {
            // A new key starts at version 1 and each overwrite adds one. A write without `BasedOn`
            // skipped the check above and overwrites whatever is there.
            auto written = db.Prepare(
                "INSERT INTO items (player, key, value, modified, version) VALUES (?, ?, ?, ?, 1) "
                "ON CONFLICT (player, key) DO UPDATE SET value = excluded.value, modified = excluded.modified, "
                "version = version + 1 RETURNING version");
            written.Bind(playerId, item.Key, item.Value, now).Step();
            outcome.Saved.push_back({item.Key, {}, now, written.Integer(0)});
        }
        // Counted after the writes, since overwriting adds no key: with 199 held and a limit of
        // 200, one old and one new key pass, while two new ones make 201. The false then takes
        // every write back.
        auto count = db.Prepare("SELECT COUNT(*) FROM items WHERE player = ?");
        count.Bind(playerId).Step();
        if (static_cast<size_t>(count.Integer(0)) > maxItems) {
            outcome = {SaveResult::TooManyItems, {}, {}};
            return false;
        }
        return true;
    });
    return outcome;
}

std::vector<Item> SqliteStore::LoadItems(const std::string& playerId, const std::vector<std::string>& keys) {
    return Read([&](Connection& db) {
        std::vector<Item> items;
        auto read = [&](Statement& row) {
            while (row.Step()) {
                items.push_back({row.Text(0), row.Text(1), row.Integer(2), row.Integer(3)});
            }
        };
        // No keys means all of them. With keys, the answer follows their order, leaves out those
        // not stored, and repeats one asked for twice.
        if (keys.empty()) {
            auto row = db.Prepare("SELECT key, value, modified, version FROM items WHERE player = ? ORDER BY key");
            read(row.Bind(playerId));
            return items;
        }
        for (const std::string& key : keys) {
            auto row = db.Prepare("SELECT key, value, modified, version FROM items WHERE player = ? AND key = ?");
            read(row.Bind(playerId, key));
        }
        return items;
    });
}

bool SqliteStore::DeleteItem(const std::string& playerId, const std::string& key) {
    bool deleted = false;
    Write([&](Connection& db) {
        db.Prepare("DELETE FROM items WHERE player = ? AND key = ?").Bind(playerId, key).Run();
        deleted = db.Changes() > 0;
        return true;
    });
    return deleted;
}

std::vector<Item> SqliteStore::ListKeys(const std::string& playerId) {
    return Read([&](Connection& db) {
        std::vector<Item> items;
        auto row = db.Prepare("SELECT key, modified, version FROM items WHERE player = ? ORDER BY key");
        row.Bind(playerId);
        while (row.Step()) {
            items.push_back({row.Text(0), {}, row.Integer(1), row.Integer(2)});
        }
        return items;
    });
}

void SqliteStore::SubmitScore(const std::string& leaderboard, const std::string& playerId, double score, Millis now) {
    Write([&](Connection& db) {
        // Keeps the best score. An equal one is not greater, so the row and its time stay, and the
        // player keeps the place that reaching the score earlier gave them.
        db.Prepare(
              "INSERT INTO scores (board, player, score, updated) VALUES (?, ?, ?, ?) "
              "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, updated = excluded.updated "
              "WHERE excluded.score > score")
            .Bind(leaderboard, playerId, score, now)
            .Run();
        return true;
    });
}

std::vector<ScoreEntry> SqliteStore::Scores(const std::string& leaderboard, int64_t offset, int64_t limit) {
    return Read([&](Connection& db) {
        std::vector<ScoreEntry> entries;
        // The page is a walk of the board's index, and the rank of each entry its place in the walk; only the
        // page's entries are joined to their names. Ties go to whoever reached the score first.
        auto row = db.Prepare(
            "SELECT x.player, COALESCE(p.name, ''), x.score, x.updated FROM "
            "(SELECT player, score, updated FROM scores WHERE board = ? ORDER BY score DESC, updated, player "
            "LIMIT ? OFFSET ?) x LEFT JOIN players p ON p.id = x.player ORDER BY x.score DESC, x.updated, x.player");
        // The limit comes before the offset, as in the SQL and unlike the parameters.
        row.Bind(leaderboard, limit, offset);
        while (row.Step()) {
            // Ranks count from 0: the third row of a page at offset 20 has rank 22.
            entries.push_back(
                {row.Text(0), row.Text(1), row.Real(2), offset + static_cast<int64_t>(entries.size()), row.Integer(3)});
        }
        return entries;
    });
}

int64_t SqliteStore::ScoreCount(const std::string& leaderboard) {
    return Read([&](Connection& db) {
        auto row = db.Prepare("SELECT players FROM board_sizes WHERE board = ?");
        return row.Bind(leaderboard).Step() ? row.Integer(0) : int64_t{0};
    });
}

std::optional<ScoreEntry> SqliteStore::PlayerScore(const std::string& leaderboard, const std::string& playerId) {
    return Read([&](Connection& db) -> std::optional<ScoreEntry> {
        // Those before the player, counted in three ranges of the board's index: better scores, the same score
        // reached earlier, and the same score at the same time by a player id before theirs.
        auto row = db.Prepare(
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
    });
}

int64_t SqliteStore::AddNotification(const Notification& notification) {
    int64_t id = 0;
    Write([&](Connection& db) {
        db.Prepare("INSERT INTO notifications (player, case_id, message, type, created) VALUES (?, ?, ?, ?, ?)")
            .Bind(notification.PlayerId, notification.CaseId, notification.Message, notification.Type,
                  notification.CreatedAt)
            .Run();
        // Read inside the work: the writer's next call may insert a row of its own.
        id = db.LastRowId();
        return true;
    });
    return id;
}

std::vector<Notification> SqliteStore::Notifications(const std::string& playerId) {
    return Read([&](Connection& db) {
        std::vector<Notification> notifications;
        auto row = db.Prepare(
            "SELECT id, case_id, message, type, created FROM notifications WHERE player = ? ORDER BY created, id");
        row.Bind(playerId);
        while (row.Step()) {
            notifications.push_back({row.Integer(0), row.Text(1), row.Text(2), playerId, row.Text(3), row.Integer(4)});
        }
        return notifications;
    });
}

bool SqliteStore::AddServiceAccount(const ServiceAccount& account) {
    bool added = false;
    Write([&](Connection& db) {
        // Never overwrites: an existing key id keeps its secret, and false makes
        // `ServiceAccounts::Create` throw.
        db.Prepare("INSERT OR IGNORE INTO service_accounts (key_id, secret_hash, created) VALUES (?, ?, ?)")
            .Bind(account.KeyId, account.SecretHash, account.CreatedAt)
            .Run();
        added = db.Changes() > 0;
        return true;
    });
    return added;
}

std::optional<ServiceAccount> SqliteStore::FindServiceAccount(const std::string& keyId) {
    return Read([&](Connection& db) -> std::optional<ServiceAccount> {
        auto row = db.Prepare("SELECT secret_hash, created FROM service_accounts WHERE key_id = ?");
        if (!row.Bind(keyId).Step()) {
            return std::nullopt;
        }
        return ServiceAccount{keyId, row.Text(0), row.Integer(1)};
    });
}

bool SqliteStore::RemoveServiceAccount(const std::string& keyId) {
    bool removed = false;
    Write([&](Connection& db) {
        db.Prepare("DELETE FROM service_accounts WHERE key_id = ?").Bind(keyId).Run();
        removed = db.Changes() > 0;
        return true;
    });
    return removed;
}

void SqliteStore::SetConfig(const std::string& document, Millis now) {
    Write([&](Connection& db) {
        // The fixed id 1, which the table's CHECK also demands, keeps this to one row: a new
        // document replaces the old.
        db.Prepare("INSERT OR REPLACE INTO config (id, document, updated) VALUES (1, ?, ?)").Bind(document, now).Run();
        return true;
    });
}

std::optional<std::pair<std::string, Millis>> SqliteStore::Config() {
    return Read([&](Connection& db) -> std::optional<std::pair<std::string, Millis>> {
        auto row = db.Prepare("SELECT document, updated FROM config WHERE id = 1");
        if (!row.Step()) {
            return std::nullopt;
        }
        return std::pair{row.Text(0), row.Integer(1)};
    });
}

}  // namespace Server
