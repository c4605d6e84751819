#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Server {

/// Everything an operator may set, from a settings file or the command line. No secret has a default.
struct Settings {
    std::string Host = "127.0.0.1";
    int Port = 8470;  ///< 0 takes a free one.
    std::filesystem::path Database = "lanternkeep-server.db";
    /// Verifies platform sign-in codes: the platform's Ed25519 public key as 64 hex digits. Empty turns platform
    /// sign-in and linking off.
    std::string PlatformPublicKey;
    /// The game's project: the only one that service accounts sign players in to.
    std::string ProjectId = "lanternkeep";
    /// Signs the access tokens of service accounts (HMAC-SHA256). Empty turns service accounts off.
    std::string TokenKey;
    int64_t ServiceTokenSeconds = 15 * 60;  ///< How long a service account's access token lasts.
    size_t MaxBodyBytes = 1 << 20;
    /// What all answers not yet taken by their clients may hold together; a larger answer than a request may be that
    /// would pass it is refused (503).
    size_t MaxWaitingAnswerBytes = 256 << 20;
    size_t MaxItemBytes = 256 << 10;  ///< One value's compact JSON text.
    size_t MaxItems = 200;            ///< Keys per player.
    size_t MaxKeyBytes = 128;
    int64_t SessionSeconds = int64_t{30} * 24 * 3600;
    int Threads = 8;
    /// Calls of one player served at once; more are refused (503) rather than take the other players' workers.
    int ThreadsPerPlayer = 4;
    /// On PostgreSQL, how long a call may wait for a lock, and for one statement; past either it is answered 503 and
    /// changes nothing.
    int64_t LockTimeoutMs = 5000;
    int64_t StatementTimeoutMs = 10000;
    std::vector<std::string> Leaderboards = {"highest-stage"};
    /// New anonymous players that one client address may make a minute (and at once); 0: no limit.
    int64_t AuthPerMinute = 30;
    /// A player who holds nothing and was last seen this many days ago is removed; 0: never.
    int64_t AbandonedDays = 30;
};

}  // namespace Server
