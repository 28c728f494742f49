/*
 * Keeps the window's size, pointer and font families for QML, and turns picture names into URLs
 * and colours. SetSize and SetPointer signal only real changes. The families are worked out from
 * SceneTranslator at each read, so the one signal ScriptFontChanged renews them all.
 */
#include "ui/widgets/app.h"

#include "localisation/capitals.h"
#include "localisation/scene_translator.h"
#include "ui/widgets/pictures.h"

#include <QFont>
#include <QGuiApplication>

namespace {
// A large picture is not drawn anew for every pixel by which the window is dragged.
int InSteps(int p_pixels)
{
    constexpr int kLarge = 512;
    constexpr int kStep = 128;
    // Rounds up to the next step: 512 stays 512, 513 to 640 give 640, and 641 gives 768.
    return p_pixels <= kLarge ? p_pixels : (p_pixels + kStep - 1) / kStep * kStep;
}
} // namespace

App::App()
{
    // The signal comes only with a later change, so the first font is lent here.
    LendBodyFamilyToQt();
    connect(&SceneTranslator::Instance(), &SceneTranslator::FontChanged, this, &App::ScriptFontChanged);
    connect(this, &App::ScriptFontChanged, this, &App::LendBodyFamilyToQt);
}

// Qt's own controls, such as the file picker, take the application's font. Ours name their faces themselves.
void App::LendBodyFamilyToQt() const
{
    QFont font = QGuiApplication::font();
    font.setFamilies({BodyFamily()});
    QGuiApplication::setFont(font);
}

void App::SetSize(QSizeF p_size, qreal p_pixelRatio)
{
    _pixelRatio = p_pixelRatio;
    // The exchange stores the new size before the signal, so listeners already read the new value.
    if (std::exchange(_size, p_size) != p_size)
        emit SizeChanged();
}

void App::SetPointer(QPointF p_position, bool p_isFinger)
{
    if (std::exchange(_pointer, p_position) != p_position)
        emit PointerChanged();
    if (std::exchange(_touchInUse, p_isFinger) != p_isFinger)
        emit TouchInUseChanged();
}

QString App::ScriptFont() const
{
    return SceneTranslator::Instance().GetActiveFontAsset();
}

QString App::BodyFamily() const
{
    const QString script = ScriptFont();
    // A script font replaces all three faces, so body, condensed and slab text then share one
    // family.
    return script.isEmpty() ? QString(kBodyFace) : script;
}

QString App::CondensedFamily() const
{
    const QString script = ScriptFont();
    return script.isEmpty() ? QString(kCondensedFace) : script;
}

QString App::SlabFamily() const
{
    const QString script = ScriptFont();
    return script.isEmpty() ? QString(kSlabFace) : script;
}

QUrl App::PictureUrl(const QString& p_picture, const QString& p_fallback, QSizeF p_size, QColor p_tint,
                     bool p_crop) const
{
    using Pictures::Fit;
    // From logical to device pixels: 300 by 200 at a ratio of 1.5 asks for 450 by 300.
    const QSize pixels = (p_size * _pixelRatio).toSize();
    return Pictures::Url(p_picture, p_fallback, {InSteps(pixels.width()), InSteps(pixels.height())}, p_tint,
                         p_crop ? Fit::Cover : Fit::Inside);
}

QColor App::CentreColour(const QString& p_picture) const
{
    constexpr QSize kSample{32, 32};
    const QImage image = p_picture.isEmpty() ? QImage() : Pictures::Load(p_picture, kSample);
    // The middle is taken from the loaded image's own size, which need not be square like the
    // sample.
    return image.isNull() ? QColor(Qt::white) : image.pixelColor(image.width() / 2, image.height() / 2);
}

QString App::Capitals(const QString& p_text) const
{
    // The leading colons reach the free function; without them the method would call itself
    // without end.
    return ::Capitals(p_text);
}
