// Under AddressSanitizer: leaks that belong to the system's libraries, not to the program, are not
// reported. D-Bus (used by SDL for the screen saver and the locale) keeps its connection until the
// process ends, and Mesa's GL drivers keep a few bytes per process. The drivers are unloaded before
// the leak check runs, which would leave their allocations without a module name to suppress by, so
// the sanitizer build keeps them loaded.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}

namespace {

[[maybe_unused]] const bool driversKept = [] {
    for (const char* lib :
         {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

}  // namespace
#endif
