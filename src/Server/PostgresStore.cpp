#include "Server/PostgresStore.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

namespace Server {

namespace {

// Each step brings the schema from the version before it to its own; a database keeps its version in
// `schema_version`, and the server applies the steps it has not seen yet. Text that is compared or sorted uses the
// "C" collation, so that the order is that of the bytes, as in the SQLite store. Every row of a player's goes with
// the player.
constexpr const char* MIGRATIONS[] = {
    R"(
CREATE TABLE players (id TEXT COLLATE "C" PRIMARY KEY, created BIGINT NOT NULL, name TEXT NOT NULL DEFAULT '');
CREATE TABLE sessions (hash TEXT COLLATE "C" PRIMARY KEY,
    player TEXT COLLATE "C" NOT NULL REFERENCES players ON DELETE CASCADE, expires BIGINT NOT NULL);
CREATE INDEX sessions_player ON sessions (player);
CREATE INDEX sessions_expires ON sessions (expires);
CREATE TABLE replaced_sessions (hash TEXT COLLATE "C" PRIMARY KEY,
    player TEXT COLLATE "C" NOT NULL REFERENCES players ON DELETE CASCADE, until BIGINT NOT NULL);
CREATE INDEX replaced_sessions_player ON replaced_sessions (player);
CREATE INDEX replaced_sessions_until ON replaced_sessions (until);
CREATE TABLE identities (platform TEXT COLLATE "C" NOT NULL, external TEXT COLLATE "C" NOT NULL,
    player TEXT COLLATE "C" NOT NULL REFERENCES players ON DELETE CASCADE, PRIMARY KEY (platform, external));
CREATE INDEX identities_player ON identities (player, platform);
CREATE TABLE items (player TEXT COLLATE "C" NOT NULL REFERENCES players ON DELETE CASCADE,
    key TEXT COLLATE "C" NOT NULL, value TEXT NOT NULL, modified BIGINT NOT NULL, version BIGINT NOT NULL,
    PRIMARY KEY (player, key));
CREATE TABLE scores (board TEXT COLLATE "C" NOT NULL,
    player TEXT COLLATE "C" NOT NULL REFERENCES players ON DELETE CASCADE, score DOUBLE PRECISION NOT NULL,
    updated BIGINT NOT NULL, PRIMARY KEY (board, player));
CREATE INDEX scores_rank ON scores (board, (-score), updated, player);
CREATE INDEX scores_player ON scores (player);
CREATE TABLE notifications (id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    player TEXT COLLATE "C" NOT NULL REFERENCES players ON DELETE CASCADE, case_id TEXT NOT NULL,
    message TEXT NOT NULL, type TEXT NOT NULL, created BIGINT NOT NULL);
CREATE INDEX notifications_player ON notifications (player, created, id);
CREATE TABLE config (id INTEGER PRIMARY KEY CHECK (id = 1), document TEXT NOT NULL, updated BIGINT NOT NULL);
)",
    R"(
CREATE TABLE service_accounts (key_id TEXT COLLATE "C" PRIMARY KEY, secret_hash TEXT NOT NULL, created BIGINT NOT NULL);
)",
    R"(
ALTER TABLE replaced_sessions ADD COLUMN successor TEXT COLLATE "C" NOT NULL DEFAULT '';
CREATE INDEX replaced_sessions_successor ON replaced_sessions (successor);
CREATE TABLE spent_codes (hash TEXT COLLATE "C" PRIMARY KEY, expires BIGINT NOT NULL);
CREATE INDEX spent_codes_expires ON spent_codes (expires);
)",
    // Players of an older database are seen at its migration, so that each gets the whole time from then on.
    R"(
ALTER TABLE players ADD COLUMN last_seen BIGINT NOT NULL DEFAULT 0;
UPDATE players SET last_seen = (EXTRACT(EPOCH FROM clock_timestamp()) * 1000)::BIGINT;
CREATE INDEX players_last_seen ON players (last_seen);
CREATE TABLE rate_limits (bucket TEXT COLLATE "C" PRIMARY KEY, tokens DOUBLE PRECISION NOT NULL,
    updated BIGINT NOT NULL);
CREATE INDEX rate_limits_updated ON rate_limits (updated);
)",
    // The rank index holds the score as well, so that a page's walk and a rank's count read the index alone.
    R"(
DROP INDEX scores_rank;
CREATE INDEX scores_rank ON scores (board, (-score), updated, player) INCLUDE (score);
)",
    // A deleted player's tokens, by hash, so that a device that still holds one is told the account is gone.
    R"(
CREATE TABLE deleted_sessions (hash TEXT COLLATE "C" PRIMARY KEY, until BIGINT NOT NULL);
CREATE INDEX deleted_sessions_until ON deleted_sessions (until);
)",
};

// Any number will do, as long as nothing else that shares the database takes the same advisory lock.
constexpr int64_t MIGRATION_LOCK = 0x4c616e7465726e;

