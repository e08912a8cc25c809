#pragma once
// The seam between the engine and a renderer. A backend with a renderer installs it for as long as it
// draws; without one (tests, tools) nothing is drawn and captures read as null. A renderer reads only
// the draw list it is given, never the scene.
#include <memory>

namespace globe {

struct DrawList;
class Texture;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int uiQuads = 0;
    int glyphs = 0;
    // Mipmap chains built (after an upload of a texture a mesh samples).
    int mipmapBuilds = 0;
    // The frame's every input was as in the frame before, so nothing was drawn and the frame buffer
    // still holds that frame.
    bool unchanged = false;
    // CPU time of the calling thread in the last frame (filling the draw list, building and submitting),
    // in milliseconds, and the part of it spent inside GL calls.
    double cpuMs = 0;
    double glMs = 0;
    // The part of cpuMs spent filling the draw list from the scene.
    double fillMs = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the frame's cameras and canvases; the backend shows it.
    virtual void Render(const DrawList& list) = 0;
    // The last finished frame's pixels, bottom row first; null before the first frame.
    virtual std::shared_ptr<Texture> CaptureFrame() = 0;
    virtual const RenderStats& Stats() const = 0;

    static Renderer* Current() { return current; }
    // The caller keeps ownership; null uninstalls.
    static void Install(Renderer* renderer) { current = renderer; }

private:
    static inline Renderer* current = nullptr;
};

}  // namespace globe
