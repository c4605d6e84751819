#include "Korrin/Saving/SaveHealth.h"

#include <set>

#include "Engine/Core/EngineLocal.h"
#include "Korrin/Saving/Storage/SaveWriter.h"

namespace Korrin::SaveHealth {

namespace {
struct Record {
    std::set<Problem> Happened;
    std::set<Problem> Told;
};

Engine::EngineLocal<Record> record;
}  // namespace

void Report(Problem problem) {
    record->Happened.insert(problem);
}

bool HasHappened(Problem problem) {
    // The writer works on a thread of its own, so it keeps its own account.
    if (problem == Problem::Refused) return SaveWriter::Instance().HasRefused();
    return record->Happened.contains(problem);
}

bool TakeUntold(Problem problem) {
    return HasHappened(problem) && record->Told.insert(problem).second;
}

}  // namespace Korrin::SaveHealth
