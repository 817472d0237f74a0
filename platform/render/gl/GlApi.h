#pragma once
// The OpenGL functions the window draws with: through epoxy on the desktop (a GL 3.3 core or
// GLES 3 context), from the GLES 3 headers in the browser, where the context is WebGL2.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// The extension constants (anisotropic filtering) come after the core types.
#include <GLES2/gl2ext.h>
#include <cstring>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Gl {

// Desktop OpenGL (GLSL 3.30) rather than OpenGL ES (GLSL ES 3.00).
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// Whether the context offers the named extension ("GL_EXT_texture_filter_anisotropic").
inline bool HasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

} // namespace Engine::Gl
