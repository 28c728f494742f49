#include "battlefield/view/canvas_node.h"

#include "battlefield/view/canvas.h"

#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QQuickWindow>

#include <unordered_map>

namespace {
enum Attribute { kPlace, kTexture, kColour };

// Kept triangles that no frame has drawn for so long are let go.
constexpr int kUnusedFramesToForget = 600;
constexpr int kMostSamples = 8;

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

// The board merged from several samples a pixel goes onto the window as it was merged, pixel for pixel: software
// OpenGL takes little more than half as long over this as over the tinted picture.
constexpr const char* kCopyShader = R"(
    uniform sampler2D sheet;
    varying highp vec2 spot;
    void main() { gl_FragColor = texture2D(sheet, spot); })";

void Build(QOpenGLShaderProgram& o_program, const char* p_fragmentShader)
{
    o_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    o_program.addShaderFromSourceCode(QOpenGLShader::Fragment, p_fragmentShader);
    o_program.bindAttributeLocation("place", kPlace);
    o_program.bindAttributeLocation("texel", kTexture);
    o_program.bindAttributeLocation("colour", kColour);
    o_program.link();
}
} // namespace

class CanvasNode::Device : QOpenGLExtraFunctions {
public:
    Device()
    {
        initializeOpenGLFunctions();
        Build(_program, kFragmentShader);
        Build(_copyProgram, kCopyShader);
        _stream.Create(QOpenGLBuffer::StreamDraw);
        _copyQuad.Create(QOpenGLBuffer::StreamDraw);
        Allocate(_atlas, {Atlas::kSide, Atlas::kSide}, false);
    }

    // p_canKeep: the window's pixels are one sample each, and so can be put back as they were. p_samples: of the
    // board's own, apart from the window's. p_window: the window's size in pixels; a grab of the window may draw into
    // a picture of another size.
    void Draw(Canvas& p_canvas, const QMatrix4x4& p_matrix, QSize p_window, bool p_canKeep, int p_samples)
    {
        glActiveTexture(GL_TEXTURE0);
        const bool isUploaded = UploadPictures(p_canvas);
        const QSize viewport = TargetSize(p_window);
        glViewport(0, 0, viewport.width(), viewport.height());
        for (const GLenum unwanted : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_CULL_FACE})
            glDisable(unwanted);
        glColorMask(true, true, true, true);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _program.bind();
        _stream.Fill(p_canvas.vertices, p_canvas.indices);
        ++_frame;

        // A board at rest looks as it did a frame ago up to its lively part: that is then copied off the window once,
        // and put back at every frame after it instead of being drawn again.
        const size_t lively = std::min(p_canvas.LivelyBatch(), p_canvas.batches.size());
        if (std::exchange(_keptSamples, p_samples) != p_samples)
            _isMerged = _isStill = false;
        const bool isAtRest = p_canKeep && (_canKeep || _isMerged) && lively > 0 && !isUploaded &&
                              _settled.IsAsBefore(p_canvas, p_matrix, viewport, lively);
        if (isAtRest && (PutBack(viewport) || PutBackMerged(viewport))) {
            for (size_t i = 0; i < lively; ++i)
                if (const auto entry = _kept.find(p_canvas.batches[i].kept); entry != _kept.end())
                    entry->second.lastFrame = _frame;
        } else if (p_canKeep && p_samples > 0 && _canMultisample && lively > 0 &&
                   DrawMultisampled(p_canvas, p_matrix, viewport, lively, p_samples)) {
            if (!isAtRest)
                _settled.Remember(p_canvas, p_matrix, viewport, lively);
            _isMerged = true;
            _isStill = false;
        } else {
            DrawBatches(p_canvas, p_matrix, 0, lively);
            if (!isAtRest)
                _settled.Remember(p_canvas, p_matrix, viewport, lively);
            _isMerged = false;
            _isStill = isAtRest && Keep(viewport);
        }
        DrawBatches(p_canvas, p_matrix, lively, p_canvas.batches.size());
        for (const Attribute attribute : {kPlace, kTexture, kColour})
            _program.disableAttributeArray(attribute);
        std::erase_if(
            _kept, [this](const auto& p_entry) { return _frame - p_entry.second.lastFrame > kUnusedFramesToForget; });
    }

    ~Device()
    {
        for (const GLuint frame : {_copyFrame, _stillFrame, _samplesFrame})
            if (frame)
                glDeleteFramebuffers(1, &frame);
        if (_samplesBuffer)
            glDeleteRenderbuffers(1, &_samplesBuffer);
    }

