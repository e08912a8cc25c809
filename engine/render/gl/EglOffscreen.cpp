/*
 * Makes a GL ES 3 context that needs no window, trying Mesa's surfaceless platform first and a 1 ×
 * 1 pbuffer on the default display second. Create leaves the new context current on the calling
 * thread, so GL calls can follow at once. The object owns the display, context and surface until
 * its destructor unbinds and frees them, while Finish works on whichever context is current.
 */
#include "engine/render/gl/EglOffscreen.h"

#include "engine/core/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace globe::gl {

std::unique_ptr<EglOffscreen> EglOffscreen::Create() {
#ifdef __EMSCRIPTEN__
    // A page draws into its canvas; it has no display of its own to render away from.
    Log::Info("no offscreen GL in a browser");
    return nullptr;
#endif
    EGLDisplay d = EGL_NO_DISPLAY;
    bool surfaceless = false;
    // Client extensions are asked for without a display; an EGL that cannot answer gives null,
    // which the test below checks before strstr.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay && clientExts && std::strstr(clientExts, "EGL_MESA_platform_surfaceless")) {
        d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, reinterpret_cast<void*>(EGL_DEFAULT_DISPLAY), nullptr);
        EGLint major = 0, minor = 0;
        // A surfaceless display that does not initialise is dropped, so the default display gets
        // its turn.
        if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor))
            surfaceless = true;
        else
            d = EGL_NO_DISPLAY;
    }
    if (d == EGL_NO_DISPLAY) {
        d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
            Log::Warning("no EGL display for offscreen rendering");
            return nullptr;
        }
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT,
                                    EGL_SURFACE_TYPE,
                                    surfaceless ? 0 : EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds with a count of 0 when nothing matches, so both results are
    // checked.
    if (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count == 0) {
        Log::Warning("no EGL configuration for GL ES 3 offscreen rendering");
        eglTerminate(d);
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        Log::Warning("no GL ES 3 context for offscreen rendering");
        eglTerminate(d);
        return nullptr;
    }
    EGLSurface surf = EGL_NO_SURFACE;
    if (!surfaceless) {
        // The pbuffer only makes the context bindable; one pixel is enough when frames go to
        // framebuffer objects.
        const EGLint pb[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surf = eglCreatePbufferSurface(d, config, pb);
    }
    if (!eglMakeCurrent(d, surf, surf, ctx)) {
        Log::Warning("the offscreen GL ES 3 context cannot be made current");
        if (surf != EGL_NO_SURFACE) eglDestroySurface(d, surf);
        eglDestroyContext(d, ctx);
        eglTerminate(d);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    auto out = std::unique_ptr<EglOffscreen>(new EglOffscreen());
    out->display = d;
    out->context = ctx;
    out->surface = surf;
    return out;
}

EglOffscreen::~EglOffscreen() {
    auto d = static_cast<EGLDisplay>(display);
    // Unbinding comes first: EGL puts off destroying a context or surface that is still current.
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface) eglDestroySurface(d, static_cast<EGLSurface>(surface));
    eglDestroyContext(d, static_cast<EGLContext>(context));
    eglTerminate(d);
    eglReleaseThread();
}

void EglOffscreen::Finish() { glFinish(); }

}  // namespace globe::gl
