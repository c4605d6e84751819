#include <CLI/CLI.hpp>

#include <malloc.h>
#include <pthread.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Engine/Json/Json.h"
#include "Server/PostgresStore.h"
#include "Server/Service.h"
#include "Server/ServiceAccounts.h"
#include "Server/SqliteStore.h"

namespace {

int SetConfig(Server::IStore& store, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    Engine::Json document;
    try {
        document = Engine::Json::Parse(text.str());
    } catch (const Engine::JsonException& error) {
        std::fprintf(stderr, "%s is not JSON: %s\n", file.c_str(), error.what());
        return 1;
    }
    if (!document.IsObject()) {
        std::fprintf(stderr, "%s must hold one JSON object\n", file.c_str());
        return 1;
    }
    store.SetConfig(document.Dump(), Server::SystemClock());
    std::printf("The remote configuration is now %s.\n", file.c_str());
    return 0;
}

/// Commits a write that changes nothing, so that a database which opens but cannot be written (its file, its
/// folder or its disk read-only) stops the server at start rather than failing every sign-in behind a healthy face.
void CheckWritable(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* read = nullptr;
        int64_t version = 0;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW) {
            version = sqlite3_column_int64(read, 0);
        }
        sqlite3_finalize(read);
        std::string probe = "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(version) + "; COMMIT;";
        if (sqlite3_exec(db, probe.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
        }
    }
    sqlite3_close(db);
    if (!error.empty()) {
        throw std::runtime_error("the database " + database.string() + " cannot be written: " + error);
    }
}

/// A `postgresql://` URI puts the state in that database, which several servers may share; anything else is the
/// SQLite file.
std::unique_ptr<Server::IStore> OpenStore(const Server::Settings& settings) {
    const std::string& database = settings.Database.native();
    if (Server::PostgresStore::IsUri(database)) {
        auto store = std::make_unique<Server::PostgresStore>(
            database, settings.Threads, Server::PostgresTimeouts{settings.LockTimeoutMs, settings.StatementTimeoutMs});
        std::fprintf(stderr, "the state is in the %s\n", store->Description().c_str());
        return store;
    }
    // A URI that is not PostgreSQL's (or that a settings file cut short) is no file name, and may hold a password
    // that the SQLite store's error would repeat.
    if (database.find("://") != std::string::npos) {
        throw std::runtime_error("the database setting is neither a SQLite file nor a postgresql:// URI");
    }
    auto store = std::make_unique<Server::SqliteStore>(settings.Database, settings.Threads);
    CheckWritable(settings.Database);
    return store;
}

}  // namespace

