/*
 * Turns the two enums into fixed text for logs. The views point to string literals, so they stay
 * valid for the whole run and callers may keep them.
 */
#include "ar/TargetStatus.h"

namespace globe::ar {

std::string_view TargetStatusName(TargetStatus status) {
    switch (status) {
        case TargetStatus::NO_POSE: return "NO_POSE";
        case TargetStatus::LIMITED: return "LIMITED";
        case TargetStatus::DETECTED: return "DETECTED";
        case TargetStatus::TRACKED: return "TRACKED";
        case TargetStatus::EXTENDED_TRACKED: return "EXTENDED_TRACKED";
    }
    // Reached only by a number cast to the enum. With no default label above, compilers can warn
    // about an enumerator that has no case.
    return "UNKNOWN";
}

std::string_view TargetStatusInfoName(TargetStatusInfo info) {
    switch (info) {
        case TargetStatusInfo::NORMAL: return "NORMAL";
        case TargetStatusInfo::TOO_FAR: return "TOO_FAR";
        case TargetStatusInfo::TOO_DARK: return "TOO_DARK";
        case TargetStatusInfo::TOO_FAST: return "TOO_FAST";
        case TargetStatusInfo::TOO_FEW_FEATURES: return "TOO_FEW_FEATURES";
        case TargetStatusInfo::PARTLY_OUT_OF_VIEW: return "PARTLY_OUT_OF_VIEW";
        case TargetStatusInfo::WRONG_SCALE: return "WRONG_SCALE";
    }
    return "UNKNOWN";
}

}  // namespace globe::ar
