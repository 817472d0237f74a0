/*
 * Draws a SceneDrawList through OpenGL with two shader programs, one for the sky and one for
 * everything else. Init builds the programs and buffers and must succeed first; without it Draw
 * only clears the screen and DrawModel does nothing. Draw goes from the sky through opaque meshes,
 * path strip and shadows to translucent meshes and particles, and each step relies on the depth,
 * blend and culling state set just before it. DrawMeshes and DrawVertices share one program, so a
 * uniform set by one stays set for the other. DrawModel renders a list's opaque meshes into a
 * rectangle of the window.
 */
#include "platform/render/gl/SceneRenderer.h"

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <vector>

namespace Engine {

namespace {
// The shader bodies are plain GLSL ES 3.00 / GLSL 3.30 alike; only the header differs.
const char* const kSceneVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec3 a_normal; // zero where a vertex has none: the face's own is used
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform vec4 u_tint;
out vec3 v_world;
out vec4 v_color;
out vec3 v_normal;
out vec2 v_corner;
// Where each vertex of a particle's quad lies on it, in the draw list's order of the six
// vertices (two triangles a b c, a c d), from -1 to 1 across.
const vec2 kCorners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0),
                                 vec2(1.0, 1.0), vec2(-1.0, 1.0));
void main() {
    v_corner = kCorners[gl_VertexID % 6];
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_color = a_color * u_tint;
    v_normal = u_normalMatrix * a_normal;
    gl_Position = u_viewProjection * world;
}
)";

// With u_lit at 0 the base colour passes through unchanged: rim, highlight, sparkle and caustics
// are all skipped, while fog and the round dot still apply. Fog runs only when its end lies beyond
// its start, so sending 0, 0 switches it off. A start of 50 and an end of 150 leave a point 100
// units away half fogged. Alpha is the vertex colour's times the tint's times the texture's, and
// fog does not change it.
const char* const kSceneFragmentBody = R"(
in vec3 v_world;
in vec4 v_color;
in vec3 v_normal;
in vec2 v_corner;
uniform float u_round; // particles: a soft round dot instead of a square
uniform float u_lit;
uniform vec3 u_toLight;
uniform vec3 u_ambientTop;
uniform vec3 u_ambientBottom;
uniform float u_direct;
uniform vec3 u_camera;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
uniform sampler2D u_baseMap;
uniform float u_textured;
uniform float u_textureScale;
uniform float u_caustics;
uniform vec3 u_causticLight;
uniform vec4 u_causticShape; // 1 / cell size, time, surface height, fade height
uniform vec4 u_rim;            // colour times strength; w: how tight the rim hugs the outline
uniform vec2 u_gloss;          // the highlight every face has, and the draw's own shine
uniform float u_time;          // seconds, for the glint's slow twinkle
out vec4 o_color;

vec2 CausticHash(vec2 cell) {
    return fract(sin(vec2(dot(cell, vec2(127.1, 311.7)), dot(cell, vec2(269.5, 183.3)))) * 43758.5453);
}

// How near p lies to a border between the cells of a moving cellular net: 1 on a border, falling
// to 0 inside a cell. Each cell's point circles about its middle at a phase of its own, so the net
// ripples; every wave repeats after 2 pi of t.
float CausticNet(vec2 p, float t) {
    vec2 cell = floor(p);
    vec2 inside = p - cell;
    float nearest = 8.0;
    float second = 8.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 offset = vec2(float(x), float(y));
            vec2 phase = 6.2831853 * CausticHash(cell + offset);
            vec2 point = offset + 0.5 + 0.38 * vec2(sin(t + phase.x), cos(t + phase.y)) - inside;
            float d = dot(point, point);
            if (d < nearest) {
                second = nearest;
                nearest = d;
            } else if (d < second) {
                second = d;
            }
        }
    }
    return 1.0 - smoothstep(0.0, 0.2, sqrt(second) - sqrt(nearest));
}

