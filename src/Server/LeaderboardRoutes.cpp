/*
 * Builds the routes that read and submit leaderboard scores. Each handler first passes the id in
 * the path through `board`, which refuses one that the settings do not list, and only then reads
 * the query or body and calls the store. Entries become JSON through EntryJson, and `page` wraps a
 * run of them with its offset, limit and the board's total. Refusals are thrown as exceptions, so
 * a handler returns only the JSON of a success. No state is kept here between requests.
 */
#include "Server/Routes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Server/Api.h"
#include "Server/HttpServer.h"

namespace Server {

using Engine::Json;

namespace {

/// A whole-number parameter of the query, or `fallback` when there is none.
int64_t IntegerParameter(const HttpRequest& request, const char* name, int64_t fallback) {
    // The fallback covers only an absent parameter; one that is present but empty is refused
    // below.
    if (!request.HasParam(name)) {
        return fallback;
    }
    std::string text = request.Param(name);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so `12x` would read as 12 without the
    // test of `end`. A number beyond 64 bits sets `error`, and a leading space or plus sign is
    // refused as well.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw Malformed(std::string(name) + " must be a whole number");
    }
    return value;
}

// `total` is the number of scores on the whole board, repeated in each entry, not the number of
// entries in the answer.
Json EntryJson(const ScoreEntry& entry, int64_t total) {
    Json json = Json::MakeObject();
    json.Set("playerId", entry.PlayerId);
    json.Set("playerName", entry.Name);
    json.Set("rank", entry.Rank);
    json.Set("score", entry.Score);
    json.Set("updated", entry.Updated);
    json.Set("total", total);
    return json;
}

// Both the check of a version in the path and the list of versions use this name, so a client can
// send back what it was given.
constexpr const char* CURRENT_VERSION = "current";
// Only the board with this id has its scores limited to whole stage numbers.
constexpr const char* HIGHEST_STAGE = "highest-stage";
/// Far beyond any stage that a player reaches, looping stages and all.
constexpr int64_t MAX_STAGE = 100'000;
/// A page is a walk of the board's index from its start, so its offset is bounded; a larger limit is taken as this.
constexpr int64_t MAX_PAGE_OFFSET = 1'000'000;
constexpr int64_t MAX_PAGE_LIMIT = 100;

}  // namespace

