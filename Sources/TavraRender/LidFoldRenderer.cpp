/*
 * Draws a picture as if on a folding lid: one triangle covers the target, and the fragment shader
 * warps, blurs and darkens the picture by the lid's angle. The constructor compiles the program
 * and creates the GL objects once, held together in `Pipeline`. `encode` makes the context
 * current, gets a picture with mipmaps from `withMipmaps`, uploads the uniforms and draws. The
 * mipmapped copy is cached between calls, and the last picture drawn is kept until it is released
 * or taken. Failures are thrown as exceptions.
 */
#include "TavraRender/LidFoldRenderer.hpp"

#include "Platform/Gpu/GpuDevice.hpp"

#include <GLES3/gl3.h>

#include <array>

namespace tavras {

using platform::GpuDevice;
using platform::GpuError;
using platform::GpuTexture;

namespace {

// Both stages in one text. Row 0 of every texture and target is the top of
// the picture, so the vertex stage turns clip space upside down for GL's
// bottom-up framebuffer rows.
constexpr char const* shaderSource = R"(
precision highp float;

#ifdef VERTEX_STAGE

out vec2 uv;

void foldVertex()
{
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    uv = vec2((corner.x + 1.0) / 2.0, (1.0 - corner.y) / 2.0);
    gl_Position = vec4(corner.x, -corner.y, 0.0, 1.0);
}

#else

layout(std140) uniform FoldUniforms {
    float angle;
    float workingAngle;
    float perspective;
    float frost;
    float shade;
    float fadeAngle;
    float aspect;
    float padding;
};

uniform sampler2D picture;

in vec2 uv;
out vec4 fragmentColour;

const vec2 taps[12] = vec2[12](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

float hash(vec2 p)
{
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void foldFragment()
{
    float working = workingAngle;
    float lid = clamp(angle, 0.0, working);
    float progress = clamp((working - lid) / (working - fadeAngle), 0.0, 1.0);

    // Where the sight line through the panel point meets the panel as it
    // stood at the working angle.
    float a = radians(lid);
    float w = radians(working);
    vec3 eye = vec3(0.0, 2.3, 2.6);
    float t = 1.0 - uv.y;
    vec3 point = vec3((uv.x - 0.5) * aspect, t * sin(a), t * cos(a));
    vec3 normal = vec3(0.0, cos(w), -sin(w));
    float den = dot(normal, point - eye);
    float ray = abs(den) <= 0.00001 ? -1.0 : -dot(normal, eye) / den;
    vec3 meet = eye + ray * (point - eye);
    vec2 projected = vec2(meet.x / aspect + 0.5, 1.0 - (meet.y * sin(w) + meet.z * cos(w)));
    vec2 source = mix(uv, projected, perspective * smoothstep(0.0, 7.0, working - lid));

    float outside = max(max(-source.x, source.x - 1.0), max(-source.y, source.y - 1.0));
    if (ray <= 0.0)
        outside = max(outside, 1.0);

    float soft = smoothstep(0.0, 0.5, progress);
    float radius = frost * soft * (0.016 + 0.05 * (1.0 - uv.y));
    float height = float(textureSize(picture, 0).y);
    float lod = clamp(log2(max(radius * height, 1.0)) - 0.35, 0.0, 5.5);
    float turn = 6.28318530718 * hash(gl_FragCoord.xy);
    mat2 rotation = mat2(cos(turn), sin(turn), -sin(turn), cos(turn));
    vec2 spread = vec2(radius / aspect, radius);
    vec3 colour = vec3(0.0);
    for (int i = 0; i < 12; i++)
        colour += textureLod(picture, source + (rotation * taps[i]) * spread, lod).rgb;
    colour /= 12.0;

    // Bright content glows through the glass.
    vec3 haze = textureLod(picture, source, 6.0).rgb;
    colour += haze * haze * 0.6 * frost * soft;
    colour = mix(colour, vec3(0.64, 0.76, 0.94), frost * progress * 0.06);
    colour *= 1.0 - shade * progress * (0.25 + 0.60 * (1.0 - uv.y) * (1.0 - uv.y));
    // Past the picture's edge the panel shows dark glass, not a stretched edge row.
    vec3 glass = vec3(0.075, 0.085, 0.11) * (1.0 - 0.55 * progress);
    colour = mix(colour, glass, smoothstep(0.0, 0.06 + 0.08 * progress, outside));
    fragmentColour = vec4(colour * smoothstep(fadeAngle, fadeAngle + 12.0, lid), 1.0);
}

#endif
)";

// The struct is copied byte for byte into the std140 block `FoldUniforms`, so both must list the
// same floats in the same order. Eight floats of 4 bytes make 32; the last is padding that fills
// the second group of 16.
static_assert(sizeof(LidFoldRenderer::Uniforms) == 32);

// The reported length counts the closing null, and is 0 when there is no log. At least one byte is
// allocated, and the text is then cut at the first null, so an empty log gives an empty string.
std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

// Compiles one stage of the shared text; the caller owns the shader returned. The prefix must come
// first, because `#version` has to open the source. Its defines pick the stage and rename
// `foldVertex` or `foldFragment` to `main`.
GLuint compile(GLenum stage, char const* prefix)
{
    GLuint shader = glCreateShader(stage);
    std::array<char const*, 2> texts { prefix, shaderSource };
    glShaderSource(shader, 2, texts.data(), nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // Read before the shader is deleted, as its log goes with it.
        auto log = infoLog(shader, false);
        glDeleteShader(shader);
        throw GpuError("The fold shader did not compile: " + log);
    }
    return shader;
}

}

// The base class is built first, so `name` is still whole for the message when the member then
// moves it.
LidFoldError::LidFoldError(std::string name)
    : std::runtime_error("Metal " + name + " unavailable")
    , m_name(std::move(name))
{
}

// The compiled program with what it draws with.
struct LidFoldRenderer::Pipeline {
    // Keeps the device alive until the destructor has used its context.
    std::shared_ptr<GpuDevice const> device;
    GLuint program = 0;
    GLuint uniforms = 0;
    GLuint sampler = 0;
    GLuint vertexArray = 0;

