#include "support/window/window_test.h"

#include "app/system_desktop.h"
#include "engine/scenes.h"
#include "localisation/localization_manager.h"
#include "model/platform.h"
#include "ui/battle/store/store.h"
#include "ui/scenes.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kFramesToSettle = 3;
constexpr int kLongestAnimationMs = 220;

void FailOnQmlWarning(QtMsgType p_type, const QMessageLogContext& p_context, const QString& p_message)
{
    const bool isFromQml = p_message.contains(".qml") || QByteArray(p_context.file).endsWith(".qml") ||
                           p_message.contains("Qt Quick") || p_message.startsWith("QQ");
    if (isFromQml && p_type != QtDebugMsg && p_type != QtInfoMsg)
        ADD_FAILURE() << p_message.toStdString();
    else
        std::cerr << p_message.toStdString() << '\n';
}

void CollectVisible(QQuickItem& p_parent, QList<QQuickItem*>& o_items)
{
    for (QQuickItem* item : p_parent.childItems()) {
        if (!item->isVisible())
            continue;
        o_items.append(item);
        CollectVisible(*item, o_items);
    }
}

QList<QQuickItem*> VisibleItems(QQuickWindow& p_window)
{
    QList<QQuickItem*> items;
    CollectVisible(*p_window.contentItem(), items);
    return items;
}

QQuickItem* ScrollerAround(const QQuickItem& p_item)
{
    QQuickItem* parent = p_item.parentItem();
    return !parent || parent->inherits("QQuickFlickable") ? parent : ScrollerAround(*parent);
}

void ScrollIntoSight(const QQuickItem& p_item)
{
    for (QQuickItem* scroller = ScrollerAround(p_item); scroller; scroller = ScrollerAround(*scroller)) {
        const QPointF centre = p_item.mapToItem(scroller, p_item.boundingRect().center());
        const auto scroll = [scroller](const char* p_offset, qreal p_at, qreal p_half, qreal p_room) {
            if (p_at < 1 || p_at > p_room - 1) {
                const qreal distance = p_at < 1 ? p_at - p_half : p_at + p_half - p_room;
                scroller->setProperty(p_offset, scroller->property(p_offset).toReal() + distance);
            }
        };
        scroll("contentX", centre.x(), std::min(p_item.width(), scroller->width()) / 2, scroller->width());
        scroll("contentY", centre.y(), std::min(p_item.height(), scroller->height()) / 2, scroller->height());
    }
}

std::string Describe(const QQuickItem& p_item)
{
    const QStringList words{p_item.metaObject()->className(), p_item.objectName(), p_item.property("text").toString()};
    return words.join(' ').toStdString();
}
} // namespace

struct WindowTest::Platform : DisplayDevice, SystemDesktop {
    explicit Platform(QQuickWindow& p_window) : SystemDesktop(p_window), window(p_window)
    {
        DisplayDevice::Install(this);
    }
    ~Platform() override { DisplayDevice::Install(nullptr); }

    QSize ScreenSize() const override { return window.size(); }
    void OpenUrl(const QString& p_address) override { openedUrls.append(p_address); }
    void OpenPath(const QString& p_path) override { openedPaths.append(p_path); }

    QQuickWindow& window;
    QStringList openedPaths;
    QStringList openedUrls;
};

WindowTest::WindowTest() : _usualHandler(qInstallMessageHandler(FailOnQmlWarning))
{
    RegisterScenes();
    _window = std::make_unique<GameWindow>();
    _platform = std::make_unique<Platform>(*_window);
    _window->setGeometry({{0, 0}, kTablet});
    _window->show();
    _window->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(_window.get()));
}

WindowTest::~WindowTest()
{
    Scheduler::Reset();
    _platform.reset();
    _window.reset();
    qInstallMessageHandler(_usualHandler);
}

QStringList WindowTest::OpenedPaths() const
{
    return _platform->openedPaths;
}

QStringList WindowTest::OpenedUrls() const
{
    return _platform->openedUrls;
}

void WindowTest::Resize(QSize p_size)
{
    _window->resize(p_size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return _window->contentItem()->size() == p_size; }));
    Settle();
}

void WindowTest::Enter(const QString& p_scene)
{
    Scenes::Load(p_scene);
    Settle();
}

bool WindowTest::StartCampaign(const QString& p_country, const QString& p_front, const QString& p_year)
{
    for (const QString& button : {QString("play"), QString("openCampaigns"), "campaign." + p_country,
                                  "campaign." + p_front, "campaign." + p_year, QString("campaigns.start")})
        Click(button);
    return FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10);
}

bool WindowTest::StartStandaloneBattle(const QString& p_title)
{
    ChooseScenario(p_title);
    Click("scenarios.start");
    return FastForwardUntil([] { return Scenes::ActiveName() == SceneNames::kGame; }, 10);
}

void WindowTest::ChooseScenario(const QString& p_title)
{
    Click("play");
    Click("openScenarios");
    Click("file." + p_title);
    FastForward(1);
    Click("side.0.player");
    Click("side.0.first");
}

void WindowTest::BuyTheFirstKindInTheEditor(bool p_byTouch)
{
    ClickOrTap("editor.storeButton", p_byTouch);
    ASSERT_TRUE(IsVisible("store"));
    const QString kind = StoreGO::instance->catalogue[0].name;
    ClickOrTap("store.add." + kind, p_byTouch);
    ClickOrTap("store.buy", p_byTouch);
    ASSERT_TRUE(IsVisible("reserve"));
    ClickOrTap("reserve.unit.0", p_byTouch);
}

