#pragma once
// OpenGL ES 3.0, the one GL the renderer speaks (the same shaders serve a phone later).
#include <GLES3/gl3.h>

#include <string_view>

namespace globe::gl {

// Compiles and links a program from GLSL ES 3.00 sources; 0 with the compiler's log on failure.
GLuint BuildProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string_view name);

}  // namespace globe::gl