    // Deleting needs the owning context, so nothing is deleted when it can't be made current. GL
    // ignores names that are 0, so this also serves a pipeline whose construction stopped halfway.
    ~Pipeline()
    {
        if (!device->makeCurrent())
            return;
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteSamplers(1, &sampler);
        glDeleteBuffers(1, &uniforms);
        glDeleteProgram(program);
    }
};

LidFoldRenderer::LidFoldRenderer(std::shared_ptr<GpuDevice const> device)
    : m_device(std::move(device))
{
    if (!m_device || !m_device->makeCurrent())
        throw LidFoldError::unavailable("command queue");
    auto pipeline = std::make_unique<Pipeline>();
    pipeline->device = m_device;
    GLuint vertex = compile(GL_VERTEX_SHADER, "#version 300 es\n#define VERTEX_STAGE\n#define foldVertex main\n");
    GLuint fragment;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, "#version 300 es\n#define foldFragment main\n");
    } catch (...) {
        // No program holds the vertex shader yet, so it has to be deleted by hand here.
        glDeleteShader(vertex);
        throw;
    }
    pipeline->program = glCreateProgram();
    glAttachShader(pipeline->program, vertex);
    glAttachShader(pipeline->program, fragment);
    glLinkProgram(pipeline->program);
    // The shaders stay alive while attached, so these calls only let them go together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(pipeline->program, GL_LINK_STATUS, &linked);
    if (!linked)
        throw GpuError("The fold shader did not link: " + infoLog(pipeline->program, true));

    // Binding point 0 here, and texture unit 0 below, must match what `encode` binds.
    glUniformBlockBinding(pipeline->program, glGetUniformBlockIndex(pipeline->program, "FoldUniforms"), 0);
    glUseProgram(pipeline->program);
    glUniform1i(glGetUniformLocation(pipeline->program, "picture"), 0);
    glGenBuffers(1, &pipeline->uniforms);
    glBindBuffer(GL_UNIFORM_BUFFER, pipeline->uniforms);
    // Allocated once without contents; each `encode` fills it.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Uniforms), nullptr, GL_DYNAMIC_DRAW);