void WindowTest::Settle()
{
    for (int frame = 0; frame < kFramesToSettle; ++frame) {
        QCoreApplication::processEvents();
        Scheduler::Tick(Scheduler::kFrameSeconds);
        _window->AfterFrame();
    }
    Draw();
}

// Layouts take their places only when a frame is drawn.
void WindowTest::Draw()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!_window->isExposed())
        return;
    QSignalSpy drawn(_window.get(), &QQuickWindow::frameSwapped);
    _window->update();
    drawn.wait();
}

void WindowTest::FastForward(double p_gameSeconds)
{
    Scheduler::RunFor(p_gameSeconds);
    Settle();
}

bool WindowTest::FastForwardUntil(const std::function<bool()>& p_condition, double p_timeoutSeconds)
{
    const bool cameTrue = Scheduler::RunUntil(p_condition, p_timeoutSeconds);
    Settle();
    return cameTrue;
}

void WindowTest::Wait(int p_milliseconds)
{
    QTest::qWait(p_milliseconds);
    Draw();
}

QQuickItem* WindowTest::Find(const QString& p_name)
{
    const QList<QQuickItem*> items = VisibleItems(*_window);
    const auto found = std::ranges::find(items, p_name, &QObject::objectName);
    return found == items.end() ? nullptr : *found;
}

QQuickItem* WindowTest::FindInLists(const std::function<QQuickItem*()>& p_find)
{
    constexpr int kPositionContain = 4;
    QList<QPointer<QQuickItem>> lists;
    for (QQuickItem* item : VisibleItems(*_window))
        if (item->inherits("QQuickItemView"))
            lists.append(item);
    for (const QPointer<QQuickItem>& list : lists) {
        for (int row = 0; list && row < list->property("count").toInt(); ++row) {
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, kPositionContain));
            if (QQuickItem* found = p_find())
                return found;
        }
    }
    return nullptr;
}

QQuickItem& WindowTest::Reach(const QString& p_name)
{
    QQuickItem* item = Find(p_name);
    if (!item && (item = FindInLists([&] { return Find(p_name); })))
        Draw();
    if (!item) {
        Screenshot("missing-control");
        throw std::runtime_error("No control \"" + p_name.toStdString() + "\" is on screen");
    }
    ScrollIntoSight(*item);
    return *item;
}

QPoint WindowTest::CentreOf(const QString& p_name)
{
    const QQuickItem& item = Reach(p_name);
    return item.mapToScene(item.boundingRect().center()).toPoint();
}

QPoint WindowTest::CentreOfText(const QString& p_text)
{
    // Qt's file dialogs show a file's name in an entry whose own text is empty.
    const auto says = [&](const QQuickItem* p_item) {
        return p_item->inherits("QQuickControl") &&
               (p_item->property("text").toString() == p_text || p_item->property("fileName").toString() == p_text);
    };
    const auto find = [&]() -> QQuickItem* {
        const QList<QQuickItem*> items = VisibleItems(*_window);
        const auto found = std::ranges::find_if(items, says);
        return found == items.end() ? nullptr : *found;
    };
    QQuickItem* item = find();
    if (!item && (item = FindInLists(find))) {
        ScrollIntoSight(*item);
        Draw();
    }
    if (!item) {
        Screenshot("missing-control");
        throw std::runtime_error("No control saying \"" + p_text.toStdString() + "\" is on screen");
    }
    return item->mapToScene(item->boundingRect().center()).toPoint();
}

QStringList WindowTest::VisibleTexts()
{
    QStringList texts;
    for (const QQuickItem* item : VisibleItems(*_window))
        if (item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            texts.append(item->property("text").toString());
    return texts;
}

void WindowTest::ExpectFinishedScreen()
{
    const QRectF screen = QRectF({}, _window->size()).adjusted(-1, -1, 1, 1);
    for (const QQuickItem* item : VisibleItems(*_window)) {
        for (const char* text : {"text", "tooltip", "placeholderText"})
            EXPECT_FALSE(item->property(text).toString().contains(kNoTranslation)) << Describe(*item);
        // Every switch and slider says what it changes.
        const bool isSwitchOrSlider = item->property("isOn").isValid() || item->property("valueText").isValid();
        if (isSwitchOrSlider && item->property("tooltip").toString().isEmpty())
            ADD_FAILURE() << Describe(*item) << " has no tooltip";

        const bool isControl = item->inherits("QQuickControl") || item->inherits("QQuickText") ||
                               item->inherits("QQuickTextInput") || item->inherits("QQuickFlickable");
        const QRectF place = item->mapRectToScene({{}, item->size()});
        if (isControl && !place.isEmpty() && !ScrollerAround(*item) && !screen.contains(place))
            ADD_FAILURE() << Describe(*item) << " is outside the window of width " << _window->width();
    }
}

void WindowTest::Screenshot(const QString& p_name)
{
    Wait(kLongestAnimationMs);
    const QDir folder(QCoreApplication::applicationDirPath() + "/../screenshots");
    folder.mkpath(".");
    const qreal density = _window->devicePixelRatio();
    const QString name = QString("%1-%2x%3%4.png")
                             .arg(p_name)
                             .arg(_window->width())
                             .arg(_window->height())
                             .arg(density == 1 ? QString() : QString("@%1x").arg(density));
    EXPECT_TRUE(_window->grabWindow().save(folder.filePath(name)));
}

void WindowTest::InspectAtEverySize(const QString& p_name)
{
    const QSize before = _window->size();
    for (const QSize size : {kPhone, kTablet, kDesktop}) {
        Resize(size);
        Screenshot(p_name);
        ExpectFinishedScreen();
    }
    Resize(before);
}
