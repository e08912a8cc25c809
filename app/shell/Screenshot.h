#pragma once
// Screen capture for photos: the finished frame as a JPEG in the data folder ("/SceenshotImage.jpg",
// replaced by each photo), a picture of it for the caller, and the JPEG handed to the gallery plug-in.
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace globe::app {

class Screenshot {
public:
    static std::filesystem::path screenshotFilePath();
    // Runs the capture as a frame task of `mb`; `preview` gets the photo as a picture.
    static void TakeScreenshot(std::function<void(std::shared_ptr<Sprite>)> preview, const std::string& objName,
                               const std::string& method, Component* mb);
    static void SaveToPhotoLibrary(const std::vector<std::uint8_t>& bytes, const std::string& objName,
                                   const std::string& method);
    static FrameTask Capture(std::function<void(std::shared_ptr<Sprite>)> preview, std::string objName,
                             std::string method);
};

}  // namespace globe::app
