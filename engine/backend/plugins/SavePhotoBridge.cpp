/*
 * Saves a photo handed over through a call by method name and sends the outcome to a scene object
 * as "true" or "false". On the desktop, Call gives a copy of the bytes to a worker, where
 * SaveUnique writes the file, and the answer is posted back to the main thread. In a browser the
 * page is offered the photo during the call itself, and only the answer is posted. A static
 * initialiser at the end registers the class for PlatformObject::Create.
 */
#include "engine/backend/plugins/SavePhotoBridge.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A page has no pictures folder: the photo goes to the share sheet or is downloaded (web/photo.js), in
// the frame of the tap that took it, which lets the page open the sheet. The bytes are copied out first:
// a Blob may not hold shared memory.
EM_JS(int, globe_offer_photo, (const unsigned char* bytes, int size, const char* name), {
    return GlobePhoto.offer(new Uint8Array(wasmMemory.buffer, bytes, size).slice(), UTF8ToString(name)) ? 1 : 0;
});
#endif

namespace globe {

std::filesystem::path SavePhotoBridge::PicturesFolder() {
    // A variable that is set but empty counts as unset; the temporary folder is the last resort.
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p) return std::filesystem::path(p) / "globe-ar";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Pictures" / "globe-ar";
    return std::filesystem::temp_directory_path() / "globe-ar-pictures";
}

std::filesystem::path SavePhotoBridge::SaveUnique(const std::filesystem::path& folder, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {};
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    // The first try has no suffix and later ones get "-1" to "-999"; when all 1000 names are taken
    // the result is empty.
    for (int n = 0; n < 1000; ++n) {
        std::string name = std::string("globe-") + stamp + (n ? "-" + std::to_string(n) : "") + ".jpg";
        std::filesystem::path file = folder / name;
        // O_EXCL: two photos in the same second never overwrite each other.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            // Only a taken name is worth another try; a different error, such as a folder without
            // write permission, ends the search.
            if (errno == EEXIST) continue;
            return {};
        }
        size_t done = 0;
        // write may accept fewer bytes than asked, so it continues from where it stopped. An error
        // leaves the count short, which the check below turns into a failure.
        while (done < bytes.size()) {
            ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w <= 0) break;
            done += static_cast<size_t>(w);
        }
        // fsync comes before success is reported, since write alone may leave the data in the
        // system's cache.
        bool ok = done == bytes.size() && ::fsync(fd) == 0;
        // close stands first in the condition so that it runs even after a failed write; the other
        // way round, the descriptor would leak.
        ok = (::close(fd) == 0) && ok;
        if (!ok) {
            // Removes the partial file, so a failed save leaves no broken picture behind.
            std::filesystem::remove(file, ec);
            return {};
        }
        return file;
    }
    return {};
}

void SavePhotoBridge::Call(const std::string& method, const std::vector<PluginArg>& args) {
    if (method != "saveImageToGallery") {
        Log::Error("{} has no method {}", ClassName, method);
        return;
    }
    if (args.size() != 3 || !std::holds_alternative<std::vector<std::uint8_t>>(args[0]) ||
        !std::holds_alternative<std::string>(args[1]) || !std::holds_alternative<std::string>(args[2])) {
        Log::Error("saveImageToGallery takes bytes, an object name and a method name");
        return;
    }
    // The indices follow the order of alternatives in PluginArg: 0 is the bytes, 1 the string.
    // These are copies, because the worker may still run after the caller's arguments are gone.
    auto bytes = std::get<0>(args[0]);
    auto object = std::get<1>(args[1]);
    auto answer = std::get<1>(args[2]);
    // Read once here, so that starting the work, posting the answer and ending the work all name
    // the same frame.
    const long frame = Time::FrameCount();
#ifdef __EMSCRIPTEN__
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char name[40];
    std::strftime(name, sizeof name, "globe-%Y%m%d-%H%M%S.jpg", &tm);
    const bool offered = globe_offer_photo(bytes.data(), static_cast<int>(bytes.size()), name) != 0;
    MainThread::Post(frame, [object, answer, offered] {
        if (GameObject* receiver = GameObject::Find(object)) receiver->SendMessage(answer, offered ? "true" : "false");
    });
#else
    std::filesystem::path folder = PicturesFolder();
    // Begun before the worker is started, so EndWork cannot come ahead of it.
    MainThread::BeginWork(frame);
    MainThread::RunOnWorker([=] {
        std::filesystem::path saved = SaveUnique(folder, bytes);
        bool ok = !saved.empty();
        if (ok)
            Log::Info("photo saved to {}", saved.string());
        else
            Log::Warning("the photo could not be saved in {}", folder.string());
        // The receiver is looked up by name only when the answer runs, so no pointer to it is held
        // while the file is written. Posting before EndWork means the answer is already queued
        // when the work is reported as finished.
        MainThread::Post(frame, [object, answer, ok] {
            if (GameObject* receiver = GameObject::Find(object))
                receiver->SendMessage(answer, ok ? "true" : "false");
            else
                Log::Debug("the photo answer has no receiver {}", object);
        });
        MainThread::EndWork(frame);
    });
#endif
}

bool SavePhotoBridge::CallBool(const std::string& method) {
    // The known method and unknown ones both answer false; only the unknown ones are logged.
    if (method != "isAndroidEleven") Log::Error("{} has no method {}", ClassName, method);
    return false;
}

int SavePhotoBridge::CallInt(const std::string& method) {
    if (method != "deviceVersion") Log::Error("{} has no method {}", ClassName, method);
    return 0;
}

std::string SavePhotoBridge::CallString(const std::string& method) {
    if (method != "getAppName") {
        Log::Error("{} has no method {}", ClassName, method);
        return "";
    }
    return "Globe AR";
}

// The variable exists to run the registration during static initialisation, before anyone can ask
// for the class by name in main.
[[maybe_unused]] static const bool registered = [] {
    PlatformObject::Register(SavePhotoBridge::ClassName, [] { return std::make_unique<SavePhotoBridge>(); });
    return true;
}();

}  // namespace globe