    // Trilinear, clamped to the edge; the shader picks the level itself.
    glGenSamplers(1, &pipeline->sampler);
    glSamplerParameteri(pipeline->sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(pipeline->sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(pipeline->sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(pipeline->sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The draw has no vertex attributes; the vertex stage works from `gl_VertexID` alone.
    glGenVertexArrays(1, &pipeline->vertexArray);
    m_render = std::move(pipeline);
}

// Defaulted here, where `Pipeline` is a complete type.
LidFoldRenderer::~LidFoldRenderer() = default;

// Values follow the order of the shader's block. The shader divides by the working angle minus
// `fadeAngle`, so the two must differ. With angle 80, working angle 110 and `fadeAngle` 20, its
// progress is (110 - 80) / (110 - 20), about 0.33. At or below `fadeAngle` the result is black.
// The aspect of a 1600 by 1000 source is 1.6, and a height below 2 counts as 1 to avoid dividing
// by 0.
LidFoldRenderer::Uniforms LidFoldRenderer::uniforms(LidFoldLook const& look, LidFold const& fold, int sourceWidth, int sourceHeight)
{
    auto const validated = look.validated();
    return {
        static_cast<float>(fold.workingAngle - fold.closed),
        static_cast<float>(look.workingAngle(fold)),
        static_cast<float>(validated.perspective),
        static_cast<float>(validated.frost),
        static_cast<float>(validated.shade),
        static_cast<float>(validated.fadeAngle),
        static_cast<float>(sourceWidth) / static_cast<float>(sourceHeight < 2 ? 1 : sourceHeight),
        0,
    };
}

// `source` must not be null. Pass `sourceIsNew` whenever its contents have changed, since the
// cached copy is otherwise matched by size only and the old picture would be drawn again.
void LidFoldRenderer::encode(platform::GpuRenderTarget const& pass, std::shared_ptr<GpuTexture const> source, LidFold const& fold, bool sourceIsNew)
{
    if (!m_device->makeCurrent())
        throw LidFoldError::unavailable("command queue");
    auto picture = withMipmaps(source, sourceIsNew);
    m_lastPicture = picture;

    // The target must have the renderer's pixel format and come from the same device, whose
    // context the GL names belong to.
    if (pass.texture().pixelFormat() != pixelFormat || &pass.texture().device() != m_device.get())
        throw LidFoldError::unavailable("render encoder");
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pass.framebuffer());
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw LidFoldError::unavailable("render encoder");

    auto const values = uniforms(look, fold, source->width(), source->height());
    glViewport(0, 0, pass.texture().width(), pass.texture().height());
    // The shader writes an opaque colour to the whole target, so there is nothing to blend with.
    glDisable(GL_BLEND);
    glUseProgram(m_render->program);
    glBindBuffer(GL_UNIFORM_BUFFER, m_render->uniforms);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof values, &values);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_render->uniforms);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture->glName());
    glBindSampler(0, m_render->sampler);
    glBindVertexArray(m_render->vertexArray);
    // Vertices 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), turned upside down in
    // y: one triangle large enough to cover the whole clip square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

// The shader blurs by reading smaller levels, so a source with a single level is copied into a
// texture that has more. A source with two or more levels is used as it is, and its lower levels
// must already be filled.
std::shared_ptr<GpuTexture const> LidFoldRenderer::withMipmaps(std::shared_ptr<GpuTexture const> const& source, bool isNew)
{
    if (source->mipLevels() >= 2)
        return source;
    if (m_mipmapped && !isNew && m_mipmapped->width() == source->width() && m_mipmapped->height() == source->height())
        return m_mipmapped;
    auto texture = reusable(*source);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // `glCopyTexSubImage2D` reads from the read framebuffer, so the source is attached to a
    // temporary one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source->glName(), 0);
    bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glBindTexture(GL_TEXTURE_2D, texture->glName());
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, source->width(), source->height());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    // Thrown only after the temporary framebuffer is unbound and deleted.
    if (!complete)
        throw LidFoldError::unavailable("blit encoder");
    return texture;
}

// Hands back the cached texture if size and format match, else replaces it. The replaced one lives
// on while `m_lastPicture` still holds it.
std::shared_ptr<GpuTexture> LidFoldRenderer::reusable(GpuTexture const& like)
{
    if (m_mipmapped && m_mipmapped->width() == like.width() && m_mipmapped->height() == like.height() && m_mipmapped->pixelFormat() == like.pixelFormat())
        return m_mipmapped;
    auto texture = GpuTexture::make(m_device, like.pixelFormat(), like.width(), like.height(), 0);
    if (!texture)
        throw LidFoldError::unavailable("texture");
    m_mipmapped = texture;
    return texture;
}

// Afterwards the next single-level source is copied again, even if it is not marked as new.
void LidFoldRenderer::releasePicture()
{
    m_mipmapped.reset();
    m_lastPicture.reset();
}

// Hands the last picture to the caller, or null if none was drawn since the last release. The
// cache is dropped too, so that a later copy goes into another texture instead of overwriting the
// one handed out.
std::shared_ptr<GpuTexture const> LidFoldRenderer::takeLastPicture()
{
    auto picture = std::move(m_lastPicture);
    releasePicture();
    return picture;
}

}
