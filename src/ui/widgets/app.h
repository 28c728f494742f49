#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

// What the theme and the controls know of the window that they are in.
class App : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QSizeF size MEMBER _size NOTIFY SizeChanged)
    Q_PROPERTY(QPointF pointer MEMBER _pointer NOTIFY PointerChanged)
    // The player last used a finger, so nothing counts as hovered.
    Q_PROPERTY(bool touchInUse MEMBER _touchInUse NOTIFY TouchInUseChanged)
    Q_PROPERTY(QString scriptFont READ ScriptFont NOTIFY ScriptFontChanged)
    // The face of running text: ours, or the one that the language's script needs.
    Q_PROPERTY(QString bodyFamily READ BodyFamily NOTIFY ScriptFontChanged)
    Q_PROPERTY(QString condensedFamily READ CondensedFamily NOTIFY ScriptFontChanged)
    Q_PROPERTY(QString slabFamily READ SlabFamily NOTIFY ScriptFontChanged)

public:
    App();

    void SetSize(QSizeF p_size, qreal p_pixelRatio);
    void SetPointer(QPointF p_position, bool p_isFinger);
    QPointF Pointer() const { return _pointer; }
    QString ScriptFont() const;
    QString BodyFamily() const;
    QString CondensedFamily() const;
    QString SlabFamily() const;

    Q_INVOKABLE QUrl PictureUrl(const QString& p_picture, const QString& p_fallback, QSizeF p_size, QColor p_tint,
                                bool p_crop) const;
    // White if there is no such picture.
    Q_INVOKABLE QColor CentreColour(const QString& p_picture) const;
    // A caption's capitals, written as its language writes them.
    Q_INVOKABLE QString Capitals(const QString& p_text) const;

signals:
    void SizeChanged();
    void PointerChanged();
    void TouchInUseChanged();
    void ScriptFontChanged();

private:
    void LendBodyFamilyToQt() const;

    QSizeF _size;
    qreal _pixelRatio = 1;
    QPointF _pointer;
    bool _touchInUse = false;
};