void main() {
    // The face's normal from how its world position changes across the screen: flat shading
    // without normals. Turned toward the viewer, so the winding never darkens a face.
    vec3 dx = dFdx(v_world);
    vec3 dy = dFdy(v_world);
    vec3 across = cross(dx, dy);
    float size = length(across);
    vec3 normal = size > 1e-12 ? across / size : vec3(0.0, 1.0, 0.0);
    vec3 toCamera = u_camera - v_world;
    if (dot(normal, toCamera) < 0.0) normal = -normal;
    vec3 faceNormal = normal;
    // A round solid's own normal, where the mesh gives one, shades it smooth instead of faceted.
    if (dot(v_normal, v_normal) > 0.25) {
        normal = normalize(v_normal);
        if (dot(normal, faceNormal) < 0.0) normal = -normal;
    }

    vec4 base = v_color;
    if (u_textured > 0.5) {
        // Planar mapping in world space on the plane the face is closest to, so a texture tiles
        // at the same scale over a ground of any size. The slopes are taken from the world
        // position, which stays smooth where neighbouring faces pick different planes.
        vec3 axis = abs(faceNormal);
        vec2 uv;
        vec2 gx;
        vec2 gy;
        if (axis.y >= axis.x && axis.y >= axis.z) {
            uv = v_world.xz; gx = dx.xz; gy = dy.xz;
        } else if (axis.x >= axis.z) {
            uv = v_world.zy; gx = dx.zy; gy = dy.zy;
        } else {
            uv = v_world.xy; gx = dx.xy; gy = dy.xy;
        }
        base *= textureGrad(u_baseMap, uv * u_textureScale, gx * u_textureScale, gy * u_textureScale);
    }

    // Light from the sky above and, dimmer, bounced from the ground below, plus the sun.
    vec3 ambient = mix(u_ambientBottom, u_ambientTop, normal.y * 0.5 + 0.5);
    vec3 light = ambient + u_direct * max(dot(normal, u_toLight), 0.0);
    vec3 color = base.rgb * mix(vec3(1.0), light, u_lit);
    if (u_lit > 0.5) {
        vec3 toEye = normalize(toCamera);
        float facing = max(dot(normal, toEye), 0.0);
        // A bright rim where a character's surface turns away from the viewer keeps it apart from
        // the ground behind it; faces looking up (the ground, the road, tops) get none.
        float rim = pow(1.0 - facing, u_rim.w) * (1.0 - smoothstep(0.55, 0.9, normal.y));
        color += u_rim.rgb * rim;
        // The sun's highlight: broad and faint on everything, tight and bright on a glossy
        // draw, whose glint also swells and fades slowly, at its own phase on each face.
        float shine = u_gloss.y;
        vec3 halfway = normalize(u_toLight + toEye);
        float highlight = pow(max(dot(normal, halfway), 0.0), mix(18.0, 70.0, shine));
        float phase = dot(v_world, vec3(1.9, 2.7, 1.3));
        float twinkle = 0.7 + 0.5 * sin(u_time * 2.6 + phase);
        color += vec3(highlight * (u_gloss.x + shine * 1.4 * mix(1.0, twinkle, shine)));
        // Now and then a glossy face flashes whatever way it looks: a gem's sparkle.
        float sparkle = pow(max(sin(u_time * 1.7 + phase * 3.1), 0.0), 24.0);
        color += vec3(0.7 * shine * shine * sparkle);
    }
    if (u_caustics > 0.5 && u_lit > 0.5) {
        // Water light falls on what faces up and lies low: the ground, the road, the reef.
        float facingUp = smoothstep(0.35, 0.85, normal.y);
        float low = 1.0 - smoothstep(0.0, u_causticShape.w, v_world.y - u_causticShape.z);
        if (facingUp * low > 0.0) {
            vec2 p = v_world.xz * u_causticShape.x;
            float t = u_causticShape.y;
            float net = CausticNet(p, t);
            // A second, larger net drifting the other way makes the lines swell and fade.
            net = net * net * (0.45 + 0.55 * CausticNet(p * 0.61 + vec2(3.7, 1.3), -t));
            color += u_causticLight * net * facingUp * low;
        }
    }
    if (u_fog.y > u_fog.x) {
        float fog = clamp((length(toCamera) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
        color = mix(color, u_fogColor, fog);
    }
    float alpha = base.a;
    if (u_round > 0.5) {
        // A dot, brightest in its middle and soft at its rim.
        float r = length(v_corner);
        alpha *= 1.0 - smoothstep(0.5, 1.0, r);
        color = mix(color, vec3(1.0), 0.45 * (1.0 - smoothstep(0.0, 0.45, r)));
    }
    o_color = vec4(color, alpha);
}
)";

// One triangle covering the screen, its corners from the vertex number alone (no buffer): the
// view direction at each corner, interpolated, is exact across the screen because it is linear in
// the screen position.
const char* const kSkyVertexBody = R"(
uniform mat3 u_skyBasis;
out vec3 v_direction;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_direction = u_skyBasis * vec3(corner, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragmentBody = R"(
in vec3 v_direction;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
out vec4 o_color;
void main() {
    // Height above the horizon; below it the horizon colour stays, where the ground would be.
    float rise = max(normalize(v_direction).y, 0.0);
    o_color = vec4(mix(u_skyHorizon, u_skyTop, pow(rise, 0.45)), 1.0);
}
)";

// The header is kept apart from the bodies because #version has to come before any other code. The
// ES variant also sets a float precision, as GLSL ES gives fragment shaders no default one.
const char* ShaderHeader() {
    return Gl::IsDesktop() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

// Compiles the header and the body as one source and returns the shader's name, which the caller
// must delete. On failure it returns 0 with the stage and the driver's log in `error`, and nothing
// is left allocated.
unsigned CompileStage(GLenum stage, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* sources[2] = {ShaderHeader(), body};
    // The null length array tells GL that both strings end at their terminator.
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

// A linked program from two shader bodies; 0 with the log in `error`.
unsigned LinkProgram(const char* vertexBody, const char* fragmentBody, std::string& error) {
    const unsigned vertex = CompileStage(GL_VERTEX_SHADER, vertexBody, error);
    if (!vertex) return 0;
    const unsigned fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fragment) {
        // The vertex stage has already compiled by now, so it has to be freed here or its name
        // would be lost.
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program. Doing it
    // before the link status is read covers the failing path as well, where deleting the program
    // takes both stages with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(program);
    return 0;
}

// The hue of a colour at full brightness (white for black), for tinting light by it.
glm::vec3 HueOf(const glm::vec4& color) {
    // Dividing by the largest channel keeps the ratios: (0.2, 0.4, 0.8) becomes (0.25, 0.5, 1).
    // Below the threshold the ratios would be mostly noise, or a division by zero, so white stands
    // in and tints nothing.
    const float brightest = std::max({color.r, color.g, color.b});
    return brightest > 1e-3f ? glm::vec3(color) / brightest : glm::vec3(1.0f);
}
} // namespace

// Release makes GL calls for whatever still exists, so the context the objects were made in must
// be current when the renderer is destroyed.
SceneRenderer::~SceneRenderer() {
    Release();
}

// Deletes only the names that are set and then zeroes them, so it can run repeatedly, on a
// renderer that was never set up or on one that Init left half built.
void SceneRenderer::Release() {
    if (_program) glDeleteProgram(_program);
    if (_skyProgram) glDeleteProgram(_skyProgram);
    if (_meshVbo) glDeleteBuffers(1, &_meshVbo);
    if (_dynamicVbo) glDeleteBuffers(1, &_dynamicVbo);
    if (_meshVao) glDeleteVertexArrays(1, &_meshVao);
    if (_dynamicVao) glDeleteVertexArrays(1, &_dynamicVao);
    if (_skyVao) glDeleteVertexArrays(1, &_skyVao);
    _textures.Clear([](unsigned name) { glDeleteTextures(1, &name); });
    _program = _skyProgram = _meshVbo = _dynamicVbo = _meshVao = _dynamicVao = _skyVao = 0;
    // A new dynamic buffer starts without storage, and a capacity of 0 makes DrawVertices allocate
    // it on the next call. The bound serial is forgotten too, or BindTexture could take a deleted
    // texture for one still bound.
    _dynamicCapacity = 0;
    _boundSerial = 0;
}

// Needs a current GL context. It may be called again, since it frees the earlier objects first. On
// false, `error` holds the compiler or linker log, no GL objects are kept, and `_program` is 0,
// which is what Draw and DrawModel test.
bool SceneRenderer::Init(std::string& error) {
    Release();
    _program = LinkProgram(kSceneVertexBody, kSceneFragmentBody, error);
    if (!_program) return false;
    _skyProgram = LinkProgram(kSkyVertexBody, kSkyFragmentBody, error);
    if (!_skyProgram) {
        Release();
        return false;
    }
    // A uniform that the driver dropped as unused gets location -1, and GL ignores writes to that
    // location, so a missing one is not treated as an error.
    _uViewProjection = glGetUniformLocation(_program, "u_viewProjection");
    _uModel = glGetUniformLocation(_program, "u_model");
    _uNormalMatrix = glGetUniformLocation(_program, "u_normalMatrix");
    _uRim = glGetUniformLocation(_program, "u_rim");
    _uGloss = glGetUniformLocation(_program, "u_gloss");
    _uTime = glGetUniformLocation(_program, "u_time");
    _uRound = glGetUniformLocation(_program, "u_round");
    _uTint = glGetUniformLocation(_program, "u_tint");
    _uLit = glGetUniformLocation(_program, "u_lit");
    _uToLight = glGetUniformLocation(_program, "u_toLight");
    _uAmbientTop = glGetUniformLocation(_program, "u_ambientTop");
    _uAmbientBottom = glGetUniformLocation(_program, "u_ambientBottom");
    _uDirect = glGetUniformLocation(_program, "u_direct");
    _uCamera = glGetUniformLocation(_program, "u_camera");
    _uFogColor = glGetUniformLocation(_program, "u_fogColor");
    _uFog = glGetUniformLocation(_program, "u_fog");
    _uBaseMap = glGetUniformLocation(_program, "u_baseMap");
    _uTextured = glGetUniformLocation(_program, "u_textured");
    _uTextureScale = glGetUniformLocation(_program, "u_textureScale");
    _uCaustics = glGetUniformLocation(_program, "u_caustics");
    _uCausticLight = glGetUniformLocation(_program, "u_causticLight");
    _uCausticShape = glGetUniformLocation(_program, "u_causticShape");
    _uSkyBasis = glGetUniformLocation(_skyProgram, "u_skyBasis");
    _uSkyTop = glGetUniformLocation(_skyProgram, "u_skyTop");
    _uSkyHorizon = glGetUniformLocation(_skyProgram, "u_skyHorizon");
    // glUniform writes to the program in use, hence the bind around it. The sampler reads texture
    // unit 0, the unit Draw and DrawModel activate; the value stays with the program, so once is
    // enough.
    glUseProgram(_program);
    glUniform1i(_uBaseMap, 0);
    glUseProgram(0);

    // Every unit mesh in one buffer, each a range of it: a position and a normal per vertex.
    std::vector<glm::vec3> all;
    // A kind left out of this list keeps whatever range it had, so a new MeshKind has to be added
    // here to be drawn.
    for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Plane,
                          MeshKind::RoundedBox, MeshKind::Cone}) {
        const std::span<const glm::vec3> triangles = PrimitiveMesh::Triangles(kind);
        const std::span<const glm::vec3> normals = PrimitiveMesh::Normals(kind);
        // Each vertex takes two entries in `all`, a position and a normal, so half its size is the
        // number of vertices so far. If the first mesh has 36 vertices, `all` then holds 72
        // entries and the second mesh starts at vertex 36.
        _ranges[static_cast<std::size_t>(kind)] = {static_cast<int>(all.size() / 2),
                                                   static_cast<int>(triangles.size())};
        // Normals are read by the positions' index, so a mesh must supply at least as many normals
        // as positions.
        for (std::size_t i = 0; i < triangles.size(); ++i)
            all.insert(all.end(), {triangles[i], normals[i]});
    }
    // The draw list breaks capsules into parts; one reaching here draws as its cylinder.
    _ranges[static_cast<std::size_t>(MeshKind::Capsule)] =
        _ranges[static_cast<std::size_t>(MeshKind::Cylinder)];

    glGenVertexArrays(1, &_meshVao);
    glBindVertexArray(_meshVao);
    glGenBuffers(1, &_meshVbo);
    // The vertex array remembers the buffer that is bound when each attribute pointer is set, so
    // this bind has to come before the pointers. A vertex is 24 bytes: the position at byte 0 and
    // the normal at byte 12.
    glBindBuffer(GL_ARRAY_BUFFER, _meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(glm::vec3)), all.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec3), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec3),
                          reinterpret_cast<const void*>(sizeof(glm::vec3)));
    glDisableVertexAttribArray(1); // colour comes from the constant attribute value and the tint

    glGenVertexArrays(1, &_dynamicVao);
    glBindVertexArray(_dynamicVao);
    glGenBuffers(1, &_dynamicVbo);
    // The pointers are set while this buffer still has no storage. That works because the vertex
    // array refers to the buffer by name, and DrawVertices later gives the same name new storage
    // without touching the layout.
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    glDisableVertexAttribArray(2); // no normals: the constant zero picks each face's own

    // The sky reads no attributes, but a core context draws only with a vertex array bound.
    glGenVertexArrays(1, &_skyVao);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Anisotropic filtering keeps a textured ground sharp toward the horizon; it is an extension
    // (core only from GL 4.6), so it is used only where the driver has it.
    _anisotropy = 1.0f;
    if (Gl::HasExtension("GL_EXT_texture_filter_anisotropic") ||
        Gl::HasExtension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat most = 1.0f;
        // The driver reports its own limit, and the clamp caps the cost: a limit of 16 gives 8, a
        // limit of 4 stays 4. At 1 BindTexture leaves the parameter alone, which also covers
        // drivers without the extension.
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        _anisotropy = std::clamp(most, 1.0f, 8.0f);
    }
    return true;
}

