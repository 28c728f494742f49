/*
 * Loads, fits and tints pictures and serves them to QML. Url packs a request into an address, and
 * Provider unpacks it, loads the picture or else the fallback, and tints the result. An absolute
 * path means a modded file, which must be PNG or JPEG; other names are looked up among the
 * built-in pictures, where SVG is allowed too.
 */
#include "ui/widgets/pictures.h"

#include "content/mod_media.h"
#include "engine/built_in.h"

#include <QDataStream>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSvgRenderer>

using Pictures::Fit;

namespace {
constexpr QLatin1StringView kProviderName{"picture"};
// Url and requestImage must use the same options, or the request cannot be read back.
constexpr auto kUrlEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

constexpr int kLongestSide = MediaDecoder::kMaxPictureSide;

// A picture of 400 by 200 wanted at 100 by 100 becomes 100 by 50 with Inside and 200 by 100 with
// Cover. A very thin one could shrink to a side of 0, so each side is kept at 1 or more.
QSize Fitted(QSize p_own, QSize p_wanted, Fit p_fit)
{
    const QSize size =
        p_own.scaled(p_wanted, p_fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    return size.boundedTo({kLongestSide, kLongestSide}).expandedTo({1, 1});
}

QImage DrawVector(const QString& p_file, QSize p_size, Fit p_fit)
{
    QSvgRenderer renderer(p_file);
    if (!renderer.isValid())
        return {};
    QImage image(Fitted(renderer.defaultSize(), p_size, p_fit), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show wherever the drawing leaves gaps.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Whatever its name says, an outside file goes to no decoder but these two.
QImage Decode(const QString& p_file)
{
    QImageReader reader(p_file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        return {};
    // The size is asked for before the pixels are decoded, so an oversized picture is turned down
    // without being read whole.
    const QSize size = reader.size();
    return std::max(size.width(), size.height()) <= kLongestSide ? reader.read() : QImage();
}

// Qt may call this from several threads, so it keeps no state of its own.
class Provider : public QQuickImageProvider {
public:
    Provider() : QQuickImageProvider(Image) {}

    QImage requestImage(const QString& p_id, QSize* o_size, const QSize&) override
    {
        QString picture, fallback;
        QSize size;
        QColor tint;
        Fit fit{};
        QDataStream request(QByteArray::fromBase64(p_id.toLatin1(), kUrlEncoding));
        // The order and types must match what Url writes.
        request >> picture >> fallback >> size >> tint >> fit;

        QImage image = Pictures::Load(picture, size, fit);
        if (image.isNull())
            image = Pictures::Load(fallback, size, fit);
        if (image.isNull())
            qWarning("Picture.qml: there is no picture \"%s\"", qUtf8Printable(picture));
        else if (tint.alpha() > 0)
            image = Pictures::Tinted(std::move(image), tint);
        *o_size = image.size();
        return image;
    }
};
} // namespace

QImage Pictures::Load(const QString& p_picture, QSize p_size, Fit p_fit)
{
    const bool isModded = QDir::isAbsolutePath(p_picture);
    const QString file = isModded ? p_picture : BuiltIn::FindPicture(p_picture);
    if (file.isEmpty())
        return {};
    if (!isModded && file.endsWith(".svg"))
        return DrawVector(file, p_size, p_fit);
    QImage image = Decode(file);
    if (image.isNull())
        return {};
    if (isModded)
        image = image.copy(ModdedPictureArea(file, image.size()));
    // Fitted has already settled the proportions, so they are ignored here.
    return image.scaled(Fitted(image.size(), p_size, p_fit), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Pictures::Tinted(QImage p_image, QColor p_colour)
{
    p_image.convertTo(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&p_image);
    // Keeps the picture's opacity and replaces its colours: a half-transparent pixel becomes the
    // tint at half its strength, and a picture without transparency becomes a plain area.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(p_image.rect(), p_colour);
    painter.end();
    return p_image;
}

bool Pictures::IsReadable(const QString& p_file)
{
    // Decodes the whole file, so a damaged one fails here as it would in Load. An SVG file counts
    // as unreadable.
    return !Decode(p_file).isNull();
}

// Names may hold any character, so the request travels encoded.
QUrl Pictures::Url(const QString& p_picture, const QString& p_fallback, QSize p_size, QColor p_tint, Fit p_fit)
{
    if (p_picture.isEmpty() && p_fallback.isEmpty())
        return {};
    QByteArray bytes;
    QDataStream request(&bytes, QIODevice::WriteOnly);
    request << p_picture << p_fallback << p_size << p_tint << p_fit;
    return QUrl("image://" + kProviderName + '/' + QString::fromLatin1(bytes.toBase64(kUrlEncoding)));
}

void Pictures::ServeTo(QQmlEngine& p_engine)
{
    // The engine takes ownership of the provider and deletes it.
    p_engine.addImageProvider(kProviderName, new Provider);
}
