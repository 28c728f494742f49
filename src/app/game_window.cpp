#include "app/game_window.h"

#include "app/qml_module.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "localisation/scene_translator.h"
#include "ui/panel.h"
#include "ui/widgets/app.h"
#include "ui/widgets/pictures.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

namespace {
constexpr QSize kSmallestWindow{640, 300};
constexpr QSize kIconSize{128, 128};

std::unique_ptr<QQmlContext> ContextOfPanels(QQmlEngine& p_engine)
{
    auto context = std::make_unique<QQmlContext>(&p_engine);
    for (SceneObject* object : Scenes::Objects())
        if (auto* panel = dynamic_cast<Panel*>(object))
            context->setContextProperty(panel->metaObject()->className(), panel);
    return context;
}
} // namespace

void GameWindow::PrepareQt()
{
    // Drawing on the game's own thread lets the board read the game's state as it draws.
    qputenv("QSG_RENDER_LOOP", "basic");
    // The window has no depth buffer: the items are drawn back to front.
    qputenv("QSG_NO_DEPTH_BUFFER", "1");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

GameWindow::GameWindow() : _app(QmlModule::Install(_engine)), _input(*this, _app)
{
    setTitle("Salient");
    setIcon(QPixmap::fromImage(Pictures::Load("UI/App icon", kIconSize)));
    setMinimumSize(kSmallestWindow);
    setColor(Qt::black);
    // Nothing is drawn by depth, and nothing is clipped but by rectangles, which need no stencil either. Software
    // OpenGL would otherwise clear both at every frame, which costs a board at rest a fifth of its frame.
    QSurfaceFormat surface = format();
    surface.setDepthBufferSize(0);
    surface.setStencilBufferSize(0);
    setFormat(surface);

    connect(this, &QWindow::widthChanged, this, &GameWindow::FitContent);
    connect(this, &QWindow::heightChanged, this, &GameWindow::FitContent);
    connect(this, &QQuickWindow::frameSwapped, this, &GameWindow::LayOutAgain);
    const SceneEvents* scenes = &SceneEvents::Get();
    connect(scenes, &SceneEvents::Loaded, this, &GameWindow::ShowScene);
    connect(scenes, &SceneEvents::Unloading, this, &GameWindow::Clear);
    connect(scenes, &SceneEvents::QuitRequested, this, &QWindow::close, Qt::QueuedConnection);
}

GameWindow::~GameWindow()
{
    Clear();
}

void GameWindow::ShowScene(const QString& p_name)
{
    SceneTranslator::Instance().TranslateScene();
    ShowQml(QmlModule::FileUrl(p_name + "Scene"));
}

bool GameWindow::ShowQml(const QUrl& p_file)
{
    Clear();
    FitContent();
    _panels = ContextOfPanels(_engine);
    QQmlComponent component(&_engine, p_file);
    const QVariantMap placement{
        {"parent", QVariant::fromValue(contentItem())}, {"width", width()}, {"height", height()}};
    if (component.isReady())
        _root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(placement, _panels.get())));
    if (!_root)
        qCritical().noquote() << component.errorString();
    return _root != nullptr;
}

// The QML goes before the panels do, so that no binding ever finds its panel missing.
void GameWindow::Clear()
{
    _root.reset();
    _panels.reset();
}

void GameWindow::FitContent()
{
    _app.SetSize(size(), devicePixelRatio());
    if (_root)
        _root->setSize(size());
    _isLaidOutAgain = false;
}

namespace {
// Qt's layouts, busy with a new size of their own, miss a new size that their items ask for at the same moment, such
// as a button whose font the theme has just changed with the window's size: the button would keep the width that it
// had before. A layout told that an item changed asks all its items again.
void AskItemsAgain(QQuickItem& p_item)
{
    if (p_item.inherits("QQuickLayout"))
        QMetaObject::invokeMethod(&p_item, "invalidateSenderItem");
    for (QQuickItem* child : p_item.childItems())
        AskItemsAgain(*child);
}
} // namespace

// Once the window's new size is drawn, the screen is laid out once more.
void GameWindow::LayOutAgain()
{
    if (std::exchange(_isLaidOutAgain, true))
        return;
    AskItemsAgain(*contentItem());
}

bool GameWindow::event(QEvent* p_event)
{
    if (p_event->isInputEvent()) {
        emit InputArriving();
        _input.Feed(static_cast<QInputEvent&>(*p_event));
    } else if (p_event->type() == QEvent::FocusIn) {
        Scenes::NotifyAppFocus(true);
    } else if (p_event->type() == QEvent::FocusOut) {
        Input::ReleaseAll();
        Scenes::NotifyAppFocus(false);
    }
    return QQuickWindow::event(p_event);
}
