#pragma once
// The desktop form of the gallery plug-in "com.brimvale.tool.savephoto.Bridge":
//   saveImageToGallery(bytes, objectName, methodName): writes the JPEG into the user's pictures folder
//     ($XDG_PICTURES_DIR, else ~/Pictures) under "globe-ar/" with a file name of its own, on a worker
//     thread, then sends methodName to the object named objectName on the main thread with "true", or
//     "false" when the write failed.
//   isAndroidEleven(): false. deviceVersion(): 0. getAppName(): the app's name.
#include "engine/backend/PlatformObject.h"

#include <filesystem>

namespace globe {

class SavePhotoBridge : public PlatformObject {
public:
    static constexpr const char* ClassName = "com.brimvale.tool.savephoto.Bridge";
    static std::filesystem::path PicturesFolder();

    void Call(const std::string& method, const std::vector<PluginArg>& args) override;
    bool CallBool(const std::string& method) override;
    int CallInt(const std::string& method) override;
    std::string CallString(const std::string& method) override;

    // Writes `bytes` to a new file in `folder`; the file's path, or empty on failure.
    static std::filesystem::path SaveUnique(const std::filesystem::path& folder, const std::vector<std::uint8_t>& bytes);
};

}  // namespace globe
