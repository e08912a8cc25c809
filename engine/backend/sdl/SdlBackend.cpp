// [SECTION] Start and stop
// [SECTION] Events to input
// [SECTION] Frames
// [SECTION] Device facilities
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/audio/Audio.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/backend/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/gl/EglOffscreen.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FrameDrawList.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#ifdef __EMSCRIPTEN__
// The page's JavaScript names the call's arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
// Whether the page has a module's part of the content pack in; asking starts its download.
EM_JS(int, globe_pack_ready, (const char* scene), { return GlobePack.ready(UTF8ToString(scene)) ? 1 : 0; });
// The device's latest orientation from the page's deviceorientation events (web/index.html): angle 0, 1
// and 2 are alpha, beta and gamma in degrees; a reading's number is 0 until the first one.
EM_JS(double, globe_orientation, (int which), {
    const o = Module.globeOrientation;
    return o ? [o.alpha, o.beta, o.gamma, o.count][which] : 0;
});
// Whether the app need not explain before the browser is asked for its camera: the browser granted it
// before (web/camera.js), or has answered already (the camera open, refused or absent, when the tracker
// reads the demo feed as a desktop without a webcam does).
EM_JS(int, globe_camera_granted, (), { return BrowserCamera.granted || Module.globeCamera ? 1 : 0; });
#endif

namespace globe {

namespace {
SDL_Window* Win(void* w) {
    return static_cast<SDL_Window*>(w);
}
}  // namespace

SdlBackend::SdlBackend(SdlBackendOptions o) : options(std::move(o)) {}

SdlBackend::~SdlBackend() {
    Stop();
}

// [SECTION] Start and stop

bool SdlBackend::Start(Engine& e) {
    engine = &e;
    // Events, timers and sensors need no display; SDL also turns Ctrl-C into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error("SDL does not start: {}", SDL_GetError());
        return false;
    }
    sdlStarted = true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) {
                gyro = SDL_SensorOpen(i);
                if (gyro) {
                    Log::Info("gyroscope: {}", SDL_SensorGetDeviceName(i));
                    break;
                }
            }
    }
    bool drawing = false;
    if (!options.offscreen) {
        drawing = OpenWindow();
        if (!drawing) Log::Warning("no window can open ({}); rendering offscreen instead", SDL_GetError());
    }
    if (!drawing) {
        drawing = OpenOffscreen();
        if (!drawing) Log::Warning("no GL ES 3 context at all; running without drawing");
    }
    if (drawing) StartRenderer();
    if (options.audio) {
        auto out = OpenAlOutput::Open();
        Audio::SetSilent(!out);
        if (out) Audio::SetOutput(std::move(out));
    }
    SetScreenSleep(Application::ScreenSleepAllowed());
#ifdef __EMSCRIPTEN__
    // The page fetches a module's part of the content pack when the module opens (web/pack.js).
    e.Scenes().SetContentReady([](const std::string& scene) {
        return globe_pack_ready(scene.c_str()) != 0;
    });
    // A file of an open module may still be on its way: it is fetched next, and is no content fault.
    Resources::SetOnTheWay([](std::string_view name) {
        const std::string n(name);
        return MAIN_THREAD_EM_ASM_INT({ return GlobePack.want(UTF8ToString($0)) ? 1 : 0; }, n.c_str()) != 0;
    });
#endif
    return true;
}

