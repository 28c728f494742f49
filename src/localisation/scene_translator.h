#pragma once

#include "localisation/game_languages.h"

#include <QObject>
#include <QStringList>

// The theme's own faces: running text, controls and figures, titles. They draw every language whose script has no
// face of its own.
inline constexpr const char* kBodyFace = "Roboto";
inline constexpr const char* kCondensedFace = "Roboto Condensed";
inline constexpr const char* kSlabFace = "Roboto Slab";

// Tells the labels on screen when to look their texts up again, and in which font to show them. It does so for each
// new scene and after each change of language.
class SceneTranslator : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString scriptFont READ GetActiveFontAsset NOTIFY FontChanged)

public:
    static SceneTranslator& Instance();

    void TranslateScene();

    // The font family that covers the language's script; empty where the theme's own fonts do.
    static QString GetFontToUse(GameLanguages p_gameLanguage);
    // The face that draws the language where the theme asks for p_themeFace: the panels and the board's lettering
    // alike.
    static QString FaceOf(GameLanguages p_gameLanguage, const char* p_themeFace);
    // Every face that draws the language's texts somewhere on screen.
    static QStringList FacesOf(GameLanguages p_gameLanguage);
    QString GetActiveFontAsset() const { return _activeFontAsset; }

signals:
    void FontChanged();
    void Translated();

private:
    SceneTranslator();

    QString _activeFontAsset;
};
