#pragma once
// The OpenGL ES 3 renderer: every camera's meshes, camera pictures and 3-D texts, then the UI of every
// canvas, into one frame buffer of the screen's size that the backend shows (or keeps, offscreen) and
// that screen captures read. UI is batched: one draw call per run of up to eight textures, the glyph
// atlas included, with masks and rounded corners done in the shader so that they never split a batch.
//
// Needs a current GL ES 3 context from Start to Stop. Installs itself as Renderer::Current and its
// fonts as the TextMeasurer while started.
#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>

namespace globe::gl {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Compiles the shaders and loads the fonts (resources/Fonts of the pack first). False, with a log
    // line, when the GL context cannot serve (the caller then runs without drawing).
    bool Start(const std::filesystem::path& packFontsDir);
    void Stop();
    // The size of the frame in pixels; the next Render draws at this size.
    void SetFrameSize(int width, int height);

    void Render(const DrawList& list) override;
    std::shared_ptr<Texture> CaptureFrame() override;
    const RenderStats& Stats() const override;
    // Copies the finished frame to the bound default frame buffer (a window), scaled to `w` × `h`.
    void BlitToDefault(int w, int h);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace globe::gl
