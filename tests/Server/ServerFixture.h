#pragma once

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Engine/Json/Json.h"
#include "Server/HttpClient.h"
#include "Server/PostgresStore.h"
#include "Server/Secrets.h"
#include "Server/Service.h"
#include "Server/SqliteStore.h"
#include "Support/PostgresCluster.h"

namespace Server {

/// A fresh folder below the working folder, removed afterwards.
inline std::filesystem::path ScratchFolder() {
    static std::atomic<int> next = 0;
    auto folder =
        std::filesystem::current_path() / ("server-scratch-" + std::to_string(getpid()) + "-" + std::to_string(next++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

/// The stores that the same calls run on.
enum class StoreKind { Sqlite, Postgres };

inline std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

/// A test's database of either kind: a SQLite file in its folder, or a fresh database of the program's PostgreSQL.
class TestDatabase {
public:
    TestDatabase(StoreKind kind, const std::filesystem::path& folder) {
        if (kind == StoreKind::Postgres) {
            _postgres.emplace();
            Setting = _postgres->Uri;
        } else {
            Setting = (folder / "server.db").string();
        }
    }
    /// Another store on the same database, as another process would open it.
    std::unique_ptr<IStore> Open(int connections = 4, PostgresTimeouts timeouts = {}) const {
        if (_postgres) {
            return std::make_unique<PostgresStore>(Setting, connections, timeouts);
        }
        return std::make_unique<SqliteStore>(Setting);
    }

    /// What the `database` setting says.
    std::string Setting;

private:
    std::optional<Engine::PostgresDatabase> _postgres;
};

/// A platform's signing key, as the platform alone holds it: it signs codes that the server verifies with the public
/// half.
class PlatformSigner {
public:
    PlatformSigner() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &_key);
        EVP_PKEY_CTX_free(context);
    }
    ~PlatformSigner() { EVP_PKEY_free(_key); }
    PlatformSigner(const PlatformSigner&) = delete;
    PlatformSigner& operator=(const PlatformSigner&) = delete;

    std::string PublicHex() const {
        unsigned char bytes[32];
        size_t size = sizeof bytes;
        EVP_PKEY_get_raw_public_key(_key, bytes, &size);
        return Hex(bytes, size);
    }
    std::string SignatureHex(const std::string& message) const {
        unsigned char signature[64];
        size_t size = sizeof signature;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, _key);
        EVP_DigestSign(context, signature, &size, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size());
        EVP_MD_CTX_free(context);
        return Hex(signature, size);
    }

private:
    static std::string Hex(const unsigned char* bytes, size_t size) {
        std::string text;
        for (size_t i = 0; i < size; ++i) {
            text += "0123456789abcdef"[bytes[i] >> 4];
            text += "0123456789abcdef"[bytes[i] & 15];
        }
        return text;
    }

    EVP_PKEY* _key = nullptr;
};

/// An answer: the status and the body read as JSON.
struct Reply {
    int Status = 0;
    Engine::Json Body;
    std::string ErrorKind() const { return Body["error"]["kind"].IsString() ? Body["error"]["kind"].AsString() : ""; }
};

/// A signed-in player as a client sees it.
struct Session {
    std::string PlayerId;
    std::string Token;
};

/// A server on a free loopback port over a database in a scratch folder, with a clock the test may turn.
class ServerTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = ScratchFolder();
        _database.emplace(Kind(), _folder);
        Start();
    }
    void TearDown() override {
        StopServer();
        _database.reset();
        std::filesystem::remove_all(_folder);
    }
    virtual StoreKind Kind() const { return StoreKind::Sqlite; }
    /// Changes the server's settings before it starts.
    virtual void Configure(Settings&) {}
    /// Gives the server calls of the test's own before it starts.
    virtual void AddRoutes(Service&) {}
    /// Another store on the server's database, as the operator's commands open it.
    std::unique_ptr<IStore> OpenStore() const { return _database->Open(); }
    /// What the server's `database` setting says, for the operator's commands.
    const std::string& DatabaseSetting() const { return _database->Setting; }

    void Start() {
        Settings settings;
        settings.Port = 0;
        settings.Database = _database->Setting;
        settings.PlatformPublicKey = PlatformPublicKey;
        settings.TokenKey = TokenKey;
        settings.MaxBodyBytes = 256 << 10;
        settings.MaxItemBytes = 8 << 10;
        settings.MaxItems = 20;
        settings.AuthPerMinute = AuthPerMinute;
        Configure(settings);
        _store = _database->Open(settings.Threads, {settings.LockTimeoutMs, settings.StatementTimeoutMs});
        _service = std::make_unique<Service>(*_store, settings, [this] { return Now.load(); });
        AddRoutes(*_service);
        ASSERT_TRUE(_service->Bind());
        _thread = std::thread([this] { _service->Listen(); });
        _client = std::make_unique<HttpClient>("127.0.0.1", _service->Port());
        for (int i = 0; i < 200 && !_client->Get("/v1/health"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void StopServer() {
        if (_service) {
            _service->Stop();
            _thread.join();
            _service.reset();
            _store.reset();
        }
    }

    int Port() const { return _service->Port(); }
    IStore& Store() { return *_store; }
    /// The sweep of players who never came back, as the server runs it every hour.
    int64_t SweepAbandoned() { return _service->RemoveAbandonedPlayers(); }

    Reply Call(const std::string& method, const std::string& path, const std::string& body = "",
               const std::string& token = "") {
        HttpHeaders headers;
        if (!token.empty()) {
            headers.emplace_back("Authorization", "Bearer " + token);
        }
        return Send(method, path, body, headers);
    }
    Reply Send(const std::string& method, const std::string& path, const std::string& body,
               const HttpHeaders& headers) {
        std::optional<ClientAnswer> result = _client->Send(method, path, headers, body);
        EXPECT_TRUE(result) << method << " " << path;
        if (!result) {
            return {};
        }
        Reply reply{result->Status, {}};
        if (!result->Body.empty()) {
            reply.Body = Engine::Json::Parse(result->Body);
        }
        return reply;
    }
    template <std::same_as<Engine::Json> Body>
    Reply Call(const std::string& method, const std::string& path, const Body& body, const std::string& token = "") {
        return Call(method, path, body.Dump(), token);
    }

    Session SignIn(const std::string& token = "") {
        Engine::Json body = Engine::Json::MakeObject();
        if (!token.empty()) {
            body.Set("sessionToken", token);
        }
        Reply reply = Call("POST", "/v1/auth/anonymous", body);
        EXPECT_EQ(reply.Status, 200);
        return {reply.Body["playerId"].AsString(), reply.Body["sessionToken"].AsString()};
    }

    /// A code as the platform would issue it, valid for a minute unless told otherwise.
    std::string PlatformCode(const std::string& account, Millis lifetime = 60'000,
                             const PlatformSigner* signer = nullptr) {
        std::string signedPart =
            "android." + account + "." + std::to_string(Now.load() + lifetime) + "." + Secrets::RandomHex(8);
        return signedPart + "." + (signer ? *signer : Platform).SignatureHex(signedPart);
    }

    static std::string Items(const Session& session) { return "/v1/players/" + session.PlayerId + "/items"; }

    /// Every item of the player as {key: value}.
    Engine::Json AllValues(const Session& session) {
        Reply reply = Call("POST", Items(session) + "/load", "{}", session.Token);
        EXPECT_EQ(reply.Status, 200);
        Engine::Json values = Engine::Json::MakeObject();
        for (const auto& member : reply.Body["items"].Members()) {
            values.Set(member.Name, member.Value["value"]);
        }
        return values;
    }

    std::atomic<Millis> Now = 1'800'000'000'000;
    PlatformSigner Platform;
    std::string PlatformPublicKey = Platform.PublicHex();
    std::string TokenKey = "test-token-key";
    int64_t AuthPerMinute = 0;  ///< Tests make many players at one moment of their clock.
    std::filesystem::path _folder;

private:
    std::optional<TestDatabase> _database;
    std::unique_ptr<IStore> _store;
    std::unique_ptr<Service> _service;
    std::thread _thread;
    std::unique_ptr<HttpClient> _client;
};

/// Each store straight through `IStore`, with a second store on the same database standing for another process.
class StoreTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        _folder = ScratchFolder();
        Database.emplace(GetParam(), _folder);
        Store = Database->Open();
    }
    void TearDown() override {
        Store.reset();
        Database.reset();
        std::filesystem::remove_all(_folder);
    }

    std::optional<TestDatabase> Database;
    std::unique_ptr<IStore> Store;

private:
    std::filesystem::path _folder;
};

/// The same, on each store: for the calls whose behaviour is the store's.
class ServerOnEachStore : public ServerTest, public testing::WithParamInterface<StoreKind> {
protected:
    StoreKind Kind() const override { return GetParam(); }
};

}  // namespace Server
