#pragma once
// Turns each frame's status and status detail of every target into reports, exactly once per change,
// with the previous and the new value. A target's first frame always gives a status report (usually
// NO_POSE after NO_POSE) so that listeners learn its starting state; a detail is reported only once it
// has held for a few frames, so a borderline picture does not flood listeners.
#include "ar/TargetStatus.h"

#include <string>
#include <vector>

namespace globe::ar {

class StatusReporter {
public:
    explicit StatusReporter(int detailHoldFrames = 3) : holdFrames(detailHoldFrames) {}

    // Forgets every target: the next Update of each gives a first report again.
    void Clear() { targets.clear(); }

    // Records target `index`'s state for this frame and appends the resulting reports. Negative indices
    // are ignored.
    void Update(int index, const std::string& name, TargetStatus status, TargetStatusInfo info,
                std::vector<StatusReport>& statusReports, std::vector<StatusReport>& infoReports);

    TargetStatus Status(int index) const;
    TargetStatusInfo Info(int index) const;

private:
    struct State {
        bool seen = false;
        TargetStatus status = TargetStatus::NO_POSE;
        TargetStatusInfo info = TargetStatusInfo::NORMAL;
        TargetStatusInfo candidate = TargetStatusInfo::NORMAL;
        int candidateFrames = 0;
    };
    int holdFrames;
    std::vector<State> targets;
};

}  // namespace globe::ar
