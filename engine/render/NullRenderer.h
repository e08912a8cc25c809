#pragma once
// A renderer without a GPU: it draws nothing and keeps the last draw list it was given, for tests and
// headless runs that read what a frame would show. Captures read as null, as with no renderer.
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace globe {

class NullRenderer : public Renderer {
public:
    void Render(const DrawList& list) override;
    std::shared_ptr<Texture> CaptureFrame() override { return nullptr; }
    const RenderStats& Stats() const override { return stats; }

    // The last frame's list; its pointers and views are valid until the scene next changes.
    const DrawList& Last() const { return last; }
    int Frames() const { return frames; }

private:
    DrawList last;
    RenderStats stats;
    int frames = 0;
};

}  // namespace globe