// The database cancelled the transaction for a deadlock or a serialisation failure: running it again may succeed.
bool Retryable(const std::string& state) {
    return state == "40001" || state == "40P01";
}
constexpr int RETRIES = 20;

// The other side of a deadlock goes on meanwhile; a random wait keeps two retries from meeting again.
void WaitToRetry(int attempt) {
    thread_local std::minstd_rand random{std::random_device{}()};
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (200 * attempt)));
}

/// A statement that failed, with its SQLSTATE. The text is the server's primary message alone, which names no value.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(std::string state, const std::string& message)
        : std::runtime_error("database: " + message), State(std::move(state)) {}
    std::string State;
};

/// Whether a failed attempt of a call may run again. One that waited past its lock or statement timeout was cancelled
/// and changed nothing: it fails as `StoreBusy` at once, since running it again would wait as long.
bool MayRunAgain(const DatabaseError& error, int attempt) {
    if (error.State == "55P03" || error.State == "57014") {
        throw StoreBusy(error.what());
    }
    return Retryable(error.State) && attempt < RETRIES;
}

/// PostgreSQL's text holds no NUL byte, so no row holds one: a lookup by such a text finds nothing, as in SQLite,
/// rather than failing.
bool Unstorable(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

/// A value as libpq takes it: text, or raw bytes for a text value, which may then hold any byte but NUL.
struct Parameter {
    std::string Text;
    bool Binary = false;
};

Parameter ToParameter(const std::string& value) {
    return {value, true};
}
Parameter ToParameter(int64_t value) {
    return {std::to_string(value)};
}
Parameter ToParameter(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {std::string(text, end)};
}
/// An array of text, as an array literal: every element quoted, with its quotes and backslashes escaped.
Parameter ToParameter(const std::vector<std::string>& values) {
    std::string literal = "{";
    for (const std::string& value : values) {
        if (Unstorable(value)) {
            throw std::runtime_error("database: a text value holds a NUL byte");
        }
        literal += literal.size() > 1 ? ",\"" : "\"";
        for (char c : value) {
            if (c == '"' || c == '\\') {
                literal += '\\';
            }
            literal += c;
        }
        literal += '"';
    }
    return {literal + "}"};
}

/// Statements that go to the database together, in one round trip, and are answered in their order.
struct Batch {
    struct Statement {
        const char* Sql;
        std::vector<Parameter> Parameters;
    };
    template <typename... Values>
    Batch& Add(const char* sql, const Values&... values) {
        Statements.push_back({sql, {ToParameter(values)...}});
        return *this;
    }
    std::vector<Statement> Statements;
};

int64_t ParseInteger(const char* text) {
    int64_t value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

}  // namespace

/// The rows of one statement's answer.
class PostgresStore::Rows {
public:
    explicit Rows(PGresult* result) : _result(result) {}
    Rows(Rows&& other) noexcept : _result(std::exchange(other._result, nullptr)) {}
    ~Rows() { PQclear(_result); }

    int Count() const { return PQntuples(_result); }
    bool Empty() const { return Count() == 0; }
    bool IsNull(int row, int column) const { return PQgetisnull(_result, row, column); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(_result, row, column), PQgetlength(_result, row, column));
    }
    int64_t Integer(int row, int column) const { return ParseInteger(PQgetvalue(_result, row, column)); }
    double Real(int row, int column) const { return std::strtod(PQgetvalue(_result, row, column), nullptr); }
    /// How many rows an INSERT, UPDATE or DELETE touched.
    int64_t Affected() const { return ParseInteger(PQcmdTuples(_result)); }

private:
    PGresult* _result;
};