// Depth writes must be on before the clear, because glClear obeys the depth mask and would
// otherwise leave the old depth in place. The clear ignores the viewport but not the scissor test.
// The alpha is set to 1 whatever `color` carries.
void SceneRenderer::Clear(const glm::vec4& color, int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Binds a texture to the active unit, uploading it the first time it is seen. The early return
// skips marking it as drawn, which is fine because Draw and DrawModel reset the bound serial at
// their start: a match means it was already marked under the current frame number.
void SceneRenderer::BindTexture(const Texture& texture) {
    const std::uint64_t serial = texture.Serial();
    if (serial == _boundSerial) return;
    _boundSerial = serial;
    if (const unsigned name = _textures.Use(serial, _frame)) {
        glBindTexture(GL_TEXTURE_2D, name);
        return;
    }
    unsigned name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // For a texture nobody has asked for yet, Pixels() makes the image here, so a first draw costs
    // the painting as well as the upload.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The minifying filter set below reads mipmaps; without them the texture would be incomplete
    // and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    // The shader derives its coordinates from world positions, which run far outside 0 to 1, so
    // both directions must repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (_anisotropy > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, _anisotropy);
    _textures.Add(serial, name, _frame);
}

// Draws each mesh as a range of the shared buffer, in the list's order. The caller must have the
// scene program in use and its frame uniforms, `_gloss` and `_highlights` set. Gloss and the
// textured flag are sent only when they change from one draw to the next.
void SceneRenderer::DrawMeshes(std::span<const MeshDraw> draws) {
    if (draws.empty()) return;
    glBindVertexArray(_meshVao);
    // The mesh vertex array has no colour array, so each vertex reads this constant white and the
    // tint alone decides the colour. The value belongs to the context rather than the vertex
    // array, so it is set on each call.
    glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(_uLit, 1.0f);
    bool textured = false;
    glUniform1f(_uTextured, 0.0f);
    // Starts outside the 0 to 1 range that shine is clamped to, so that the first draw sends
    // u_gloss instead of inheriting what DrawVertices left there.
    float shine = -1.0f;
    for (const MeshDraw& draw : draws) {
        if (draw.shine != shine) {
            shine = draw.shine;
            glUniform2f(_uGloss, _gloss, _highlights ? std::clamp(shine, 0.0f, 1.0f) : 0.0f);
        }
        const Texture* texture = draw.texture;
        if (texture && !texture->Pixels().empty()) {
            BindTexture(*texture);
            // Turns world units into repeats: with a world size of 8 the scale is 0.125, so a
            // point at x = 20 samples at 2.5, halfway through the third repeat. The lower bound
            // avoids a division by zero.
            glUniform1f(_uTextureScale, 1.0f / std::max(texture->WorldSize(), 1e-3f));
            if (!textured) glUniform1f(_uTextured, 1.0f);
            textured = true;
        } else if (textured) {
            glUniform1f(_uTextured, 0.0f);
            textured = false;
        }
        const MeshRange range = _ranges[static_cast<std::size_t>(draw.kind)];
        glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(draw.model));
        // Normals need the inverse transpose to stay perpendicular when a model is scaled
        // unevenly. Stretching by 2 along x turns a normal of (1, 1, 0) into (0.5, 1, 0), where
        // the model matrix itself would tilt it the wrong way.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.model));
        glUniformMatrix3fv(_uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(_uTint, 1, glm::value_ptr(draw.color));
        glDrawArrays(GL_TRIANGLES, range.first, range.count);
    }
    // DrawVertices never sets this flag, so leaving it on would map the last texture over the
    // strip, the shadows or the particles.
    glUniform1f(_uTextured, 0.0f);
}

// Uploads triangles whose positions are already in world space and draws them in one call, with
// the scene program in use. Each call overwrites the same buffer from its start, which is allowed
// because GL carries out commands in order: earlier draws still see their own data.
void SceneRenderer::DrawVertices(std::span<const ColorVertex> vertices, bool lit) {
    if (vertices.empty()) return;
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    const std::size_t bytes = vertices.size_bytes();
    if (bytes > _dynamicCapacity) {
        // Grows by doubling and never shrinks: a steady scene settles on one size.
        std::size_t capacity = _dynamicCapacity ? _dynamicCapacity : 64 * 1024;
        // For 100,000 bytes on a fresh buffer the capacity starts at 65,536 and doubles once to
        // 131,072. The null pointer below only reserves storage; the data follows separately.
        while (capacity < bytes)
            capacity *= 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        _dynamicCapacity = capacity;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    // A zero normal stays zero through whatever normal matrix the last mesh left, so the shader's
    // length test fails and it shades with the face's own normal.
    glVertexAttrib3f(2, 0.0f, 0.0f, 0.0f);
    glUniform2f(_uGloss, _gloss, 0.0f);
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4f(_uTint, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(_uLit, lit ? 1.0f : 0.0f);
    // Numbering starts at 0, and the shader picks a particle's corner from the vertex number
    // modulo 6, so each particle quad must fill exactly six vertices from a multiple of six.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void SceneRenderer::DrawSky(const SceneDrawList& list) {
    const ScreenCamera& view = list.View();
    const SkyDraw& sky = list.Sky();
    // Screen corner (x, y) in [-1, 1] looks along rotation * (x tan(fov x / 2), y tan(fov y / 2), 1).
    const float tanY = std::tan(glm::radians(view.FieldOfView()) * 0.5f);
    // With a 60 degree field of view and an aspect of 16:9, tanY is about 0.577 and tanX about
    // 1.026, so the middle of the right edge looks about 46 degrees to the side. Scaling the
    // rotation's first two columns by these puts the whole mapping into one matrix.
    const float tanX = tanY * view.Aspect();
    const glm::mat3 rotation = glm::mat3_cast(view.Rotation());
    const glm::mat3 basis(rotation[0] * tanX, rotation[1] * tanY, rotation[2]);
    glUseProgram(_skyProgram);
    glUniformMatrix3fv(_uSkyBasis, 1, GL_FALSE, glm::value_ptr(basis));
    glUniform3f(_uSkyTop, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(_uSkyHorizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    // The sky only paints colour: without depth test and depth writes it covers the screen yet
    // hides nothing drawn later.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The sky triangle runs counter-clockwise on screen, which counts as a back face under the
    // clockwise rule the meshes use, so culling would remove it.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_skyVao);
    // Vertices 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), a triangle that
    // contains the whole screen square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Renders a whole frame over the full window. `shadows` are world-space triangles blended onto the
// opaque scene, and may be empty. Afterwards depth test, blending and culling are off, depth
// writes are on, and no program, buffer or texture is left bound for whatever draws next.
void SceneRenderer::Draw(const SceneDrawList& list, int width, int height,
                         std::span<const ColorVertex> shadows) {
    const SkyDraw& sky = list.Sky();
    Clear(sky.horizon, width, height);
    if (!_program) return;
    ++_frame;
    _boundSerial = 0; // other drawing (the interface) may have bound its own texture since
    glActiveTexture(GL_TEXTURE0);
    DrawSky(list);

    const ScreenCamera& view = list.View();
    glUseProgram(_program);
    const glm::mat4 viewProjection = view.ViewProjectionMatrix();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Normalizing a zero vector would give NaN and spoil the lighting of each lit face, so a
    // missing direction counts as light from straight above.
    const glm::vec3 toLight = glm::length(_lighting.towardLight) > 0.0f
                                  ? glm::normalize(_lighting.towardLight)
                                  : glm::vec3(0.0f, 1.0f, 0.0f);
    glUniform3fv(_uToLight, 1, glm::value_ptr(toLight));
    // Ambient and direct light share a total of 1, so brightness stays level as the balance moves:
    // at 0.4 ambient the sun adds up to 0.6, and an upward face under an overhead sun and an
    // untinted sky gets 1.0.
    const float ambient = std::clamp(_lighting.ambient, 0.0f, 1.0f);
    const glm::vec3 fromAbove =
        ambient * glm::mix(glm::vec3(1.0f), HueOf(sky.top), std::clamp(_lighting.skyTint, 0.0f, 1.0f));
    const glm::vec3 fromBelow = glm::vec3(ambient * std::clamp(_lighting.ambientBelow, 0.0f, 1.0f));
    glUniform3fv(_uAmbientTop, 1, glm::value_ptr(fromAbove));
    glUniform3fv(_uAmbientBottom, 1, glm::value_ptr(fromBelow));
    glUniform1f(_uDirect, 1.0f - ambient);
    glUniform3fv(_uCamera, 1, glm::value_ptr(view.Position()));
    glUniform1f(_uRound, 0.0f);
    const glm::vec3 rim =
        glm::mix(glm::vec3(1.0f), HueOf(sky.horizon), 0.35f) * std::max(_lighting.rim, 0.0f);
    // The exponent is kept at 1 or more because the shader raises a value that can be 0 to it, and
    // GLSL leaves that undefined for exponents of 0 or less.
    glUniform4f(_uRim, rim.r, rim.g, rim.b, std::max(_lighting.rimTightness, 1.0f));
    // These two are members because DrawMeshes and DrawVertices send them along with each draw.
    // DrawModel changes them, so they have to be set again on each frame.
    _gloss = std::max(_lighting.gloss, 0.0f);
    _highlights = true;
    // Real time, wrapped so that it keeps its precision in a long session.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The period is about 402 seconds. The remainder is taken on the double, before the cast to
    // float could round away fractions of a second.
    glUniform1f(_uTime, static_cast<float>(std::fmod(seconds, 2.0 * 3.14159265358979 * 64.0)));
    glUniform3f(_uFogColor, sky.fogColor.r, sky.fogColor.g, sky.fogColor.b);
    glUniform2f(_uFog, sky.fogStart, sky.fogEnd);
    const CausticsDraw& caustics = list.Caustics();
    glUniform1f(_uCaustics, caustics.on ? 1.0f : 0.0f);
    glUniform3fv(_uCausticLight, 1, glm::value_ptr(caustics.light));
    // A cell size of 2 sends 0.5, half a cell per world unit. The lower bounds prevent a division
    // by zero and a smoothstep whose two edges meet, which GLSL leaves undefined.
    glUniform4f(_uCausticShape, 1.0f / std::max(caustics.cellSize, 0.05f), caustics.time, caustics.surface,
                std::max(caustics.fadeHeight, 0.01f));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // left-handed world: outward faces show clockwise
    DrawMeshes(list.Opaque());

    glDisable(GL_CULL_FACE); // the strip is seen from both sides
    DrawVertices(list.PathStrip(), true);

    if (!shadows.empty()) {
        // Blended over the ground and the road, pulled toward the camera a little so that they
        // never flicker with the faces they lie on, and writing no depth.
        glEnable(GL_BLEND);
        // The alpha factors zero and one keep the framebuffer's alpha as it was, so shadows change
        // only the colour. They are drawn unlit, though the fog still reaches them.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
        DrawVertices(shadows, false);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Translucent things last, blended over what is there, without hiding each other.
    glEnable(GL_BLEND);
    // Here alpha accumulates, so an opaque background stays opaque: 0.3 over 1 gives 0.3 + 0.7 =
    // 1. The depth test remains on, so opaque things in front still hide what is drawn here.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Culling returns for the translucent meshes so that a closed shape blends only its near side,
    // not its far side as well. Particles are flat quads and are drawn without it.
    glEnable(GL_CULL_FACE);
    DrawMeshes(list.Translucent());
    glDisable(GL_CULL_FACE);
    // Turns on the dot shape for the particles alone; left on, it would cut round holes into
    // whatever the scene program drew next.
    glUniform1f(_uRound, 1.0f);
    DrawVertices(list.Particles(), false);
    glUniform1f(_uRound, 0.0f);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Comes after all drawing, so textures used in this frame carry the current number and are
    // kept.
    _textures.Expire(_frame, [](unsigned name) { glDeleteTextures(1, &name); });
}

// Draws the list's opaque meshes into the rectangle at x, y, measured from the window's lower left
// corner, over the colour already there. `width` and `height` are the full window, needed only to
// restore the viewport. With `silhouette` set, the meshes appear as a flat shape in that one
// colour.
void SceneRenderer::DrawModel(const SceneDrawList& list, int x, int y, int w, int h, int width, int height,
                              const glm::vec4* silhouette) {
    if (!_program || w <= 0 || h <= 0 || list.Opaque().empty()) return;
    // The texture cache's age is counted in calls of Draw and DrawModel together, so drawing
    // several portraits between two scenes ages unused textures faster.
    ++_frame;
    _boundSerial = 0;
    glActiveTexture(GL_TEXTURE0);
    glViewport(x, y, w, h);
    // The scissor confines the depth clear to the rectangle; the viewport alone would not.
    // Clearing depth keeps the scene behind from hiding the model, and relies on depth writes
    // being on, as Draw leaves them.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(_program);
    // The portrait uses the list's own model projection instead of the scene camera's view.
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(list.ModelViewProjection()));
    const glm::vec3 toLight = glm::length(_lighting.towardLight) > 0.0f
                                  ? glm::normalize(_lighting.towardLight)
                                  : glm::vec3(0.0f, 1.0f, 0.0f);
    glUniform3fv(_uToLight, 1, glm::value_ptr(toLight));
    const float ambient = std::clamp(_lighting.ambient, 0.0f, 1.0f);
    glUniform3fv(_uAmbientTop, 1, glm::value_ptr(glm::vec3(ambient)));
    glUniform3fv(_uAmbientBottom, 1,
                 glm::value_ptr(glm::vec3(ambient * std::clamp(_lighting.ambientBelow, 0.0f, 1.0f))));
    glUniform1f(_uDirect, 1.0f - ambient);
    glUniform3f(_uCamera, 0.0f, 0.0f, 0.0f);
    glUniform2f(_uFog, 0.0f, 0.0f); // no fog on a portrait
    glUniform1f(_uRound, 0.0f);
    // Lit from the front alone: the portrait's camera is not where the shader's rim and highlight
    // would look from.
    glUniform4f(_uRim, 0.0f, 0.0f, 0.0f, 1.0f);
    _gloss = 0.0f;
    _highlights = false;
    glUniform2f(_uGloss, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Blending is on even for these opaque meshes, so a tint or silhouette with an alpha below 1
    // lets the picture behind show through.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (silhouette) {
        glBindVertexArray(_meshVao);
        glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
        // Unlit and untextured, the shader outputs the tint as it is, so shading, textures and the
        // meshes' own colours do not show. The tint is set once, before the loop, for all parts.
        glUniform1f(_uLit, 0.0f);
        glUniform1f(_uTextured, 0.0f);
        glUniform4fv(_uTint, 1, glm::value_ptr(*silhouette));
        for (const MeshDraw& draw : list.Opaque()) {
            const MeshRange range = _ranges[static_cast<std::size_t>(draw.kind)];
            glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(draw.model));
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.model));
            glUniformMatrix3fv(_uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glDrawArrays(GL_TRIANGLES, range.first, range.count);
        }
    } else {
        DrawMeshes(list.Opaque());
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // A scissor left on would limit the next frame's clear to this rectangle.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glViewport(0, 0, width, height);
}

} // namespace Engine
