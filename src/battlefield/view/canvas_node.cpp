#include "battlefield/view/canvas_node.h"

#include "battlefield/view/canvas.h"

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QQuickWindow>

namespace {
enum Attribute { kPixel, kTexture, kColour };

constexpr const char* kVertexShader = R"(
    attribute highp vec4 pixel;
    attribute highp vec2 texel;
    attribute lowp vec4 colour;
    uniform highp mat4 matrix;
    varying highp vec2 place;
    varying lowp vec4 tint;
    void main() { place = texel; tint = colour; gl_Position = matrix * pixel; })";

constexpr const char* kFragmentShader = R"(
    uniform sampler2D sheet;
    varying highp vec2 place;
    varying lowp vec4 tint;
    void main() { gl_FragColor = texture2D(sheet, place) * tint; })";
} // namespace

class CanvasNode::Device : QOpenGLFunctions {
public:
    Device()
    {
        initializeOpenGLFunctions();
        _program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
        _program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
        _program.bindAttributeLocation("pixel", kPixel);
        _program.bindAttributeLocation("texel", kTexture);
        _program.bindAttributeLocation("colour", kColour);
        _program.link();
        _vertices.create();
        _indices.create();
        _vertices.setUsagePattern(QOpenGLBuffer::StreamDraw);
        _indices.setUsagePattern(QOpenGLBuffer::StreamDraw);
        Allocate(_atlas, {Atlas::kSide, Atlas::kSide}, false);
    }

    void Draw(Canvas& p_canvas, const QMatrix4x4& p_matrix, QSize p_viewport)
    {
        glActiveTexture(GL_TEXTURE0);
        UploadPictures(p_canvas);
        glViewport(0, 0, p_viewport.width(), p_viewport.height());
        for (const GLenum unwanted : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_CULL_FACE})
            glDisable(unwanted);
        glColorMask(true, true, true, true);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _program.bind();
        _program.setUniformValue("matrix", p_matrix);
        UploadTriangles(p_canvas);

        for (size_t i = 0; i < p_canvas.batches.size(); ++i) {
            const auto [mode, first] = p_canvas.batches[i];
            const size_t end =
                i + 1 < p_canvas.batches.size() ? p_canvas.batches[i + 1].firstIndex : p_canvas.indices.size();
            mode == Canvas::Mode::Opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
            (mode == Canvas::Mode::Backdrop ? _backdrop : _atlas).bind();
            glDrawElements(GL_TRIANGLES, GLsizei(end - first), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(first * sizeof(uint32_t)));
        }
        for (const Attribute attribute : {kPixel, kTexture, kColour})
            _program.disableAttributeArray(attribute);
    }

private:
    static void Allocate(QOpenGLTexture& o_texture, QSize p_size, bool p_hasMipmaps)
    {
        o_texture.destroy();
        o_texture.setFormat(QOpenGLTexture::RGBA8_UNorm);
        o_texture.setSize(p_size.width(), p_size.height());
        o_texture.setMipLevels(p_hasMipmaps ? o_texture.maximumMipLevels() : 1);
        o_texture.allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
        o_texture.setMinMagFilters(p_hasMipmaps ? QOpenGLTexture::LinearMipMapLinear : QOpenGLTexture::Linear,
                                   QOpenGLTexture::Linear);
        o_texture.setWrapMode(QOpenGLTexture::ClampToEdge);
    }

    void Write(QOpenGLTexture& o_texture, QPoint p_place, const QImage& p_image)
    {
        o_texture.bind();
        glTexSubImage2D(GL_TEXTURE_2D, 0, p_place.x(), p_place.y(), p_image.width(), p_image.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, p_image.constBits());
    }

    void UploadPictures(Canvas& p_canvas)
    {
        for (const Atlas::Upload& upload : p_canvas.atlas.TakeUploads())
            Write(_atlas, upload.place, upload.image);
        const QImage& backdrop = p_canvas.backdrop;
        if (std::exchange(_backdropKey, backdrop.cacheKey()) == backdrop.cacheKey() || backdrop.isNull())
            return;
        Allocate(_backdrop, backdrop.size(), true);
        Write(_backdrop, {}, backdrop.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
        _backdrop.generateMipMaps();
    }

    void UploadTriangles(const Canvas& p_canvas)
    {
        using Vertex = Canvas::Vertex;
        _vertices.bind();
        _vertices.allocate(p_canvas.vertices.data(), int(p_canvas.vertices.size() * sizeof(Vertex)));
        _indices.bind();
        _indices.allocate(p_canvas.indices.data(), int(p_canvas.indices.size() * sizeof(uint32_t)));
        _program.setAttributeBuffer(kPixel, GL_FLOAT, offsetof(Vertex, pixel), 2, sizeof(Vertex));
        _program.setAttributeBuffer(kTexture, GL_FLOAT, offsetof(Vertex, texture), 2, sizeof(Vertex));
        _program.setAttributeBuffer(kColour, GL_UNSIGNED_BYTE, offsetof(Vertex, colour), 4, sizeof(Vertex));
        for (const Attribute attribute : {kPixel, kTexture, kColour})
            _program.enableAttributeArray(attribute);
    }

    QOpenGLShaderProgram _program;
    QOpenGLBuffer _vertices{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer _indices{QOpenGLBuffer::IndexBuffer};
    QOpenGLTexture _atlas{QOpenGLTexture::Target2D};
    QOpenGLTexture _backdrop{QOpenGLTexture::Target2D};
    qint64 _backdropKey = 0;
};

CanvasNode::CanvasNode(const QQuickWindow& p_window, Canvas& p_canvas, std::function<void()> p_paint)
    : _window(p_window), _canvas(p_canvas), _paint(std::move(p_paint))
{}

CanvasNode::~CanvasNode() = default;

void CanvasNode::render(const RenderState*)
{
    if (!_device) {
        _device = std::make_unique<Device>();
        _canvas.atlas.Clear();
    }
    _paint();
    // The canvas is in the window's pixels. The node's own matrix() dangles by now in Qt 6.4.
    QMatrix4x4 projection;
    projection.ortho(QRect({}, _window.size()));
    _device->Draw(_canvas, projection, _window.size() * _window.devicePixelRatio());
}

void CanvasNode::releaseResources()
{
    _device.reset();
}

QSGRenderNode::StateFlags CanvasNode::changedStates() const
{
    return DepthState | StencilState | ScissorState | ColorState | BlendState | CullState | ViewportState;
}