/// One connection, with the statements that it has prepared so far.
class PostgresStore::Connection {
public:
    Connection(const std::vector<std::string>& keywords, const std::vector<std::string>& values,
               const std::string& description, const PostgresTimeouts& timeouts) {
        std::vector<const char*> keywordPointers, valuePointers;
        for (size_t i = 0; i < keywords.size(); ++i) {
            keywordPointers.push_back(keywords[i].c_str());
            valuePointers.push_back(values[i].c_str());
        }
        keywordPointers.push_back(nullptr);
        valuePointers.push_back(nullptr);
        _connection = PQconnectdbParams(keywordPointers.data(), valuePointers.data(), 0);
        if (!_connection || PQstatus(_connection) != CONNECTION_OK) {
            // libpq's message names the host, the port and the user, never the password.
            std::string message = _connection ? PQerrorMessage(_connection) : "out of memory";
            PQfinish(_connection);
            while (!message.empty() && message.back() == '\n') {
                message.pop_back();
            }
            throw std::runtime_error("cannot connect to the " + description + ": " + message);
        }
        // Notices (such as "already exists, skipping") are the server's chatter, not the log's.
        PQsetNoticeProcessor(_connection, [](void*, const char*) {}, nullptr);
        // A call never waits on another without end (a player's row that a stuck transaction holds would otherwise
        // hold every call of that player, and the workers they take).
        Command(("SET lock_timeout = " + std::to_string(timeouts.LockMilliseconds)).c_str());
        Command(("SET statement_timeout = " + std::to_string(timeouts.StatementMilliseconds)).c_str());
    }
    ~Connection() { PQfinish(_connection); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    /// Sends a prepared statement with its values, through `PQexecPrepared` or `PQsendQueryPrepared`.
    template <typename Sender>
    auto Send(const std::string& name, const Parameter* parameters, size_t count, Sender send) {
        std::vector<const char*> texts(count);
        std::vector<int> lengths(count), formats(count);
        for (size_t i = 0; i < count; ++i) {
            texts[i] = parameters[i].Text.c_str();
            lengths[i] = static_cast<int>(parameters[i].Text.size());
            formats[i] = parameters[i].Binary ? 1 : 0;
        }
        return send(_connection, name.c_str(), static_cast<int>(count), texts.data(), lengths.data(), formats.data(),
                    0);
    }

public:
    /// Runs a statement, prepared on this connection the first time it comes.
    template <typename... Values>
    Rows Run(const char* sql, const Values&... values) {
        const Parameter parameters[] = {ToParameter(values)..., {}};
        return Check(Send(Prepared(sql), parameters, sizeof...(Values), PQexecPrepared));
    }
    /// Runs a batch's statements in one round trip. Throws the first failure; the statements after it do nothing.
    std::vector<Rows> Run(const Batch& batch) {
        std::vector<std::string> names;
        for (const Batch::Statement& statement : batch.Statements) {
            names.push_back(Prepared(statement.Sql));  // before the pipeline, which takes no preparing
        }
        if (!PQenterPipelineMode(_connection)) {
            throw DatabaseError("", "the connection took no pipeline");
        }
        for (size_t i = 0; i < names.size(); ++i) {
            const std::vector<Parameter>& parameters = batch.Statements[i].Parameters;
            Send(names[i], parameters.data(), parameters.size(), PQsendQueryPrepared);
        }
        PQpipelineSync(_connection);
        std::vector<Rows> answers;
        std::optional<DatabaseError> failure;
        for (size_t i = 0; i < names.size(); ++i) {
            PGresult* result = PQgetResult(_connection);
            if (result) {
                while (PGresult* end = PQgetResult(_connection)) {
                    PQclear(end);  // none comes but the NULL that ends each statement's results
                }
            }
            try {
                answers.push_back(Check(result));
            } catch (const DatabaseError& error) {
                failure = failure.value_or(error);
                answers.emplace_back(nullptr);
            }
        }
        PGresult* sync = PQgetResult(_connection);
        bool synced = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
        // A connection that lost its place in the pipeline is of no further use.
        _lost = !synced || !PQexitPipelineMode(_connection);
        if (failure) {
            throw *failure;
        }
        if (_lost) {
            throw DatabaseError("", "the database's answers to a batch went astray");
        }
        return answers;
    }
    /// A fixed command with no values, such as the schema's steps.
    void Command(const char* sql) { Check(PQexec(_connection, sql)); }

    void Begin() {
        _undo = false;
        Command("BEGIN");
    }
    /// Has the transaction's end roll it back: the call refused what it was asked.
    void Undo() { _undo = true; }
    void End() { Command(_undo ? "ROLLBACK" : "COMMIT"); }

    /// Ends an unfinished transaction.
    void Settle() {
        if (!Broken() && PQtransactionStatus(_connection) != PQTRANS_IDLE) {
            PQclear(PQexec(_connection, "ROLLBACK"));
        }
    }
    bool Broken() const { return _lost || PQstatus(_connection) != CONNECTION_OK; }
    /// Whether an idle connection still holds. The database sends an idle connection nothing unless it ends it (it
    /// restarted, or an operator ended the session), so anything to read means it is gone, or as good as gone.
    bool Alive() const {
        pollfd socket{PQsocket(_connection), POLLIN, 0};
        return !Broken() && poll(&socket, 1, 0) == 0;
    }

private:
    const std::string& Prepared(const char* sql) {
        auto found = _prepared.find(sql);
        if (found != _prepared.end()) {
            return found->second;
        }
        std::string name = "s" + std::to_string(_prepared.size());
        Check(PQprepare(_connection, name.c_str(), sql, 0, nullptr));
        return _prepared.emplace(sql, std::move(name)).first->second;
    }
    Rows Check(PGresult* result) {
        Rows rows(result);
        ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            return rows;
        }
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const char* message = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        if (!message) {
            message = Broken() ? "the connection to the database broke" : "the statement failed";
        }
        throw DatabaseError(state ? state : "", message);
    }

    PGconn* _connection = nullptr;
    std::unordered_map<std::string, std::string> _prepared;
    bool _undo = false;
    bool _lost = false;
};