bool SdlBackend::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own frame buffer
    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) {
        // The 1920 × 1080 reference, shrunk to fit the screen's usable area, landscape.
        w = 1920;
        h = 1080;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            float s = std::min({1.0f, usable.w * 0.9f / w, usable.h * 0.9f / h});
            w = static_cast<int>(w * s);
            h = static_cast<int>(h * s);
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    glContext = SDL_GL_CreateContext(Win(window));
    if (!glContext) {
        SDL_DestroyWindow(Win(window));
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(Win(window), glContext);
    // Vsync paces the frames where the display allows; WaitForFrame paces the rest.
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(Win(window), &width, &height);
    SDL_StartTextInput();
    Log::Info("window {} x {} ({})", width, height, SDL_GetCurrentVideoDriver());
    return true;
}

bool SdlBackend::OpenOffscreen() {
    offscreen = gl::EglOffscreen::Create();
    if (!offscreen) return false;
    width = options.width > 0 ? options.width : 1920;
    height = options.height > 0 ? options.height : 1080;
    Log::Info("offscreen frame {} x {}", width, height);
    return true;
}

void SdlBackend::StartRenderer() {
    renderer = std::make_unique<gl::GlRenderer>();
    renderer->SetFrameSize(width, height);
    if (!renderer->Start(engine->Options().contentDir / "resources" / "Fonts")) {
        Log::Warning("the renderer does not start; running without drawing");
        renderer.reset();
    }
}

void SdlBackend::Stop() {
    if (renderer) renderer->Stop();
    renderer.reset();
    if (options.audio) {
        Audio::SetOutput(nullptr);
        Audio::SetSilent(false);
    }
    offscreen.reset();
    if (glContext) SDL_GL_DeleteContext(glContext);
    glContext = nullptr;
    if (window) SDL_DestroyWindow(Win(window));
    window = nullptr;
    if (gyro) SDL_SensorClose(static_cast<SDL_Sensor*>(gyro));
    gyro = nullptr;
    if (sdlStarted) SDL_Quit();
    sdlStarted = false;
}

// [SECTION] Events to input

void SdlBackend::MouseTo(float x, float y) {
    // SDL's y runs down from the top; the engine's up from the bottom, in drawable pixels.
    float sx = 1, sy = 1;
    if (window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(Win(window), &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(width) / static_cast<float>(ww);
            sy = static_cast<float>(height) / static_cast<float>(wh);
        }
    }
    mouse = {x * sx, static_cast<float>(height) - y * sy};
    Input::SetPointerPosition(mouse);
}

void SdlBackend::UpdateMirror() {
    Vector2 mirrored{static_cast<float>(width) - mouse.x, static_cast<float>(height) - mouse.y};
    bool want = mouseDown && ctrlHeld;
    if (want && !mirrorDown) Input::PressTouch(1, mirrored);
    if (want && mirrorDown) Input::MoveTouch(1, mirrored);
    if (!want && mirrorDown) Input::ReleaseTouch(1, mirrored);
    mirrorDown = want;
}

void SdlBackend::FeedWheel(float dy) {
    Input::Scroll({0, dy});
    if (mouseDown) return;
    if (!wheelPinch && mouse.x >= 0 && EventSystem::IsPointerOverUI(mouse)) return;  // the UI scrolls instead
    wheelThisFrame = true;
    if (!wheelPinch) {
        wheelPinch = true;
        wheelDistance = 300;
        wheelCentre = mouse.x >= 0 ? mouse : Vector2{width / 2.0f, height / 2.0f};
        Input::PressTouch(0, {wheelCentre.x - wheelDistance / 2, wheelCentre.y});
        Input::PressTouch(1, {wheelCentre.x + wheelDistance / 2, wheelCentre.y});
        return;
    }
    wheelDistance = std::clamp(wheelDistance * std::pow(1.1f, dy), 40.0f, 4000.0f);
    Input::MoveTouch(0, {wheelCentre.x - wheelDistance / 2, wheelCentre.y});
    Input::MoveTouch(1, {wheelCentre.x + wheelDistance / 2, wheelCentre.y});
}

void SdlBackend::EndWheelPinch() {
    if (!wheelPinch) return;
    // Cancelled, not lifted: the fingers were never the user's, so nothing under them counts as tapped.
    Input::ReleaseTouch(0, {wheelCentre.x - wheelDistance / 2, wheelCentre.y}, true);
    Input::ReleaseTouch(1, {wheelCentre.x + wheelDistance / 2, wheelCentre.y}, true);
    wheelPinch = false;
}

namespace {

KeyCode KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_HOME:
        case SDLK_AC_HOME:
            return KeyCode::Home;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}

}  // namespace

