#pragma once
// The gallery plug-in object (class "com.brimvale.tool.savephoto.Bridge"), made once per process.
#include "engine/backend/PlatformObject.h"

#include <memory>
#include <string>

namespace globe::app {

class AndroidSDKVersion {
public:
    // Null when the platform has no such plug-in (logged).
    static PlatformObject* AJO();
    static bool IsAndroidR();
    static int Version();
    static std::string GetAppName();
    static void ResetForNewProcess() { _ajo.reset(); }

private:
    static inline std::unique_ptr<PlatformObject> _ajo;
};

}  // namespace globe::app
