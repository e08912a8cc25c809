/*
 * Takes the installed renderer's last frame and writes it to disk. CaptureScreenshot gets its
 * picture from CaptureScreenshotAsTexture, picks the encoder from the file extension and logs the
 * outcome.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace globe {

std::shared_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture() {
    Renderer* r = Renderer::Current();
    return r ? r->CaptureFrame() : nullptr;
}

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file) {
    auto frame = CaptureScreenshotAsTexture();
    if (!frame || frame->Width() == 0) {
        Log::Warning("no frame to capture into {}", file.string());
        return false;
    }
    std::string ext = file.extension().string();
    // tolower needs an unsigned char value; a negative char would be undefined behaviour.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    auto bytes = ext == ".jpg" || ext == ".jpeg" ? frame->EncodeToJPG(90) : frame->EncodeToPNG();
    std::error_code ec;
    // An error here is not reported itself: the open below then fails, and the stream test catches
    // it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Log::Warning("the screenshot {} cannot be written", file.string());
        return false;
    }
    Log::Info("screenshot {} ({} x {})", file.string(), frame->Width(), frame->Height());
    return true;
}

}  // namespace globe