/// A connection lent by the pool for one call, and given back when it goes.
class PostgresStore::Borrowed {
public:
    Borrowed(PostgresStore& store, std::unique_ptr<Connection> connection)
        : _store(store), _connection(std::move(connection)) {}
    Borrowed(Borrowed&&) = default;
    ~Borrowed() {
        if (_connection) {
            _connection->Settle();
            _store.GiveBack(std::move(_connection));
        }
    }
    Connection* operator->() { return _connection.get(); }
    Connection& operator*() { return *_connection; }

private:
    PostgresStore& _store;
    std::unique_ptr<Connection> _connection;
};

bool PostgresStore::IsUri(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

PostgresStore::PostgresStore(const std::string& uri, int connections, PostgresTimeouts timeouts)
    : _timeouts(timeouts), _capacity(static_cast<size_t>(std::max(1, connections))) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &error);
    if (!options) {
        // libpq's message may quote the part that it could not read, which may be the password.
        PQfreemem(error);
        throw std::runtime_error("the database setting is not a valid PostgreSQL connection URI");
    }
    std::string host = "the local socket", port, database;
    bool timeoutGiven = false;
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val) {
            continue;
        }
        std::string keyword = option->keyword;
        _keywords.push_back(keyword);
        _values.push_back(option->val);
        if (keyword == "host" || (keyword == "hostaddr" && host == "the local socket")) {
            host = option->val;
        } else if (keyword == "port") {
            port = option->val;
        } else if (keyword == "dbname") {
            database = option->val;
        }
        timeoutGiven = timeoutGiven || keyword == "connect_timeout";
    }
    PQconninfoFree(options);
    if (!timeoutGiven) {
        // Without one, an unreachable host holds a request until the operating system gives up.
        _keywords.push_back("connect_timeout");
        _values.push_back("10");
    }
    _description = "PostgreSQL database " + (database.empty() ? std::string("(the user's own)") : database) + " on " +
                   host + (port.empty() ? "" : ":" + port);
    Migrate();
}

PostgresStore::~PostgresStore() = default;

PostgresStore::Borrowed PostgresStore::Borrow() {
    std::unique_lock lock(_mutex);
    _returned.wait(lock, [this] { return !_idle.empty() || _open < _capacity; });
    while (!_idle.empty()) {
        std::unique_ptr<Connection> connection = std::move(_idle.back());
        _idle.pop_back();
        if (connection->Alive()) {
            return Borrowed(*this, std::move(connection));
        }
        --_open;  // a new one takes its place
    }
    ++_open;
    lock.unlock();
    try {
        return Borrowed(*this, std::make_unique<Connection>(_keywords, _values, _description, _timeouts));
    } catch (...) {
        lock.lock();
        --_open;
        _returned.notify_one();
        throw;
    }
}

void PostgresStore::GiveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(_mutex);
    if (connection->Broken()) {
        --_open;  // the next borrower opens a new one
    } else {
        _idle.push_back(std::move(connection));
    }
    _returned.notify_one();
}

template <typename Work>
auto PostgresStore::Transaction(Work&& work) {
    for (int attempt = 1;; ++attempt) {
        try {
            // Given back, rolled back, before the wait below, so that no lock of a failed attempt is held through it.
            Borrowed connection = Borrow();
            connection->Begin();
            auto result = work(*connection);
            connection->End();
            return result;
        } catch (const DatabaseError& error) {
            if (!MayRunAgain(error, attempt)) {
                throw;
            }
        }
        WaitToRetry(attempt);
    }
}

template <typename... Values>
PostgresStore::Rows PostgresStore::Once(const char* sql, const Values&... values) {
    for (int attempt = 1;; ++attempt) {
        try {
            return Borrow()->Run(sql, values...);
        } catch (const DatabaseError& error) {
            if (!MayRunAgain(error, attempt)) {
                throw;
            }
        }
        WaitToRetry(attempt);
    }
}

