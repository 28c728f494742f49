/*
 * Announces when texts must be looked up again and decides which font draws them. Scene loads and
 * language changes both end in TranslateScene, which compares the font with the last one and then
 * signals. The connections are made when Instance is first called, so events before that go
 * unnoticed.
 */
#include "localisation/scene_translator.h"

#include "engine/scenes.h"
#include "model/model_events.h"
#include "model/player_settings.h"

SceneTranslator::SceneTranslator() : _activeFontAsset(GetFontToUse(PlayerSettings::GetInstance().Language))
{
    connect(&SceneEvents::Get(), &SceneEvents::Loaded, this, &SceneTranslator::TranslateScene);
    connect(&ModelEvents::Get(), &ModelEvents::LanguageChanged, this, &SceneTranslator::TranslateScene);
}

SceneTranslator& SceneTranslator::Instance()
{
    static SceneTranslator instance;
    return instance;
}

void SceneTranslator::TranslateScene()
{
    const QString font = GetFontToUse(PlayerSettings::GetInstance().Language);
    if (font != _activeFontAsset) {
        // Stored before the signal, because whoever hears FontChanged reads the property back.
        // From French to German both are empty and only Translated is sent.
        _activeFontAsset = font;
        emit FontChanged();
    }
    emit Translated();
}

QString SceneTranslator::GetFontToUse(GameLanguages p_gameLanguage)
{
    switch (p_gameLanguage) {
    case GameLanguages::CNS:
    case GameLanguages::CNT: return "Noto Sans CJK SC";
    case GameLanguages::JP: return "Noto Sans CJK JP";
    case GameLanguages::KR: return "Noto Sans CJK KR";
    default: return {};
    }
}

QString SceneTranslator::FaceOf(GameLanguages p_gameLanguage, const char* p_themeFace)
{
    const QString script = GetFontToUse(p_gameLanguage);
    return script.isEmpty() ? QString(p_themeFace) : script;
}

QStringList SceneTranslator::FacesOf(GameLanguages p_gameLanguage)
{
    QStringList faces;
    // French yields all three theme faces, Japanese a single one, since its script face replaces
    // each of them.
    for (const char* face : {kBodyFace, kCondensedFace, kSlabFace})
        if (const QString drawn = FaceOf(p_gameLanguage, face); !faces.contains(drawn))
            faces << drawn;
    return faces;
}