int main(int argc, char** argv) {
    Server::Settings settings;
    CLI::App app{"lanternkeep-server: accounts, cloud saves, leaderboards and remote configuration for Lanternkeep"};
    app.set_config("--settings", "", "A file of the settings below, one 'name = value' a line");
    app.add_option("--host", settings.Host, "The address to listen on")->capture_default_str();
    app.add_option("--port", settings.Port, "The port to listen on; 0 takes a free one")->capture_default_str();
    app.add_option("--database", settings.Database, "The SQLite file of all state, or a postgresql:// URI")
        ->capture_default_str();
    app.add_option("--platform-public-key", settings.PlatformPublicKey,
                   "The Ed25519 public key (hex) that verifies platform sign-in codes; empty turns them off");
    app.add_option("--project-id", settings.ProjectId, "The project that service accounts sign players in to")
        ->capture_default_str();
    app.add_option("--token-key", settings.TokenKey, "Signs service accounts' access tokens; empty turns them off");
    app.add_option("--service-token-seconds", settings.ServiceTokenSeconds, "How long a service token lasts")
        ->capture_default_str();
    app.add_option("--max-body-bytes", settings.MaxBodyBytes)->capture_default_str();
    app.add_option("--max-waiting-answer-bytes", settings.MaxWaitingAnswerBytes,
                   "What all answers that clients have not yet read may hold together")
        ->capture_default_str();
    app.add_option("--max-item-bytes", settings.MaxItemBytes)->capture_default_str();
    app.add_option("--max-items", settings.MaxItems, "Cloud items per player")->capture_default_str();
    app.add_option("--max-key-bytes", settings.MaxKeyBytes)->capture_default_str();
    app.add_option("--session-seconds", settings.SessionSeconds, "How long a session lasts")->capture_default_str();
    app.add_option("--threads", settings.Threads, "Requests served at once")->capture_default_str();
    app.add_option("--threads-per-player", settings.ThreadsPerPlayer, "Requests of one player served at once")
        ->capture_default_str();
    app.add_option("--lock-timeout-ms", settings.LockTimeoutMs, "On PostgreSQL, how long a call may wait for a lock")
        ->capture_default_str();
    app.add_option("--statement-timeout-ms", settings.StatementTimeoutMs,
                   "On PostgreSQL, how long one statement of a call may take")
        ->capture_default_str();
    app.add_option("--leaderboards", settings.Leaderboards, "The leaderboards that exist")->capture_default_str();
    app.add_option("--auth-per-minute", settings.AuthPerMinute,
                   "New anonymous players that one address may make a minute; 0: no limit")
        ->capture_default_str();
    app.add_option("--abandoned-days", settings.AbandonedDays,
                   "Players who hold nothing are removed this many days after they were last seen; 0: never")
        ->capture_default_str();

    auto* config = app.add_subcommand("config", "The remote configuration document");
    auto* configSet = config->add_subcommand("set", "Replace the document with a JSON file");
    std::string configFile;
    configSet->add_option("FILE", configFile)->required();
    config->require_subcommand(1);

    auto* notify = app.add_subcommand("notify", "Send a backend notification to one player");
    Server::Notification notification;
    notify->add_option("--player", notification.PlayerId)->required();
    notify->add_option("--message", notification.Message)->required();
    notify->add_option("--case", notification.CaseId);
    notify->add_option("--type", notification.Type)->default_str("info");

    auto* serviceAccount = app.add_subcommand("service-account", "The accounts of trusted callers");
    auto* serviceAccountAdd =
        serviceAccount->add_subcommand("add", "Make an account and print its key id and secret, this once");
    auto* serviceAccountRemove = serviceAccount->add_subcommand("remove", "Remove an account; its tokens stop working");
    std::string keyId;
    serviceAccountRemove->add_option("KEY_ID", keyId)->required();
    serviceAccount->require_subcommand(1);
    CLI11_PARSE(app, argc, argv);

    // SIGINT and SIGTERM are taken by one thread that stops the service, so that no handler runs inside a request.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Past a limit on file sizes a write then fails with EFBIG, which the store refuses as it does a full disk,
    // instead of the signal ending the server for every player.
    std::signal(SIGXFSZ, SIG_IGN);
    // A log whose reader went away fails its writes; it does not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    // A large buffer (an answer of a player's every item, an item's value) is mapped on its own and goes back to the
    // system when it is freed. Left to itself, the allocator raises that threshold as such buffers come and go, and a
    // burst of large answers would then keep its memory for good.
    mallopt(M_MMAP_THRESHOLD, 128 << 10);

    try {
        std::unique_ptr<Server::IStore> opened = OpenStore(settings);
        Server::IStore& store = *opened;
        if (configSet->parsed()) {
            return SetConfig(store, configFile);
        }
        if (serviceAccountAdd->parsed()) {
            Server::ServiceAccounts::Credentials credentials =
                Server::ServiceAccounts::Create(store, Server::SystemClock());
            // The secret is shown here alone: the store keeps only its hash.
            std::printf("key id: %s\nsecret: %s\n", credentials.KeyId.c_str(), credentials.Secret.c_str());
            return 0;
        }
        if (serviceAccountRemove->parsed()) {
            if (!store.RemoveServiceAccount(keyId)) {
                std::fprintf(stderr, "no service account %s\n", keyId.c_str());
                return 1;
            }
            return 0;
        }
        if (notify->parsed()) {
            if (!store.FindPlayer(notification.PlayerId)) {
                std::fprintf(stderr, "no player %s\n", notification.PlayerId.c_str());
                return 1;
            }
            notification.CreatedAt = Server::SystemClock();
            store.AddNotification(notification);
            return 0;
        }
        Server::Service service(store, settings);
        if (!service.Bind()) {
            std::fprintf(stderr, "cannot listen on %s:%d\n", settings.Host.c_str(), settings.Port);
            return 1;
        }
        std::thread([&service, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            service.Stop();
        }).detach();
        // The first line says where it listens, so that a script can wait for it.
        std::printf("lanternkeep-server listening on %s:%d\n", settings.Host.c_str(), service.Port());
        std::fflush(stdout);
        service.Listen();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lanternkeep-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