void PostgresStore::Migrate() {
    // Two servers that start at once on a new database take turns: the second finds the schema made.
    Transaction([](Connection& connection) {
        // A step may take long over a large database, and another server's start may hold the lock meanwhile.
        connection.Command("SET LOCAL lock_timeout = 0");
        connection.Command("SET LOCAL statement_timeout = 0");
        connection.Run("SELECT pg_advisory_xact_lock($1)", MIGRATION_LOCK);
        connection.Command("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        Rows row = connection.Run("SELECT version FROM schema_version");
        int64_t version = row.Empty() ? 0 : row.Integer(0, 0);
        constexpr int64_t LATEST = std::size(MIGRATIONS);
        if (version > LATEST) {
            throw std::runtime_error("the database's schema is newer than this server (version " +
                                     std::to_string(version) + ")");
        }
        for (int64_t step = version; step < LATEST; ++step) {
            connection.Command(MIGRATIONS[step]);
        }
        // Written also when it stands: a database that takes no writes stops the server here, at its start.
        if (row.Empty()) {
            connection.Run("INSERT INTO schema_version (version) VALUES ($1)", LATEST);
        } else {
            connection.Run("UPDATE schema_version SET version = $1", LATEST);
        }
        return 0;
    });
}

void PostgresStore::CreatePlayer(const std::string& playerId, Millis now) {
    Once("INSERT INTO players (id, created, last_seen) VALUES ($1, $2, $2)", playerId, now);
}

std::optional<Player> PostgresStore::FindPlayer(const std::string& playerId) {
    if (Unstorable(playerId)) {
        return std::nullopt;
    }
    Rows rows = Once(
        "SELECT p.created, p.name, i.platform, i.external FROM players p "
        "LEFT JOIN identities i ON i.player = p.id WHERE p.id = $1 ORDER BY i.platform",
        playerId);
    if (rows.Empty()) {
        return std::nullopt;
    }
    Player player{playerId, rows.Integer(0, 0), rows.Text(0, 1), {}};
    for (int row = 0; row < rows.Count(); ++row) {
        if (!rows.IsNull(row, 2)) {
            player.Identities.push_back({rows.Text(row, 2), rows.Text(row, 3)});
        }
    }
    return player;
}

void PostgresStore::DeletePlayer(const std::string& playerId) {
    // The player's sessions, identities, items, scores and notifications go with the row; the statement's snapshot
    // still shows the sessions to the insert.
    Once(
        "WITH kept AS (INSERT INTO deleted_sessions (hash, until) "
        "SELECT hash, expires + $2 FROM sessions WHERE player = $1 "
        "UNION ALL SELECT hash, until + $2 FROM replaced_sessions WHERE player = $1 ON CONFLICT (hash) DO NOTHING) "
        "DELETE FROM players WHERE id = $1",
        playerId, DELETED_TOKENS_KEPT);
}

void PostgresStore::SetPlayerName(const std::string& playerId, const std::string& fullName) {
    Once("UPDATE players SET name = $1 WHERE id = $2", fullName, playerId);
}

namespace {
// Expired sessions go whenever a new one comes; rows that another server is sweeping at the same time are left to it.
constexpr const char* ADD_SESSION =
    "WITH expired AS (DELETE FROM sessions WHERE hash IN "
    "(SELECT hash FROM sessions WHERE expires <= $4 FOR UPDATE SKIP LOCKED)), "
    "unresumable AS (DELETE FROM replaced_sessions WHERE hash IN "
    "(SELECT hash FROM replaced_sessions WHERE until <= $4 FOR UPDATE SKIP LOCKED)), "
    "forgotten AS (DELETE FROM deleted_sessions WHERE hash IN "
    "(SELECT hash FROM deleted_sessions WHERE until <= $4 FOR UPDATE SKIP LOCKED)), "
    "seen AS (UPDATE players SET last_seen = $4 WHERE id = $2) "
    "INSERT INTO sessions (hash, player, expires) VALUES ($1, $2, $3)";
}  // namespace

void PostgresStore::AddSession(const std::string& tokenHash, const std::string& playerId, Millis expires, Millis now) {
    Once(ADD_SESSION, tokenHash, playerId, expires, now);
}

std::optional<std::string> PostgresStore::FindSession(const std::string& tokenHash, Millis now) {
    Rows row = Once("SELECT player FROM sessions WHERE hash = $1 AND expires > $2", tokenHash, now);
    if (row.Empty()) {
        return std::nullopt;
    }
    return row.Text(0, 0);
}

bool PostgresStore::IsDeletedSession(const std::string& tokenHash, Millis now) {
    return !Once("SELECT 1 FROM deleted_sessions WHERE hash = $1 AND until > $2", tokenHash, now).Empty();
}

void PostgresStore::RemoveSession(const std::string& tokenHash) {
    Once(
        "WITH predecessors AS (DELETE FROM replaced_sessions WHERE successor = $1) DELETE FROM sessions WHERE hash = "
        "$1",
        tokenHash);
}

std::optional<std::string> PostgresStore::ResumeSession(const std::string& oldHash, const std::string& newHash,
                                                        Millis expires, Millis resumableUntil, Millis now) {
    return Transaction([&](Connection& connection) -> std::optional<std::string> {
        // The row lock of the DELETE settles a race: the second to come finds the row gone.
        std::string player;
        Rows live = connection.Run("DELETE FROM sessions WHERE hash = $1 AND expires > $2 RETURNING player, expires",
                                   oldHash, now);
        if (!live.Empty()) {
            player = live.Text(0, 0);
            connection.Run(
                "INSERT INTO replaced_sessions (hash, player, until, successor) VALUES ($1, $2, $3, $4) "
                "ON CONFLICT (hash) DO UPDATE SET player = excluded.player, until = excluded.until, "
                "successor = excluded.successor",
                oldHash, player, std::min(resumableUntil, live.Integer(0, 1)), newHash);
        } else {
            Rows replaced = connection.Run(
                "DELETE FROM replaced_sessions WHERE hash = $1 AND until > $2 RETURNING player", oldHash, now);
            if (replaced.Empty()) {
                return std::nullopt;
            }
            player = replaced.Text(0, 0);
        }
        connection.Run(ADD_SESSION, newHash, player, expires, now);
        return player;
    });
}

int64_t PostgresStore::RemoveAbandonedPlayers(Millis seenBefore) {
    return Transaction([&](Connection& connection) -> int64_t {
        // No player waits for the sweep, which skips what calls hold; a long backlog is worth the time it takes.
        connection.Command("SET LOCAL statement_timeout = 0");
        // The candidates are locked first, and those that a call holds (a save, a link) are left for the next sweep.
        // The removal that follows is a statement of its own, so that it sees whatever was committed before the
        // locks were taken: in one statement, its snapshot would miss the items of a save that committed while it
        // waited, and they would go with the player.
        Rows candidates = connection.Run(
            "SELECT id FROM players WHERE last_seen < $1 AND name = '' FOR UPDATE SKIP LOCKED", seenBefore);
        std::vector<std::string> ids;
        for (int row = 0; row < candidates.Count(); ++row) {
            ids.push_back(candidates.Text(row, 0));
        }
        if (ids.empty()) {
            return 0;
        }
        // Their sessions and notifications go with the rows.
        return connection
            .Run(
                "DELETE FROM players p WHERE p.id = ANY($1::text[]) "
                "AND NOT EXISTS (SELECT 1 FROM items WHERE player = p.id) "
                "AND NOT EXISTS (SELECT 1 FROM identities WHERE player = p.id) "
                "AND NOT EXISTS (SELECT 1 FROM scores WHERE player = p.id)",
                ids)
            .Affected();
    });
}

bool PostgresStore::TakeToken(const std::string& bucket, int64_t perMinute, Millis now) {
    // The bucket's row lock settles a race; a bucket untouched for a minute is full again, as good as none.
    Rows taken = Once(
        "WITH full_again AS (DELETE FROM rate_limits WHERE bucket IN "
        "(SELECT bucket FROM rate_limits WHERE updated <= $3::bigint - 60000 AND bucket <> $1 FOR UPDATE SKIP LOCKED)) "
        "INSERT INTO rate_limits AS r (bucket, tokens, updated) VALUES ($1, $2::float8 - 1, $3::bigint) "
        "ON CONFLICT (bucket) DO UPDATE SET "
        "tokens = LEAST($2::float8, r.tokens + GREATEST(0, $3::bigint - r.updated) * $2::float8 / 60000.0) - 1, "
        "updated = GREATEST(r.updated, $3::bigint) "
        "WHERE LEAST($2::float8, r.tokens + GREATEST(0, $3::bigint - r.updated) * $2::float8 / 60000.0) >= 1 RETURNING "
        "r.tokens",
        bucket, static_cast<double>(perMinute), now);
    return !taken.Empty();
}

bool PostgresStore::SpendPlatformCode(const std::string& codeHash, Millis expires, Millis now) {
    Rows inserted = Once(
        "WITH ended AS (DELETE FROM spent_codes WHERE hash IN "
        "(SELECT hash FROM spent_codes WHERE expires <= $3 FOR UPDATE SKIP LOCKED)) "
        "INSERT INTO spent_codes (hash, expires) VALUES ($1, $2) ON CONFLICT (hash) DO NOTHING",
        codeHash, expires, now);
    return inserted.Affected() == 1;
}

std::optional<std::string> PostgresStore::FindIdentityOwner(const Identity& identity) {
    if (Unstorable(identity.Platform) || Unstorable(identity.ExternalId)) {
        return std::nullopt;
    }
    Rows row = Once("SELECT player FROM identities WHERE platform = $1 AND external = $2", identity.Platform,
                    identity.ExternalId);
    if (row.Empty()) {
        return std::nullopt;
    }
    return row.Text(0, 0);
}

LinkResult PostgresStore::Link(const std::string& playerId, const Identity& identity, bool force) {
    return Transaction([&](Connection& connection) {
        // The player's row is locked first, so that two links of one player take turns and it never holds two
        // accounts of a platform.
        if (connection.Run("SELECT 1 FROM players WHERE id = $1 FOR NO KEY UPDATE", playerId).Empty()) {
            throw std::runtime_error("database: no such player to link");
        }
        Rows owner = connection.Run("SELECT player FROM identities WHERE platform = $1 AND external = $2 FOR UPDATE",
                                    identity.Platform, identity.ExternalId);
        if (!owner.Empty()) {
            if (owner.Text(0, 0) == playerId) {
                return LinkResult::Linked;
            }
            if (!force) {
                return LinkResult::AlreadyLinkedToOther;
            }
        }
        if (!connection.Run("SELECT 1 FROM identities WHERE player = $1 AND platform = $2", playerId, identity.Platform)
                 .Empty()) {
            return LinkResult::LinkLimitReached;
        }
        if (!owner.Empty()) {
            connection.Run("UPDATE identities SET player = $3 WHERE platform = $1 AND external = $2", identity.Platform,
                           identity.ExternalId, playerId);
        } else if (connection
                       .Run("INSERT INTO identities (platform, external, player) VALUES ($1, $2, $3) "
                            "ON CONFLICT DO NOTHING",
                            identity.Platform, identity.ExternalId, playerId)
                       .Affected() == 0) {
            // Another server linked the account since it was looked up: the next attempt finds its owner.
            throw DatabaseError("40001", "the account was linked meanwhile");
        }
        return LinkResult::Linked;
    });
}

SaveOutcome PostgresStore::SaveItems(const std::string& playerId, const std::vector<ItemWrite>& items, Millis now,
                                     size_t maxItems) {
    return Transaction([&](Connection& connection) {
        // Saves of one player take turns on its row, so that a version checked here, and the count below, are what
        // every other server's save of the player sees as well. Each checked item's row is locked too, so that no
        // delete comes between the check and the write.
        Batch checks;
        checks.Add("SELECT 1 FROM players WHERE id = $1 FOR NO KEY UPDATE", playerId);
        for (const ItemWrite& item : items) {
            if (item.BasedOn) {
                checks.Add("SELECT version FROM items WHERE player = $1 AND key = $2 FOR UPDATE", playerId, item.Key);
            }
        }
        std::vector<Rows> found = connection.Run(checks);
        SaveOutcome outcome;
        if (found[0].Empty()) {
            outcome.Result = SaveResult::NoSuchPlayer;
            return outcome;
        }
        size_t next = 1;
        for (const ItemWrite& item : items) {
            if (!item.BasedOn) {
                continue;
            }
            const Rows& stored = found[next++];
            int64_t version = stored.Empty() ? 0 : stored.Integer(0, 0);
            if (version != *item.BasedOn) {
                outcome.Conflicts.push_back({item.Key, {}, 0, version});
            }
        }
        if (!outcome.Conflicts.empty()) {
            outcome.Result = SaveResult::WriteConflict;
            return outcome;
        }
        Batch writes;
        for (const ItemWrite& item : items) {
            writes.Add(
                "INSERT INTO items (player, key, value, modified, version) VALUES ($1, $2, $3, $4, 1) "
                "ON CONFLICT (player, key) DO UPDATE SET value = excluded.value, modified = excluded.modified, "
                "version = items.version + 1 RETURNING version",
                playerId, item.Key, item.Value, now);
        }
        writes.Add("SELECT COUNT(*) FROM items WHERE player = $1", playerId);
        std::vector<Rows> written = connection.Run(writes);
        if (static_cast<size_t>(written.back().Integer(0, 0)) > maxItems) {
            connection.Undo();
            return SaveOutcome{SaveResult::TooManyItems, {}, {}};
        }
        for (size_t i = 0; i < items.size(); ++i) {
            outcome.Saved.push_back({items[i].Key, {}, now, written[i].Integer(0, 0)});
        }
        return outcome;
    });
}

namespace {
std::vector<Item> ReadItems(const auto& rows) {
    std::vector<Item> items;
    for (int row = 0; row < rows.Count(); ++row) {
        items.push_back({rows.Text(row, 0), rows.Text(row, 1), rows.Integer(row, 2), rows.Integer(row, 3)});
    }
    return items;
}
}  // namespace

std::vector<Item> PostgresStore::LoadItems(const std::string& playerId, const std::vector<std::string>& keys) {
    if (keys.empty()) {
        return ReadItems(
            Once("SELECT key, value, modified, version FROM items WHERE player = $1 ORDER BY key", playerId));
    }
    std::vector<std::string> storable;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(storable), [](auto& key) { return !Unstorable(key); });
    // In the order asked for, in one snapshot.
    return ReadItems(
        Once("SELECT i.key, i.value, i.modified, i.version FROM unnest($2::text[]) WITH ORDINALITY AS w (key, n) "
             "JOIN items i ON i.player = $1 AND i.key = w.key COLLATE \"C\" ORDER BY w.n",
             playerId, storable));
}

