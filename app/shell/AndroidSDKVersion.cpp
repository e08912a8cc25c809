/*
 * Asks the Android plug-in about the device and the app through one shared object, created on
 * first use and dropped at engine start.
 */
#include "app/shell/AndroidSDKVersion.h"

#include "engine/scene/Startup.h"

namespace globe::app {

PlatformObject* AndroidSDKVersion::AJO() {
    // A failed creation leaves the pointer null, so the next query tries again; meanwhile the
    // queries answer false, 0 or an empty string.
    if (!_ajo) _ajo = PlatformObject::Create("com.brimvale.tool.savephoto.Bridge");
    return _ajo.get();
}

bool AndroidSDKVersion::IsAndroidR() { return AJO() && AJO()->CallBool("isAndroidEleven"); }
int AndroidSDKVersion::Version() { return AJO() ? AJO()->CallInt("deviceVersion") : 0; }
std::string AndroidSDKVersion::GetAppName() { return AJO() ? AJO()->CallString("getAppName") : std::string(); }

GLOBE_ON_ENGINE_START(AndroidSDKVersionState) { AndroidSDKVersion::ResetForNewProcess(); }

}  // namespace globe::app
