#pragma once
// Photos of the screen: the finished frame as a picture. Call it from an end-of-frame wait to get the
// frame just drawn; earlier in a frame it gives the previous frame. Null (and false) without a renderer.
#include <filesystem>
#include <memory>

namespace globe {

class Texture;

class ScreenCapture {
public:
    static std::shared_ptr<Texture> CaptureScreenshotAsTexture();
    // Writes a PNG, or a JPEG when the name ends in .jpg or .jpeg; false (with one log line) when there
    // is no frame or the file cannot be written.
    static bool CaptureScreenshot(const std::filesystem::path& file);
};

}  // namespace globe
