/*
 * Compares each target's new state with the one kept for its index. A changed status is reported
 * at once, while a changed detail becomes a candidate and is reported only after holdFrames
 * updates in a row have brought it. Status and Info read the kept state, and answer with the
 * defaults for an index never updated.
 */
#include "ar/StatusReporter.h"

namespace globe::ar {

void StatusReporter::Update(int index, const std::string& name, TargetStatus status, TargetStatusInfo info,
                            std::vector<StatusReport>& statusReports, std::vector<StatusReport>& infoReports) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= targets.size()) targets.resize(static_cast<std::size_t>(index) + 1);
    State& s = targets[static_cast<std::size_t>(index)];
    if (!s.seen || status != s.status) {
        statusReports.push_back({name, index, s.status, status, s.info, s.info});
        s.status = status;
        s.seen = true;
    }
    if (info == s.info) {
        s.candidateFrames = 0;
        return;
    }
    // With holdFrames at 3, TOO_DARK three times running is reported on the third; a TOO_FAR in
    // between starts the count again.
    if (info != s.candidate) {
        s.candidate = info;
        s.candidateFrames = 0;
    }
    if (++s.candidateFrames < holdFrames) return;
    infoReports.push_back({name, index, s.status, s.status, s.info, info});
    s.info = info;
    s.candidateFrames = 0;
}

TargetStatus StatusReporter::Status(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= targets.size()) return TargetStatus::NO_POSE;
    return targets[static_cast<std::size_t>(index)].status;
}

TargetStatusInfo StatusReporter::Info(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= targets.size()) return TargetStatusInfo::NORMAL;
    return targets[static_cast<std::size_t>(index)].info;
}

}  // namespace globe::ar