bool PostgresStore::DeleteItem(const std::string& playerId, const std::string& key) {
    if (Unstorable(key)) {
        return false;
    }
    return Once("DELETE FROM items WHERE player = $1 AND key = $2", playerId, key).Affected() > 0;
}

std::vector<Item> PostgresStore::ListKeys(const std::string& playerId) {
    Rows rows = Once("SELECT key, modified, version FROM items WHERE player = $1 ORDER BY key", playerId);
    std::vector<Item> items;
    for (int row = 0; row < rows.Count(); ++row) {
        items.push_back({rows.Text(row, 0), {}, rows.Integer(row, 1), rows.Integer(row, 2)});
    }
    return items;
}

void PostgresStore::SubmitScore(const std::string& leaderboard, const std::string& playerId, double score, Millis now) {
    Once(
        "INSERT INTO scores (board, player, score, updated) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, updated = excluded.updated "
        "WHERE excluded.score > scores.score",
        leaderboard, playerId, score, now);
}

std::vector<ScoreEntry> PostgresStore::Scores(const std::string& leaderboard, int64_t offset, int64_t limit) {
    // The board's order is total (the score, then who reached it first, then the player's id), so a row's rank is
    // its place in the page plus the page's offset. The rank index walks the page in that order.
    offset = std::max<int64_t>(0, offset);
    Rows rows = Once(
        "SELECT s.player, p.name, s.score, s.updated FROM (SELECT player, score, updated FROM scores WHERE board = $1 "
        "ORDER BY -score, updated, player LIMIT $2 OFFSET $3) s JOIN players p ON p.id = s.player "
        "ORDER BY -s.score, s.updated, s.player",
        leaderboard, std::max<int64_t>(0, limit), offset);
    std::vector<ScoreEntry> entries;
    for (int row = 0; row < rows.Count(); ++row) {
        entries.push_back(
            {rows.Text(row, 0), rows.Text(row, 1), rows.Real(row, 2), offset + row, rows.Integer(row, 3)});
    }
    return entries;
}

