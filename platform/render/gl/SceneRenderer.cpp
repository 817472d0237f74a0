#include "platform/render/gl/SceneRenderer.h"

#include "platform/render/PrimitiveMesh.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace Engine {

namespace {
// The shader bodies are plain GLSL ES 3.00 / GLSL 3.30 alike; only the header differs.
const char* const kVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform vec4 u_tint;
out vec3 v_world;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_color = a_color * u_tint;
    gl_Position = u_viewProjection * world;
}
)";

const char* const kFragmentBody = R"(
in vec3 v_world;
in vec4 v_color;
uniform float u_lit;
uniform vec3 u_toLight;
uniform float u_ambient;
uniform vec3 u_camera;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
out vec4 o_color;
void main() {
    // The face's normal from how its world position changes across the screen: flat shading
    // without normals. Turned toward the viewer, so the winding never darkens a face.
    vec3 across = cross(dFdx(v_world), dFdy(v_world));
    float size = length(across);
    vec3 normal = size > 1e-12 ? across / size : vec3(0.0, 1.0, 0.0);
    vec3 toCamera = u_camera - v_world;
    if (dot(normal, toCamera) < 0.0) normal = -normal;
    float diffuse = max(dot(normal, u_toLight), 0.0);
    float shade = mix(1.0, u_ambient + (1.0 - u_ambient) * diffuse, u_lit);
    vec3 color = v_color.rgb * shade;
    if (u_fog.y > u_fog.x) {
        float fog = clamp((length(toCamera) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
        color = mix(color, u_fogColor, fog);
    }
    o_color = vec4(color, v_color.a);
}
)";

const char* Header() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\nprecision highp float;\n";
#else
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
#endif
}

unsigned Compile(GLenum stage, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* sources[2] = {Header(), body};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
}
} // namespace

SceneRenderer::~SceneRenderer() {
    Release();
}

void SceneRenderer::Release() {
    if (_program) glDeleteProgram(_program);
    if (_meshVbo) glDeleteBuffers(1, &_meshVbo);
    if (_dynamicVbo) glDeleteBuffers(1, &_dynamicVbo);
    if (_meshVao) glDeleteVertexArrays(1, &_meshVao);
    if (_dynamicVao) glDeleteVertexArrays(1, &_dynamicVao);
    _program = _meshVbo = _dynamicVbo = _meshVao = _dynamicVao = 0;
    _dynamicCapacity = 0;
}

bool SceneRenderer::Init(std::string& error) {
    Release();
    const unsigned vertex = Compile(GL_VERTEX_SHADER, kVertexBody, error);
    if (!vertex) return false;
    const unsigned fragment = Compile(GL_FRAGMENT_SHADER, kFragmentBody, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        Release();
        return false;
    }
    _uViewProjection = glGetUniformLocation(_program, "u_viewProjection");
    _uModel = glGetUniformLocation(_program, "u_model");
    _uTint = glGetUniformLocation(_program, "u_tint");
    _uLit = glGetUniformLocation(_program, "u_lit");
    _uToLight = glGetUniformLocation(_program, "u_toLight");
    _uAmbient = glGetUniformLocation(_program, "u_ambient");
    _uCamera = glGetUniformLocation(_program, "u_camera");
    _uFogColor = glGetUniformLocation(_program, "u_fogColor");
    _uFog = glGetUniformLocation(_program, "u_fog");

    // Every unit mesh in one buffer, each a range of it.
    std::vector<glm::vec3> all;
    for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Plane}) {
        const std::span<const glm::vec3> triangles = PrimitiveMesh::Triangles(kind);
        _ranges[static_cast<std::size_t>(kind)] = {static_cast<int>(all.size()),
                                                   static_cast<int>(triangles.size())};
        all.insert(all.end(), triangles.begin(), triangles.end());
    }
    // The draw list breaks capsules into parts; one reaching here draws as its cylinder.
    _ranges[static_cast<std::size_t>(MeshKind::Capsule)] =
        _ranges[static_cast<std::size_t>(MeshKind::Cylinder)];

    glGenVertexArrays(1, &_meshVao);
    glBindVertexArray(_meshVao);
    glGenBuffers(1, &_meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(glm::vec3)), all.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glDisableVertexAttribArray(1); // colour comes from the constant attribute value and the tint

    glGenVertexArrays(1, &_dynamicVao);
    glBindVertexArray(_dynamicVao);
    glGenBuffers(1, &_dynamicVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void SceneRenderer::Clear(const glm::vec4& color, int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::DrawMeshes(std::span<const MeshDraw> draws) {
    if (draws.empty()) return;
    glBindVertexArray(_meshVao);
    glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(_uLit, 1.0f);
    for (const MeshDraw& draw : draws) {
        const MeshRange range = _ranges[static_cast<std::size_t>(draw.kind)];
        glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(draw.model));
        glUniform4fv(_uTint, 1, glm::value_ptr(draw.color));
        glDrawArrays(GL_TRIANGLES, range.first, range.count);
    }
}

void SceneRenderer::DrawVertices(std::span<const ColorVertex> vertices, bool lit) {
    if (vertices.empty()) return;
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    const std::size_t bytes = vertices.size_bytes();
    if (bytes > _dynamicCapacity) {
        // Grows by doubling and never shrinks: a steady scene settles on one size.
        std::size_t capacity = _dynamicCapacity ? _dynamicCapacity : 64 * 1024;
        while (capacity < bytes)
            capacity *= 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        _dynamicCapacity = capacity;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4f(_uTint, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(_uLit, lit ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void SceneRenderer::Draw(const SceneDrawList& list, int width, int height) {
    const SceneDrawList::Style& style = list.GetStyle();
    Clear(style.clearColor, width, height);
    if (!_program) return;

    const ScreenCamera& view = list.View();
    glUseProgram(_program);
    const glm::mat4 viewProjection = view.ViewProjectionMatrix();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 toLight = glm::length(_lighting.towardLight) > 0.0f
                                  ? glm::normalize(_lighting.towardLight)
                                  : glm::vec3(0.0f, 1.0f, 0.0f);
    glUniform3fv(_uToLight, 1, glm::value_ptr(toLight));
    glUniform1f(_uAmbient, _lighting.ambient);
    glUniform3fv(_uCamera, 1, glm::value_ptr(view.Position()));
    glUniform3f(_uFogColor, style.clearColor.r, style.clearColor.g, style.clearColor.b);
    glUniform2f(_uFog, _lighting.fogStart, _lighting.fogEnd);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // left-handed world: outward faces show clockwise
    DrawMeshes(list.Opaque());

    glDisable(GL_CULL_FACE); // the strip is seen from both sides
    DrawVertices(list.PathStrip(), true);

    // Translucent things last, blended over what is there, without hiding each other.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    DrawMeshes(list.Translucent());
    glDisable(GL_CULL_FACE);
    DrawVertices(list.Particles(), false);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

} // namespace Engine
