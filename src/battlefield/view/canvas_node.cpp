#include "battlefield/view/canvas_node.h"

#include "battlefield/view/canvas.h"

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QQuickWindow>

#include <unordered_map>

namespace {
enum Attribute { kPlace, kTexture, kColour };

// Kept triangles that no frame has drawn for so long are let go.
constexpr int kUnusedFramesToForget = 600;

constexpr const char* kVertexShader = R"(
    attribute highp vec4 place;
    attribute highp vec2 texel;
    attribute lowp vec4 colour;
    uniform highp mat4 matrix;
    varying highp vec2 spot;
    varying lowp vec4 tint;
    void main() { spot = texel; tint = colour; gl_Position = matrix * place; })";

constexpr const char* kFragmentShader = R"(
    uniform sampler2D sheet;
    uniform lowp float opacity;
    varying highp vec2 spot;
    varying lowp vec4 tint;
    void main() { gl_FragColor = texture2D(sheet, spot) * tint * opacity; })";
} // namespace

class CanvasNode::Device : QOpenGLFunctions {
public:
    Device()
    {
        initializeOpenGLFunctions();
        _program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
        _program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
        _program.bindAttributeLocation("place", kPlace);
        _program.bindAttributeLocation("texel", kTexture);
        _program.bindAttributeLocation("colour", kColour);
        _program.link();
        _stream.Create(QOpenGLBuffer::StreamDraw);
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
        _program.setUniformValue("opacity", _opacity = 1);
        _stream.Fill(p_canvas.vertices, p_canvas.indices);
        ++_frame;
        _bound = nullptr;

        for (size_t i = 0; i < p_canvas.batches.size(); ++i) {
            const Canvas::Batch& batch = p_canvas.batches[i];
            const size_t end =
                i + 1 < p_canvas.batches.size() ? p_canvas.batches[i + 1].firstIndex : p_canvas.indices.size();
            const size_t count = batch.kept ? batch.kept->indices.size() : end - batch.firstIndex;
            if (count == 0)
                continue;
            batch.mode == Canvas::Mode::Opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
            if (std::exchange(_opacity, batch.opacity) != batch.opacity)
                _program.setUniformValue("opacity", batch.opacity);
            (batch.mode == Canvas::Mode::Backdrop ? _backdrop : _atlas).bind();
            Bind(batch.kept ? OnCard(*batch.kept) : _stream);
            glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>((batch.kept ? 0 : batch.firstIndex) * sizeof(uint32_t)));
        }
        for (const Attribute attribute : {kPlace, kTexture, kColour})
            _program.disableAttributeArray(attribute);
        std::erase_if(
            _kept, [this](const auto& p_entry) { return _frame - p_entry.second.lastFrame > kUnusedFramesToForget; });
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

    // A vertex and an index buffer, and which kept triangles are in them.
    struct Buffers {
        void Create(QOpenGLBuffer::UsagePattern p_usage)
        {
            for (QOpenGLBuffer* buffer : {&vertices, &indices}) {
                buffer->create();
                buffer->setUsagePattern(p_usage);
            }
        }
        void Fill(const std::vector<Canvas::Vertex>& p_vertices, const std::vector<uint32_t>& p_indices)
        {
            vertices.bind();
            vertices.allocate(p_vertices.data(), int(p_vertices.size() * sizeof(Canvas::Vertex)));
            indices.bind();
            indices.allocate(p_indices.data(), int(p_indices.size() * sizeof(uint32_t)));
        }

        QOpenGLBuffer vertices{QOpenGLBuffer::VertexBuffer};
        QOpenGLBuffer indices{QOpenGLBuffer::IndexBuffer};
        uint64_t serial = 0;
        int64_t lastFrame = 0;
    };

    Buffers& OnCard(const KeptTriangles& p_kept)
    {
        auto [entry, isNew] = _kept.try_emplace(&p_kept);
        Buffers& buffers = entry->second;
        if (isNew)
            buffers.Create(QOpenGLBuffer::StaticDraw);
        if (std::exchange(buffers.serial, p_kept.serial) != p_kept.serial)
            buffers.Fill(p_kept.vertices, p_kept.indices);
        buffers.lastFrame = _frame;
        return buffers;
    }

    void Bind(Buffers& p_buffers)
    {
        if (std::exchange(_bound, &p_buffers) == &p_buffers)
            return;
        using Vertex = Canvas::Vertex;
        p_buffers.vertices.bind();
        p_buffers.indices.bind();
        _program.setAttributeBuffer(kPlace, GL_FLOAT, offsetof(Vertex, place), 2, sizeof(Vertex));
        _program.setAttributeBuffer(kTexture, GL_FLOAT, offsetof(Vertex, texture), 2, sizeof(Vertex));
        _program.setAttributeBuffer(kColour, GL_UNSIGNED_BYTE, offsetof(Vertex, colour), 4, sizeof(Vertex));
        for (const Attribute attribute : {kPlace, kTexture, kColour})
            _program.enableAttributeArray(attribute);
    }

    QOpenGLShaderProgram _program;
    Buffers _stream;
    // Keyed by address, which a later one may take over: its serial tells it apart.
    std::unordered_map<const KeptTriangles*, Buffers> _kept;
    Buffers* _bound = nullptr;
    float _opacity = 1;
    int64_t _frame = 0;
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
    // The node's own matrix() dangles by now in Qt 6.4.
    QMatrix4x4 matrix;
    matrix.ortho(QRect({}, _window.size()));
    matrix.translate(_canvas.Origin().x, _canvas.Origin().y);
    matrix.scale(_canvas.Scale(), -_canvas.Scale());
    _device->Draw(_canvas, matrix, _window.size() * _window.devicePixelRatio());
}

void CanvasNode::releaseResources()
{
    _device.reset();
}

QSGRenderNode::StateFlags CanvasNode::changedStates() const
{
    return DepthState | StencilState | ScissorState | ColorState | BlendState | CullState | ViewportState;
}
