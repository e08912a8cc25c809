/*
 * Captures the finished frame and delivers it as a JPEG file, a sprite for the caller and a call
 * to the Android plug-in. TakeScreenshot only starts Capture on the given component; the results
 * come at least a frame later. A failed file write is logged and stops neither the preview nor the
 * gallery call.
 */
#include "app/shell/Screenshot.h"

#include "app/shell/AndroidSDKVersion.h"
#include "engine/backend/Application.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

#include <fstream>

namespace globe::app {

std::filesystem::path Screenshot::screenshotFilePath() {
    return std::filesystem::path(Application::PersistentDataPath().string() + "/SceenshotImage.jpg");
}

void Screenshot::TakeScreenshot(std::function<void(std::shared_ptr<Sprite>)> preview, const std::string& objName,
                                const std::string& method, Component* mb) {
    // The component hosts the frame task, so without one nothing is captured and preview is not
    // called.
    if (!mb) return;
    mb->StartCoroutine("TakeScreenshot", Capture(std::move(preview), objName, method));
}

// The parameters are taken by value because the task outlives the call that started it, and
// references to the caller's strings could dangle after the first wait.
FrameTask Screenshot::Capture(std::function<void(std::shared_ptr<Sprite>)> preview, std::string objName,
                              std::string method) {
    auto texture = std::make_shared<Texture>();
    co_await WaitEndOfFrame();  // the frame is fully drawn
    Engine::Current()->GetBackend().CaptureScreen(*texture);
    // Puts the JPEG encoding and the file write in a later frame than the screen read.
    co_await WaitFrame();
    std::vector<std::uint8_t> bytes = texture->EncodeToJPG();
    {
        // Written beside, then renamed, so the photo file is never half written.
        std::filesystem::path file = screenshotFilePath();
        std::filesystem::path temp = file;
        temp += ".tmp";
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk shows in the stream state tested below; a
        // failed open shows there too.
        out.close();
        std::error_code ec;
        if (out)
            std::filesystem::rename(temp, file, ec);
        else
            ec = std::make_error_code(std::errc::io_error);
        if (ec) {
            // Passing ec keeps remove from throwing, but overwrites the first error, so the log
            // names only the file.
            std::filesystem::remove(temp, ec);
            Log::Warning("the photo could not be written to {}", file.string());
        }
    }
    if (preview)
        preview(Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))));
    SaveToPhotoLibrary(bytes, objName, method);
}

void Screenshot::SaveToPhotoLibrary(const std::vector<std::uint8_t>& bytes, const std::string& objName,
                                    const std::string& method) {
    // Where there is no plug-in object, the gallery step is skipped silently.
    if (PlatformObject* plugin = AndroidSDKVersion::AJO()) plugin->Call("saveImageToGallery", {bytes, objName, method});
}

}  // namespace globe::app