int64_t PostgresStore::ScoreCount(const std::string& leaderboard) {
    return Once("SELECT COUNT(*) FROM scores WHERE board = $1", leaderboard).Integer(0, 0);
}

std::optional<ScoreEntry> PostgresStore::PlayerScore(const std::string& leaderboard, const std::string& playerId) {
    if (Unstorable(playerId)) {
        return std::nullopt;
    }
    // The rank is the count of the entries before this one in the board's order, a range of the rank index.
    Rows row = Once(
        "SELECT s.player, p.name, s.score, s.updated, (SELECT COUNT(*) FROM scores o WHERE o.board = s.board "
        "AND (-o.score, o.updated, o.player) < (-s.score, s.updated, s.player)) "
        "FROM scores s JOIN players p ON p.id = s.player WHERE s.board = $1 AND s.player = $2",
        leaderboard, playerId);
    if (row.Empty()) {
        return std::nullopt;
    }
    return ScoreEntry{row.Text(0, 0), row.Text(0, 1), row.Real(0, 2), row.Integer(0, 4), row.Integer(0, 3)};
}

int64_t PostgresStore::AddNotification(const Notification& notification) {
    return Once(
               "INSERT INTO notifications (player, case_id, message, type, created) VALUES ($1, $2, $3, $4, $5) "
               "RETURNING id",
               notification.PlayerId, notification.CaseId, notification.Message, notification.Type,
               notification.CreatedAt)
        .Integer(0, 0);
}

