#pragma once
// Where camera frames come from: a V4L2 device, a video file, a folder of numbered frames, the demo
// feed (a synthetic moving view of a target picture) or the spinning-globe feed (a globe picture on a ball
// that spins on its stand). Created from a spec string:
//   "v4l2:/dev/video0"  "camera:0"  "demo:"  "demo:PICTURE"  "demo:PICTURE@SEED"  "globe:PICTURE@SEED"
//   a folder  a video file
#include "ar/Image.h"
#include "ar/Pose.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace globe::ar {

enum class FocusMode { NORMAL = 0, TRIGGER_AUTO = 1, CONTINUOUS_AUTO = 2 };

class CameraSource {
public:
    virtual ~CameraSource() = default;

    // False when the device, file or folder cannot be opened or holds no frame.
    virtual bool Open() = 0;
    // The next frame (BGR). False at the end of a recording, on a device error, or before Open.
    virtual bool Read(Image& frame) = 0;
    // Frame size once open (0 before).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The source's own camera model when it knows one, else a 60 degree horizontal field of view.
    virtual CameraIntrinsics IntrinsicsGuess() const;
    virtual double FrameRate() const = 0;
    // True for a device that delivers frames in real time; recordings and the demo deliver on demand.
    virtual bool IsLive() const = 0;
    // Sets the focus mode on devices that have focus controls. A recording or the demo has nothing to focus
    // and accepts every mode; a device without the control refuses (false).
    virtual bool SetFocusMode(FocusMode mode);
    virtual std::string Description() const = 0;
};

// Null, with the reason in `error`, for an empty or unrecognised spec. The source is not opened yet.
std::unique_ptr<CameraSource> CreateCameraSource(const std::string& spec, std::string* error = nullptr);

// Starts loading what opening these sources will need (the video module behind cameras and video
// files, over a tenth of a second of dynamic linking) on a thread of its own, so that their first Open does
// not wait for it on the caller's thread; an Open meanwhile waits for the load to end. The thread is not
// joinable when nothing needs loading; join it before the program ends.
std::thread PrepareCameraSources(const std::vector<std::string>& specs);

// True when some camera device can be opened (the demo feed does not count).
bool CameraAvailable();

}  // namespace globe::ar
