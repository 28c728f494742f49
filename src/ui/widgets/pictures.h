#pragma once

#include <QColor>
#include <QImage>
#include <QUrl>

class QQmlEngine;

// A picture is named by a built-in resource path or by the full path of a mod's file.
namespace Pictures {

enum class Fit { Inside, Cover };

// In its own proportions, to fit or to cover that size; an SVG is drawn at that size. Null if it cannot be read.
QImage Load(const QString& p_picture, QSize p_size, Fit p_fit = Fit::Inside);
// The picture's shape in one colour.
QImage Tinted(QImage p_image, QColor p_colour);
// A file that decodes, and is not too large to be held.
bool IsReadable(const QString& p_file);

// How QML's Image asks for all this.
QUrl Url(const QString& p_picture, const QString& p_fallback, QSize p_size, QColor p_tint, Fit p_fit);
void ServeTo(QQmlEngine& p_engine);

} // namespace Pictures
