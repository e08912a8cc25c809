#pragma once
// Plays an animated GIF on the raw image of its object: the frames in order, each for its delay, looping.
// A delay below 0.02 s is shown for 0.1 s; a single-frame picture stays still. Destroying the player stops
// the animation and leaves the frame shown last on the raw image.
#include "engine/render/GifImage.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

#include <memory>

namespace globe {

class RawImage;

class GifPlayer : public Component {
public:
    // Starts `gif` on the raw image's object, reusing the player already there; null for a null raw image.
    // A null gif leaves the player without frames (nothing changes on the picture).
    static GifPlayer* Play(RawImage* target, std::shared_ptr<GifImage> gif);

    const std::shared_ptr<GifImage>& Gif() const { return gif; }
    int FrameIndex() const { return frame; }
    // How long a frame with this delay stays on screen.
    static float ShownFor(float delay) { return delay < 0.02f ? 0.1f : delay; }

protected:
    void Update() override;

private:
    void Show(int index);
    std::shared_ptr<GifImage> gif;
    int frame = 0;
    float shownFor = 0;
};

}  // namespace globe