void SdlBackend::HandleEvent(const void* raw) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(raw);
    switch (ev.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window)
                SDL_GL_GetDrawableSize(Win(window), &width, &height);
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
            if ((ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN) && engine)
                engine->Pause();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (engine) engine->Pause();
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            MouseTo(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            if (mouseDown) Input::MoveTouch(0, mouse);
            if (rightDown && !gyro) {
                yaw += static_cast<float>(ev.motion.xrel) * 0.2f;
                pitch = std::clamp(pitch + static_cast<float>(ev.motion.yrel) * 0.2f, -89.0f, 89.0f);
                Input::SetAttitude(Quaternion::Euler({pitch, yaw, 0}), true);
            }
            UpdateMirror();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            MouseTo(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            if (ev.button.button == SDL_BUTTON_LEFT) {
                EndWheelPinch();
                if (down && !mouseDown) Input::PressTouch(0, mouse);
                if (!down && mouseDown) Input::ReleaseTouch(0, mouse);
                mouseDown = down;
                UpdateMirror();
            } else if (ev.button.button == SDL_BUTTON_RIGHT) {
                rightDown = down;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            FeedWheel(ev.wheel.preciseY != 0 ? ev.wheel.preciseY : static_cast<float>(ev.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vector2 p{ev.tfinger.x * static_cast<float>(width),
                      (1 - ev.tfinger.y) * static_cast<float>(height)};
            long long fid = static_cast<long long>(ev.tfinger.fingerId) + 1;  // 0 marks a free slot
            int slot = -1;
            for (int i = 0; i < 10; ++i)
                if (fingerIds[i] == fid) slot = i;
            if (ev.type == SDL_FINGERDOWN && slot < 0) {
                for (int i = 0; i < 10 && slot < 0; ++i)
                    if (!fingerIds[i]) slot = i;
                if (slot < 0) break;
                fingerIds[slot] = fid;
                Input::PressTouch(slot + 2, p);
            } else if (slot >= 0 && ev.type == SDL_FINGERMOTION) {
                Input::MoveTouch(slot + 2, p);
            } else if (slot >= 0 && ev.type == SDL_FINGERUP) {
                Input::ReleaseTouch(slot + 2, p);
                fingerIds[slot] = 0;
            }
            Input::SetPointerPosition(p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = ev.type == SDL_KEYDOWN;
            SDL_Keycode k = ev.key.keysym.sym;
            if (k == SDLK_LCTRL || k == SDLK_RCTRL) {
                ctrlHeld = down;
                UpdateMirror();
            }
            if (ev.key.repeat) break;
            if (k == SDLK_BACKSPACE) {
                // Backspace is the back key of a desktop, and still deletes in input fields.
                if (down) {
                    Input::PressKey(KeyCode::Escape);
                    Input::PressKey(KeyCode::Backspace);
                } else {
                    Input::ReleaseKey(KeyCode::Escape);
                    Input::ReleaseKey(KeyCode::Backspace);
                }
                break;
            }
            if (k == SDLK_F11 && down && window) {
                bool full = SDL_GetWindowFlags(Win(window)) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(Win(window), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            KeyCode code = KeyOf(k);
            if (code != KeyCode::None) {
                if (down)
                    Input::PressKey(code);
                else
                    Input::ReleaseKey(code);
            }
            break;
        }
        case SDL_TEXTINPUT:
            Input::TypeText(ev.text.text);
            break;
        case SDL_SENSORUPDATE:
            if (gyro && ev.sensor.which == SDL_SensorGetInstanceID(static_cast<SDL_Sensor*>(gyro))) {
                double t = Now();
                float dt = lastGyroTime > 0 ? static_cast<float>(std::min(0.1, t - lastGyroTime)) : 0;
                lastGyroTime = t;
                const float toDeg = 180.0f / 3.14159265f;
                // Rates in radians per second about the device's x, y, z; the frame is left-handed.
                Vector3 rate{-ev.sensor.data[0] * toDeg, -ev.sensor.data[1] * toDeg,
                             ev.sensor.data[2] * toDeg};
                gyroAttitude = gyroAttitude * Quaternion::Euler(rate * dt);
                Input::SetAttitude(gyroAttitude, true);
            }
            break;
        default:
            break;
    }
}

#ifdef __EMSCRIPTEN__
// A browser gives no gyroscope but the device's orientation, as Z-X'-Y'' angles in a right-handed frame.
// Turned into a rotation, its turns about x and y are mirrored into the engine's left-handed frame, as
// the gyroscope's rates are.
void SdlBackend::ReadDeviceOrientation() {
    const double count = globe_orientation(3);
    if (gyro || count == lastOrientation) return;
    lastOrientation = count;
    const float toRad = 3.14159265f / 180.0f;
    const float a = static_cast<float>(globe_orientation(0)) * toRad * 0.5f;
    const float b = static_cast<float>(globe_orientation(1)) * toRad * 0.5f;
    const float g = static_cast<float>(globe_orientation(2)) * toRad * 0.5f;
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cg = std::cos(g), sg = std::sin(g);
    const float w = ca * cb * cg - sa * sb * sg;
    const float x = ca * sb * cg - sa * cb * sg;
    const float y = ca * cb * sg + sa * sb * cg;
    const float z = sa * cb * cg + ca * sb * sg;
    Input::SetAttitude(Quaternion(-x, -y, z, w), true);
}
#endif

// [SECTION] Frames

bool SdlBackend::PollInput() {
    wheelThisFrame = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) HandleEvent(&ev);
#ifdef __EMSCRIPTEN__
    ReadDeviceOrientation();
#endif
    if (wheelPinch) {
        wheelIdleFrames = wheelThisFrame ? 0 : wheelIdleFrames + 1;
        if (wheelIdleFrames > 6) EndWheelPinch();
    }
    if (afterPoll) afterPoll();
    return !quit;
}

void SdlBackend::Present() {
    // A scene replaced at the end of this frame is not drawn (a returning user's first scene would cost a
    // whole frame of rasterising at start-up): the display keeps what it showed until the next scene draws.
    lastSeen = !engine || !engine->Scenes().ReplacedAtFrameEnd();
    if (renderer && lastSeen) {
        if (window) SDL_GL_GetDrawableSize(Win(window), &width, &height);
        renderer->SetFrameSize(width, height);
        FillDrawList(width, height, drawList);
        renderer->Render(drawList);
        // A still screen is neither drawn nor shown again: the display keeps showing the last frame.
        lastUnchanged = renderer->Stats().unchanged;
        if (window && (!lastUnchanged || exposed)) {
            renderer->BlitToDefault(width, height);
            SDL_GL_SwapWindow(Win(window));
            exposed = false;
        } else if (offscreen && !lastUnchanged) {
            gl::EglOffscreen::Finish();
        }
    }
    if (afterPresent) afterPresent();
}

double SdlBackend::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdlBackend::WaitForFrame(double frameStart, int targetFrameRate) {
    // Without a swap to wait for the display, an unlimited rate would spin on a still screen.
    if (targetFrameRate <= 0 && lastUnchanged) targetFrameRate = 60;
    if (targetFrameRate <= 0) return;
    double left = frameStart + 1.0 / targetFrameRate - Now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

// [SECTION] Device facilities

std::string SdlBackend::LocaleTag(std::string_view raw) {
    std::string s(raw.substr(0, raw.find_first_of(".@")));
    std::replace(s.begin(), s.end(), '_', '-');
    if (s == "C" || s == "POSIX") return {};
    return s;
}

std::string SdlBackend::DeviceLocale() {
    if (!options.locale.empty()) return options.locale;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::string tag;
        if (list[0].language) {
            tag = list[0].language;
            if (list[0].country) tag += std::string("-") + list[0].country;
        }
        SDL_free(list);
        if (!tag.empty()) return tag;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            std::string tag = LocaleTag(v);
            if (!tag.empty()) return tag;
        }
    return "en-US";
}

bool SdlBackend::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("the link {} cannot be opened: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

bool SdlBackend::CameraAvailable() {
#ifdef __EMSCRIPTEN__
    // Not asked yet, the app explains why it wants the camera before the browser asks (which it does
    // when the scene that scans opens, web/pack.js).
    return globe_camera_granted() != 0;
#else
    return true;  // the bundled demo camera always exists
#endif
}

bool SdlBackend::NetworkReachable() {
#ifdef __EMSCRIPTEN__
    // A page sees no network interfaces; the browser says whether it is online.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK) &&
             (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    freeifaddrs(list);
    return up;
#endif
}

void SdlBackend::SetScreenSleep(bool allowed) {
#ifdef __EMSCRIPTEN__
    // The screen wake lock, where the browser has one; the browser lets it go when the page is hidden.
    if (allowed)
        EM_ASM({
            if (Module.wakeLock) Module.wakeLock.release();
            Module.wakeLock = null;
        });
    else
        EM_ASM({
            if (!navigator.wakeLock || Module.wakeLock) return;
            navigator.wakeLock.request('screen').then((lock) => { Module.wakeLock = lock; }).catch(() => {});
        });
#else
    if (!window) return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
#endif
}

Vector2 SdlBackend::ScreenSize() {
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace globe