std::vector<Notification> PostgresStore::Notifications(const std::string& playerId) {
    Rows rows =
        Once("SELECT id, case_id, message, type, created FROM notifications WHERE player = $1 ORDER BY created, id",
             playerId);
    std::vector<Notification> notifications;
    for (int row = 0; row < rows.Count(); ++row) {
        notifications.push_back({rows.Integer(row, 0), rows.Text(row, 1), rows.Text(row, 2), playerId,
                                 rows.Text(row, 3), rows.Integer(row, 4)});
    }
    return notifications;
}

bool PostgresStore::AddServiceAccount(const ServiceAccount& account) {
    return Once(
               "INSERT INTO service_accounts (key_id, secret_hash, created) VALUES ($1, $2, $3) "
               "ON CONFLICT DO NOTHING",
               account.KeyId, account.SecretHash, account.CreatedAt)
               .Affected() > 0;
}

std::optional<ServiceAccount> PostgresStore::FindServiceAccount(const std::string& keyId) {
    if (Unstorable(keyId)) {
        return std::nullopt;
    }
    Rows row = Once("SELECT secret_hash, created FROM service_accounts WHERE key_id = $1", keyId);
    if (row.Empty()) {
        return std::nullopt;
    }
    return ServiceAccount{keyId, row.Text(0, 0), row.Integer(0, 1)};
}

bool PostgresStore::RemoveServiceAccount(const std::string& keyId) {
    if (Unstorable(keyId)) {
        return false;
    }
    return Once("DELETE FROM service_accounts WHERE key_id = $1", keyId).Affected() > 0;
}

void PostgresStore::SetConfig(const std::string& document, Millis now) {
    Once(
        "INSERT INTO config (id, document, updated) VALUES (1, $1, $2) "
        "ON CONFLICT (id) DO UPDATE SET document = excluded.document, updated = excluded.updated",
        document, now);
}

std::optional<std::pair<std::string, Millis>> PostgresStore::Config() {
    Rows row = Once("SELECT document, updated FROM config WHERE id = 1");
    if (row.Empty()) {
        return std::nullopt;
    }
    return std::pair{row.Text(0, 0), row.Integer(0, 1)};
}

}  // namespace Server