/// The leaderboards of the settings.
std::vector<Route> LeaderboardRoutes(const RouteContext& context) {
    // Leaderboards: only those of the settings exist, and each has one version, the current one.
    auto board = [context](const Call& call) {
        // Group 1 is the id captured by the `leaderboard` pattern below.
        std::string id = call.Request.Matches[1].str();
        if (std::find(context.Settings.Leaderboards.begin(), context.Settings.Leaderboards.end(), id) ==
            context.Settings.Leaderboards.end()) {
            throw ApiError(BackendErrors::LEADERBOARD_NOT_FOUND, "no such leaderboard");
        }
        return id;
    };
    // Turns a missing score into an error, for the routes where one player's entry is the whole
    // answer or the centre of it.
    auto entryOf = [context](const std::string& id, const std::string& playerId) {
        auto entry = context.Store.PlayerScore(id, playerId);
        if (!entry) {
            throw ApiError(BackendErrors::ENTRY_NOT_FOUND, "the player has no score on this leaderboard");
        }
        return *entry;
    };
    // Every route starts with this pattern, so its group is number 1 and a group that a route adds
    // is number 2.
    const std::string leaderboard = R"(/v1/leaderboards/([A-Za-z0-9_-]+))";
    // The offset and limit sent back are those in effect, not those asked for: a request for 500
    // entries is answered with a limit of 100. The results may be fewer than the limit.
    auto page = [](const std::vector<ScoreEntry>& entries, int64_t offset, int64_t limit, int64_t total) {
        Json results = Json::MakeArray();
        for (const ScoreEntry& entry : entries) {
            results.Append(EntryJson(entry, total));
        }
        Json json = Json::MakeObject();
        json.Set("offset", offset);
        json.Set("limit", limit);
        json.Set("total", total);
        json.Set("results", std::move(results));
        return json;
    };
    // The handlers are called after this function has returned, so they hold the context and the
    // helpers by copy; captured references to these locals would dangle.
    return {
        {"GET", leaderboard + "/scores", Access::SignedIn,
         [context, board, page](Call& call) {
             std::string id = board(call);
             // A page outside the board's range is a client's mistake, refused rather than quietly moved; a
             // limit larger than a page is taken as a page.
             int64_t offset = IntegerParameter(call.Request, "offset", 0);
             if (offset < 0 || offset > MAX_PAGE_OFFSET) {
                 throw Malformed("offset is 0 to " + std::to_string(MAX_PAGE_OFFSET));
             }
             int64_t limit = IntegerParameter(call.Request, "limit", 10);
             if (limit < 1) {
                 throw Malformed("limit is 1 to " + std::to_string(MAX_PAGE_LIMIT));
             }
             limit = std::min(limit, MAX_PAGE_LIMIT);
             return page(context.Store.Scores(id, offset, limit), offset, limit, context.Store.ScoreCount(id));
         }},
        {"GET", leaderboard + "/scores/around", Access::SignedIn,
         [context, board, entryOf, page](Call& call) {
             std::string id = board(call);
             // Unlike a page's offset, a range outside 0 to 50 is moved to the nearest bound, so
             // -3 gives the player's entry alone. Text that is not a whole number is still
             // refused.
             int64_t range = std::clamp<int64_t>(IntegerParameter(call.Request, "range", 5), 0, 50);
             ScoreEntry own = entryOf(id, call.PlayerId);
             // The rank serves as an offset, with the first place at 0. Near the top the window is
             // cut short instead of starting below 0.
             int64_t offset = std::max<int64_t>(0, own.Rank - range);
             // The entries above, the player's own and `range` below. With range 5, rank 20 gives
             // offset 15 and limit 11, while rank 2 gives offset 0 and limit 8: two above, the
             // player and five below.
             int64_t limit = own.Rank - offset + range + 1;
             return page(context.Store.Scores(id, offset, limit), offset, limit, context.Store.ScoreCount(id));
         }},
        {"POST", leaderboard + "/scores", Access::SignedIn,
         [context, board, entryOf](Call& call) {
             std::string id = board(call);
             Json body = ReadBody(call.Request);
             const Json* score = body.Find("score");
             // The order matters: the pointer is tested before it is used, and the type before the
             // number is read.
             if (!score || !score->IsNumber() || !std::isfinite(score->AsDouble())) {
                 throw Malformed("\"score\" must be a finite number");
             }
             // The board of the highest stage reached ranks stage numbers, which come whole (a client may
             // write 12 as 12.0).
             if (id == HIGHEST_STAGE && (score->AsDouble() != std::floor(score->AsDouble()) || score->AsDouble() < 1 ||
                                         score->AsDouble() > MAX_STAGE)) {
                 throw Malformed("\"score\" must be a stage number from 1 to " + std::to_string(MAX_STAGE));
             }
             // The player comes from the call, never from the body, so a client can submit only
             // for itself.
             context.Store.SubmitScore(id, call.PlayerId, score->AsDouble(), context.Clock());
             // The entry is read back from the store, so the answer shows the score and rank that
             // it now holds and not merely the number submitted.
             return EntryJson(entryOf(id, call.PlayerId), context.Store.ScoreCount(id));
         }},
        {"GET", leaderboard + "/scores/player", Access::SignedIn,
         [context, board, entryOf](Call& call) {
             std::string id = board(call);
             return EntryJson(entryOf(id, call.PlayerId), context.Store.ScoreCount(id));
         }},
        {"GET", leaderboard + R"(/versions/([A-Za-z0-9_-]+)/scores/player)", Access::SignedIn,
         [context, board, entryOf](Call& call) {
             std::string id = board(call);
             // The board is checked first, so an unknown board is reported as such whatever
             // version is asked for.
             if (call.Request.Matches[2].str() != CURRENT_VERSION) {
                 throw NotFound("no such leaderboard version");
             }
             return EntryJson(entryOf(id, call.PlayerId), context.Store.ScoreCount(id));
         }},
        {"POST", leaderboard + "/scores/players", Access::SignedIn,
         [context, board](Call& call) {
             std::string id = board(call);
             Json body = ReadBody(call.Request);
             const Json* ids = body.Find("playerIds");
             // Each id costs one lookup in the store, so this cap bounds the work of a request. An
             // empty list is accepted and gives two empty lists.
             if (!ids || !ids->IsArray() || ids->Items().size() > 100) {
                 throw Malformed("\"playerIds\" must be a list of at most 100 ids");
             }
             Json results = Json::MakeArray();
             Json notFound = Json::MakeArray();
             // Read once before the loop, so that all entries of the answer carry the same total.
             int64_t total = context.Store.ScoreCount(id);
             for (const Json& playerId : ids->Items()) {
                 if (!playerId.IsString()) {
                     // One bad id refuses the whole request, even when earlier ids were already
                     // found.
                     throw Malformed("every player id must be text");
                 }
                 // A player without a score is no error here, unlike in `entryOf`. Both lists keep
                 // the order of the request, and an id given twice is answered twice.
                 if (auto entry = context.Store.PlayerScore(id, playerId.AsString())) {
                     results.Append(EntryJson(*entry, total));
                 } else {
                     notFound.Append(playerId.AsString());
                 }
             }
             return ObjectOf({{"results", std::move(results)}, {"notFoundPlayerIds", std::move(notFound)}});
         }},
        {"GET", leaderboard + "/versions", Access::SignedIn,
         [board](Call& call) {
             // Called only for its check: an unknown board throws, and the id itself is not
             // needed.
             board(call);
             Json json = Json::MakeObject();
             json.Set("versionId", CURRENT_VERSION);
             // The list is empty for every board; the current version is named by `versionId`
             // alone.
             json.Set("results", Json::MakeArray());
             return json;
         }},
    };
}

}  // namespace Server
