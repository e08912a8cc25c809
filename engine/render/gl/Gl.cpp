/*
 * Builds a GL program from two GLSL sources. BuildProgram has Compile make each shader, links them
 * and gives back the program's name, or 0 with the driver's log written as an error. A failure at
 * either stage deletes what was made before it, so nothing is left for the caller to free.
 */
#include "engine/render/gl/Gl.h"

#include "engine/core/Log.h"

#include <string>

namespace globe::gl {
namespace {

GLuint Compile(GLenum type, std::string_view source, std::string_view name) {
    GLuint s = glCreateShader(type);
    const char* text = source.data();
    auto length = static_cast<GLint>(source.size());
    // A string_view need not end in a zero byte, so the length is passed along.
    glShaderSource(s, 1, &text, &length);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("the {} shader of {} does not compile: {}",
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string_view name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader marked for deletion lives on while it is attached, so the program alone now owns
    // both.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("the shader program {} does not link: {}", name, log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace globe::gl
