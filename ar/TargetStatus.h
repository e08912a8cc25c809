#pragma once
// The status of a tracked target and the detail that says why it is hard to see, as the app receives
// them, plus the report that carries a change of either.
#include <string>
#include <string_view>

namespace globe::ar {

// A target counts as shown for LIMITED to EXTENDED_TRACKED.
enum class TargetStatus { NO_POSE = 0, LIMITED = 1, DETECTED = 2, TRACKED = 3, EXTENDED_TRACKED = 4 };

enum class TargetStatusInfo {
    NORMAL = 0,
    TOO_FAR = 1,             // shown so small that it is barely resolved
    TOO_DARK = 2,            // the picture is too dim to find features
    TOO_FAST = 3,            // the target jumps between frames or the picture is smeared
    TOO_FEW_FEATURES = 4,    // the picture holds almost nothing to match
    PARTLY_OUT_OF_VIEW = 5,  // a large part of the target lies outside the frame
    // 6 and 7 are free: WRONG_SCALE keeps the value that the app's logs and saved data know.
    WRONG_SCALE = 8,  // the pose puts the target at an implausible distance: its declared width is wrong
};

// Names as written in log lines ("TRACKED", "WRONG_SCALE"); "UNKNOWN" for a value outside the enum.
std::string_view TargetStatusName(TargetStatus status);
std::string_view TargetStatusInfoName(TargetStatusInfo info);

inline bool IsShown(TargetStatus status) {
    return status >= TargetStatus::LIMITED && status <= TargetStatus::EXTENDED_TRACKED;
}

// One change of a target's status or status detail. For status-detail reports the detail fields are set
// and the status fields hold the target's current status in both.
struct StatusReport {
    std::string target;
    int targetIndex = -1;
    TargetStatus previous = TargetStatus::NO_POSE;
    TargetStatus current = TargetStatus::NO_POSE;
    TargetStatusInfo previousInfo = TargetStatusInfo::NORMAL;
    TargetStatusInfo currentInfo = TargetStatusInfo::NORMAL;
};

}  // namespace globe::ar