private:
    static void Allocate(QOpenGLTexture& o_texture, QSize p_size, bool p_hasMipmaps)
    {
        Allocate(o_texture, p_size, p_hasMipmaps, QOpenGLTexture::RGBA8_UNorm, QOpenGLTexture::RGBA);
        o_texture.setMinMagFilters(p_hasMipmaps ? QOpenGLTexture::LinearMipMapLinear : QOpenGLTexture::Linear,
                                   QOpenGLTexture::Linear);
    }

    // Qt Quick leaves the viewport as the last target had it, so the size comes from what is drawn into.
    QSize TargetSize(QSize p_window)
    {
        GLint target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        if (target == 0)
            return p_window;
        GLint kind = GL_NONE;
        GLint name = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &kind);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        GLint width = 0;
        GLint height = 0;
        if (kind == GL_TEXTURE) {
            glBindTexture(GL_TEXTURE_2D, GLuint(name));
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        } else if (kind == GL_RENDERBUFFER) {
            glBindRenderbuffer(GL_RENDERBUFFER, GLuint(name));
            glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
            glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
        }
        return width > 0 && height > 0 ? QSize(width, height) : p_window;
    }

    // p_format without a size of its own lets the driver keep the pixels in p_order.
    static void Allocate(QOpenGLTexture& o_texture, QSize p_size, bool p_hasMipmaps,
                         QOpenGLTexture::TextureFormat p_format, QOpenGLTexture::PixelFormat p_order)
    {
        o_texture.destroy();
        o_texture.setFormat(p_format);
        o_texture.setSize(p_size.width(), p_size.height());
        o_texture.setMipLevels(p_hasMipmaps ? o_texture.maximumMipLevels() : 1);
        o_texture.allocateStorage(p_order, QOpenGLTexture::UInt8);
        o_texture.setWrapMode(QOpenGLTexture::ClampToEdge);
    }

    // For the window's pixels, which go back one for one. Software OpenGL puts them back in under half the
    // time when they are kept in the window's own order of bytes, blue, green, red and alpha, rather than the usual
    // one. A driver that cannot keep them so, such as OpenGL ES, keeps them in the usual order.
    void AllocateCopy(QOpenGLTexture& o_texture, QSize p_size)
    {
        while (glGetError() != GL_NO_ERROR)
            continue;
        Allocate(o_texture, p_size, false, QOpenGLTexture::RGBAFormat, QOpenGLTexture::BGRA);
        if (glGetError() != GL_NO_ERROR || !o_texture.isStorageAllocated())
            Allocate(o_texture, p_size, false, QOpenGLTexture::RGBA8_UNorm, QOpenGLTexture::RGBA);
        o_texture.setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
    }

    // Binds o_frame, with o_texture of p_viewport's size as its pixels.
    void BindCopy(GLuint& o_frame, QOpenGLTexture& o_texture, QSize& o_size, QSize p_viewport)
    {
        if (!o_frame)
            glGenFramebuffers(1, &o_frame);
        glBindFramebuffer(GL_FRAMEBUFFER, o_frame);
        if (std::exchange(o_size, p_viewport) != p_viewport) {
            AllocateCopy(o_texture, p_viewport);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, o_texture.textureId(), 0);
        }
    }

    // From one buffer to another, pixel for pixel, or the other way up.
    void Blit(GLuint p_from, GLuint p_to, QSize p_viewport, bool p_isTurned = false)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, p_from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, p_to);
        const int top = p_isTurned ? 0 : p_viewport.height();
        glBlitFramebuffer(0, 0, p_viewport.width(), p_viewport.height(), 0, p_viewport.height() - top,
                          p_viewport.width(), top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // The pixels of p_from, or of the window where it is 0, into o_texture through o_frame. Only what this copy brings
    // about counts.
    bool CopyInto(GLuint p_from, GLuint& o_frame, QOpenGLTexture& o_texture, QSize& o_size, QSize p_viewport,
                  bool p_isTurned)
    {
        while (glGetError() != GL_NO_ERROR)
            continue;
        GLint window = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
        BindCopy(o_frame, o_texture, o_size, p_viewport);
        Blit(p_from ? p_from : GLuint(window), o_frame, p_viewport, p_isTurned);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(window));
        return glGetError() == GL_NO_ERROR;
    }

    void Write(QOpenGLTexture& o_texture, QPoint p_place, const QImage& p_image)
    {
        o_texture.bind();
        glTexSubImage2D(GL_TEXTURE_2D, 0, p_place.x(), p_place.y(), p_image.width(), p_image.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, p_image.constBits());
    }

    // Whether any picture was new.
    bool UploadPictures(Canvas& p_canvas)
    {
        bool isUploaded = false;
        for (const Atlas::Upload& upload : p_canvas.atlas.TakeUploads()) {
            Write(_atlas, upload.place, upload.image);
            isUploaded = true;
        }
        const QImage& backdrop = p_canvas.backdrop;
        if (std::exchange(_backdropKey, backdrop.cacheKey()) == backdrop.cacheKey() || backdrop.isNull())
            return isUploaded;
        Allocate(_backdrop, backdrop.size(), true);
        Write(_backdrop, {}, backdrop.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
        _backdrop.generateMipMaps();
        return true;
    }

    void DrawBatches(const Canvas& p_canvas, const QMatrix4x4& p_matrix, size_t p_first, size_t p_end)
    {
        if (p_first >= p_end)
            return;
        _program.setUniformValue("matrix", p_matrix);
        _program.setUniformValue("opacity", _opacity = 1);
        _bound = nullptr;
        for (size_t i = p_first; i < p_end; ++i) {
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
    }

    // The pixels of the buffer of several samples, merged into a texture of their own.
    bool Merge(QSize p_viewport) { return CopyInto(_samplesFrame, _copyFrame, _copy, _copySize, p_viewport, false); }

    // The window's pixels as they stand, kept apart to be put back at every frame of the blink. Software OpenGL keeps a
    // window's rows from the top down and a texture's from the bottom up: kept the other way up, the picture goes back
    // as a plain copy of memory rather than a drawing of it, on any other driver by a blit all the same. A driver that
    // cannot keep it is not asked again: the board is then drawn in full at every frame, or the board merged from
    // several samples put back.
    bool Keep(QSize p_viewport)
    {
        _canKeep = _canKeep && CopyInto(0, _stillFrame, _still, _stillSize, p_viewport, true);
        return _canKeep;
    }

    // Whether the still picture was there to go back. A driver that cannot put it back is not asked again either.
    bool PutBack(QSize p_viewport)
    {
        if (!_isStill)
            return false;
        while (glGetError() != GL_NO_ERROR)
            continue;
        GLint window = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
        Blit(_stillFrame, GLuint(window), p_viewport, true);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(window));
        _isStill = glGetError() == GL_NO_ERROR;
        _canKeep = _isStill;
        return _isStill;
    }

    // The merged board goes back as it was drawn at first, and is kept as it then stands on the window. Where the
    // driver cannot keep it, the merged board goes back so at every frame.
    bool PutBackMerged(QSize p_viewport)
    {
        if (!_isMerged)
            return false;
        PutBackCopy(p_viewport);
        _isStill = _canKeep && Keep(p_viewport);
        return true;
    }

    // Over what the window shows under the board, in a buffer of several samples a pixel, merged into the copy, which
    // then goes onto the window. A driver that cannot do so is not asked again.
    bool DrawMultisampled(const Canvas& p_canvas, const QMatrix4x4& p_matrix, QSize p_viewport, size_t p_lively,
                          int p_samples)
    {
        while (glGetError() != GL_NO_ERROR)
            continue;
        GLint window = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
        if (!_samplesFrame) {
            glGenFramebuffers(1, &_samplesFrame);
            glGenRenderbuffers(1, &_samplesBuffer);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _samplesFrame);
        if (std::exchange(_samplesSize, p_viewport) != p_viewport || std::exchange(_samples, p_samples) != p_samples) {
            glBindRenderbuffer(GL_RENDERBUFFER, _samplesBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, p_samples, GL_RGBA8, p_viewport.width(),
                                             p_viewport.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _samplesBuffer);
        }
        Blit(GLuint(window), _samplesFrame, p_viewport);
        glBindFramebuffer(GL_FRAMEBUFFER, _samplesFrame);
        DrawBatches(p_canvas, p_matrix, 0, p_lively);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(window));
        _canMultisample = glGetError() == GL_NO_ERROR && Merge(p_viewport);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(window));
        if (_canMultisample)
            PutBackCopy(p_viewport);
        return _canMultisample;
    }

    void PutBackCopy(QSize p_viewport)
    {
        // Rows count up from the bottom in the texture, and down from the top on the screen.
        const Vec2 size{float(p_viewport.width()), float(p_viewport.height())};
        const std::vector<Canvas::Vertex> corners{{{0, 0}, {0, 1}, Ink::kWhite},
                                                  {{size.x, 0}, {1, 1}, Ink::kWhite},
                                                  {{size.x, size.y}, {1, 0}, Ink::kWhite},
                                                  {{0, size.y}, {0, 0}, Ink::kWhite}};
        _copyQuad.Fill(corners, {0, 1, 2, 0, 2, 3});
        QMatrix4x4 pixels;
        pixels.ortho(QRect({}, p_viewport));
        _copyProgram.bind();
        _copyProgram.setUniformValue("matrix", pixels);
        glDisable(GL_BLEND);
        _copy.bind();
        _bound = nullptr;
        Bind(_copyQuad, _copyProgram);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        _program.bind();
        _bound = nullptr;
    }

    // What the board drew up to its lively part, to tell whether it is at rest.
    class Settled {
    public:
        bool IsAsBefore(const Canvas& p_canvas, const QMatrix4x4& p_matrix, QSize p_viewport, size_t p_lively) const
        {
            if (p_matrix != _matrix || p_viewport != _viewport || p_lively != _batches.size() ||
                p_canvas.atlas.Generation() != _generation || p_canvas.backdrop.cacheKey() != _backdrop)
                return false;
            for (size_t i = 0; i < p_lively; ++i)
                if (!(Of(p_canvas.batches[i]) == _batches[i]))
                    return false;
            const auto [vertices, indices] = Extent(p_canvas, p_lively);
            return std::equal(p_canvas.vertices.begin(), p_canvas.vertices.begin() + vertices, _vertices.begin(),
                              _vertices.end()) &&
                   std::equal(p_canvas.indices.begin(), p_canvas.indices.begin() + indices, _indices.begin(),
                              _indices.end());
        }

        void Remember(const Canvas& p_canvas, const QMatrix4x4& p_matrix, QSize p_viewport, size_t p_lively)
        {
            _matrix = p_matrix;
            _viewport = p_viewport;
            _generation = p_canvas.atlas.Generation();
            _backdrop = p_canvas.backdrop.cacheKey();
            _batches.clear();
            for (size_t i = 0; i < p_lively; ++i)
                _batches.push_back(Of(p_canvas.batches[i]));
            const auto [vertices, indices] = Extent(p_canvas, p_lively);
            _vertices.assign(p_canvas.vertices.begin(), p_canvas.vertices.begin() + vertices);
            _indices.assign(p_canvas.indices.begin(), p_canvas.indices.begin() + indices);
        }

    private:
        struct Batch {
            Canvas::Mode mode;
            size_t firstIndex;
            const KeptTriangles* kept;
            uint64_t serial;
            float opacity;

            bool operator==(const Batch&) const = default;
        };

        static Batch Of(const Canvas::Batch& p_batch)
        {
            return {p_batch.mode, p_batch.firstIndex, p_batch.kept, p_batch.kept ? p_batch.kept->serial : 0,
                    p_batch.opacity};
        }

        // How many of the frame's own vertices and indices come before its lively part.
        static std::pair<ptrdiff_t, ptrdiff_t> Extent(const Canvas& p_canvas, size_t p_lively)
        {
            if (p_lively >= p_canvas.batches.size())
                return {ptrdiff_t(p_canvas.vertices.size()), ptrdiff_t(p_canvas.indices.size())};
            return {ptrdiff_t(p_canvas.LivelyVertex()), ptrdiff_t(p_canvas.batches[p_lively].firstIndex)};
        }

        QMatrix4x4 _matrix;
        QSize _viewport;
        int _generation = 0;
        qint64 _backdrop = 0;
        std::vector<Batch> _batches;
        std::vector<Canvas::Vertex> _vertices;
        std::vector<uint32_t> _indices;
    };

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

    void Bind(Buffers& p_buffers) { Bind(p_buffers, _program); }
    void Bind(Buffers& p_buffers, QOpenGLShaderProgram& o_program)
    {
        if (std::exchange(_bound, &p_buffers) == &p_buffers)
            return;
        using Vertex = Canvas::Vertex;
        p_buffers.vertices.bind();
        p_buffers.indices.bind();
        o_program.setAttributeBuffer(kPlace, GL_FLOAT, offsetof(Vertex, place), 2, sizeof(Vertex));
        o_program.setAttributeBuffer(kTexture, GL_FLOAT, offsetof(Vertex, texture), 2, sizeof(Vertex));
        o_program.setAttributeBuffer(kColour, GL_UNSIGNED_BYTE, offsetof(Vertex, colour), 4, sizeof(Vertex));
        for (const Attribute attribute : {kPlace, kTexture, kColour})
            o_program.enableAttributeArray(attribute);
    }

    QOpenGLShaderProgram _program;
    QOpenGLShaderProgram _copyProgram;
    Buffers _stream;
    Buffers _copyQuad;
    Settled _settled;
    QOpenGLTexture _copy{QOpenGLTexture::Target2D};
    GLuint _copyFrame = 0;
    QOpenGLTexture _still{QOpenGLTexture::Target2D};
    GLuint _stillFrame = 0;
    QSize _stillSize;
    GLuint _samplesFrame = 0;
    GLuint _samplesBuffer = 0;
    QSize _samplesSize;
    int _samples = 0;
    QSize _copySize;
    bool _canKeep = true;
    bool _canMultisample = true;
    int _keptSamples = 0;
    // The copy holds the merged board, and the still picture the window as it was at rest.
    bool _isMerged = false;
    bool _isStill = false;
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

void CanvasNode::render(const RenderState* p_state)
{
    if (!_device) {
        _device = std::make_unique<Device>();
        _canvas.atlas.Clear();
    }
    _paint();
    // The node's own matrix() dangles by now in Qt 6.4; the projection is the target's, from the window's points to
    // its pixels, whatever their number.
    QMatrix4x4 matrix = *p_state->projectionMatrix();
    matrix.translate(_canvas.Origin().x, _canvas.Origin().y);
    matrix.scale(_canvas.Scale(), -_canvas.Scale());
    _device->Draw(_canvas, matrix, _window.size() * _window.devicePixelRatio(), _window.format().samples() <= 0,
                  std::clamp(samples, 0, kMostSamples));
}

void CanvasNode::releaseResources()
{
    _device.reset();
}

QSGRenderNode::StateFlags CanvasNode::changedStates() const
{
    return DepthState | StencilState | ScissorState | ColorState | BlendState | CullState | ViewportState;
}
