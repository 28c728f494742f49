/*
 * Gives a QML engine what the scenes need from C++: the registered types, the import path into the
 * resources, the pictures and the translated texts. Types are registered once per process, the
 * rest is done for each engine.
 */
#include "app/qml_module.h"

#include "battlefield/view/board_view.h"
#include "battlefield/view/minimap_picture.h"
#include "localisation/localization_manager.h"
#include "localisation/scene_translator.h"
#include "ui/widgets/app.h"
#include "ui/widgets/pictures.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTranslator>

// The macro must stand outside any namespace.
static void LinkResources()
{
    Q_INIT_RESOURCE(salient_qml);
}

namespace {
constexpr const char* kModule = "Salient";
constexpr QLatin1StringView kImportPath{"qrc:/qml"};

void RegisterTypes()
{
    LinkResources();
    qmlRegisterTypesAndRevisions<App, BoardView, MinimapPicture>(kModule, 1);
}

class GameTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // No translation file is loaded, so the base class would report itself as empty.
    bool isEmpty() const override { return false; }

    // Qt's own texts come with a context, and ours without.
    QString translate(const char* p_context, const char* p_key, const char*, int) const override
    {
        if (p_context)
            return {};
        const QString text = LocalizationManager::Translate(QString::fromUtf8(p_key));
        // Qt takes a null string for a missing text and would show the key; an empty one is shown
        // as it is.
        return text.isNull() ? QString("") : text;
    }
};
} // namespace

App& QmlModule::Install(QQmlEngine& p_engine)
{
    [[maybe_unused]] static const bool isRegistered = (RegisterTypes(), true);
    p_engine.addImportPath(kImportPath);
    Pictures::ServeTo(p_engine);
    // The engine is the parent, so the translator goes with it.
    QCoreApplication::installTranslator(new GameTexts(&p_engine));
    QObject::connect(&SceneTranslator::Instance(), &SceneTranslator::Translated, &p_engine, &QQmlEngine::retranslate);
    return *p_engine.singletonInstance<App*>(qmlTypeId(kModule, 1, 0, "App"));
}

// "MainScene" gives qrc:/qml/Salient/MainScene.qml.
QUrl QmlModule::FileUrl(const QString& p_typeName)
{
    return QUrl(kImportPath + '/' + kModule + '/' + p_typeName + ".qml");
}
