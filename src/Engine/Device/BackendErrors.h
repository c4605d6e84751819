#pragma once

/// The refusals of the game's backend, read by the server that sends them and by the client that tells them apart,
/// so that the two cannot drift. A refusal goes out as {"error": {"kind", "code", "message"}} with its HTTP status;
/// the kinds and codes are stable, and clients branch on the codes.
namespace Engine::BackendErrors {

/// One kind of refusal.
struct Kind {
    int Status;        ///< The HTTP status it is answered with.
    const char* Name;  ///< The `kind` of the error object.
    int Code;          ///< The `code` of the error object.
};

// The request itself.
inline constexpr Kind MALFORMED_REQUEST{400, "MalformedRequest", 10};
inline constexpr Kind BODY_TOO_LARGE{413, "BodyTooLarge", 11};
inline constexpr Kind ITEM_TOO_LARGE{413, "ItemTooLarge", 12};
inline constexpr Kind TOO_MANY_ITEMS{422, "TooManyItems", 13};
inline constexpr Kind WRITE_CONFLICT{409, "WriteConflict", 14};
inline constexpr Kind TOO_MANY_REQUESTS{429, "TooManyRequests", 15};
/// Too much waits for the server (answers, the database): the call changed nothing and may be made again.
inline constexpr Kind SERVICE_BUSY{503, "ServiceBusy", 16};

// Who makes it.
/// Missing, made up, spent or expired.
inline constexpr Kind INVALID_TOKEN{401, "InvalidToken", 51};
inline constexpr Kind FORBIDDEN{403, "Forbidden", 52};
inline constexpr Kind NOT_FOUND{404, "NotFound", 53};

// Accounts.
inline constexpr Kind ACCOUNT_ALREADY_LINKED{409, "AccountAlreadyLinked", 60};
/// A player holds one account of each platform.
inline constexpr Kind LINK_LIMIT_EXCEEDED{409, "LinkLimitExceeded", 61};
inline constexpr Kind INVALID_PLATFORM_CODE{401, "InvalidPlatformCode", 62};
inline constexpr Kind PLATFORM_SIGN_IN_DISABLED{503, "PlatformSignInDisabled", 63};
inline constexpr Kind ACCOUNT_NOT_FOUND{404, "AccountNotFound", 64};
inline constexpr Kind INVALID_SERVICE_ACCOUNT{401, "InvalidServiceAccount", 65};
inline constexpr Kind SERVICE_ACCOUNTS_DISABLED{503, "ServiceAccountsDisabled", 66};
/// The token was a session of an account that its player has deleted since: no sign-in with it makes a new one.
inline constexpr Kind ACCOUNT_DELETED{410, "AccountDeleted", 67};

// Leaderboards and names.
inline constexpr Kind ENTRY_NOT_FOUND{404, "EntryNotFound", 70};
inline constexpr Kind LEADERBOARD_NOT_FOUND{404, "LeaderboardNotFound", 71};
inline constexpr Kind INVALID_NAME{400, "InvalidName", 80};

inline constexpr Kind INTERNAL{500, "Internal", 99};

/// What the transport refuses before any call sees the request (a malformed head, a slow body...): its status is
/// its code.
constexpr Kind HttpError(int status) {
    return {status, "HttpError", status};
}

}  // namespace Engine::BackendErrors
