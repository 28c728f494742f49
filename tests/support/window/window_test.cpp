/*
 * Runs tests against a real, shown GameWindow: Qt handles events and drawing, while the game's
 * Scheduler moves on by calls made here. A control is looked up by object name or text among the
 * visible items, searched for through the rows of lists if need be, and turned into a point in the
 * window for simulated input. Settle ties the two clocks together, running a few game ticks and
 * then drawing a frame, so that positions read afterwards are current. The free functions judge
 * single items by walking up their parents, and ExpectFinishedScreen applies them to the whole
 * screen. A message handler, in place for the fixture's whole life, turns QML warnings into
 * failures.
 */
#include "support/window/window_test.h"

#include "app/system_desktop.h"
#include "content/databases.h"
#include "engine/key_code.h"
#include "engine/scenes.h"
#include "localisation/locale.h"
#include "localisation/localization_manager.h"
#include "model/platform.h"
#include "model/unit.h"
#include "ui/battle/store/store.h"
#include "ui/scenes.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kFramesToSettle = 3;
// Real milliseconds, not game time: QML animations run on Qt's own clock, so ticking the Scheduler
// would not finish them.
constexpr int kLongestAnimationMs = 220;

// Installed for the whole process, so it also receives messages that have nothing to do with QML;
// those, and QML's debug and info output, are just printed. ADD_FAILURE is not fatal: the test
// runs on and can report several warnings.
void FailOnQmlWarning(QtMsgType p_type, const QMessageLogContext& p_context, const QString& p_message)
{
    // The source file may stand in the message or in its context. The context's file can be null,
    // which makes an empty QByteArray and simply does not match.
    const bool isFromQml = p_message.contains(".qml") || QByteArray(p_context.file).endsWith(".qml") ||
                           p_message.contains("Qt Quick") || p_message.startsWith("QQ");
    if (isFromQml && p_type != QtDebugMsg && p_type != QtInfoMsg)
        ADD_FAILURE() << p_message.toStdString();
    else
        std::cerr << p_message.toStdString() << '\n';
}

// Depth first, a parent before its children, which decides which item a search finds first when
// several match.
void CollectVisible(QQuickItem& p_parent, QList<QQuickItem*>& o_items)
{
    for (QQuickItem* item : p_parent.childItems()) {
        // Qt reports an item as not visible when an ancestor is hidden, so skipping the whole
        // branch loses nothing. Opacity, clipping and scrolling do not count here: a fully
        // transparent item is still collected.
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

// The search starts at the parent, so calling it on a scroller gives the next one further out.
// Null when there is none.
QQuickItem* ScrollerAround(const QQuickItem& p_item)
{
    QQuickItem* parent = p_item.parentItem();
    return !parent || parent->inherits("QQuickFlickable") ? parent : ScrollerAround(*parent);
}

void ScrollIntoSight(const QQuickItem& p_item)
{
    // From the innermost scroller outwards, with the centre mapped afresh for each, because the
    // scroll before has moved the item.
    for (QQuickItem* scroller = ScrollerAround(p_item); scroller; scroller = ScrollerAround(*scroller)) {
        const QPointF centre = p_item.mapToItem(scroller, p_item.boundingRect().center());
        // Moves nothing while the centre is in view, even if an edge is cut off. Otherwise the
        // item is brought just inside the nearer edge: in a view 100 wide, an item 20 wide with
        // its centre at 130 gives 130 + 10 - 100 = 40, which puts the centre at 90; with its
        // centre at -5 it gives -15, which puts it at 10.
        const auto scroll = [scroller](const char* p_offset, qreal p_at, qreal p_half, qreal p_room) {
            if (p_at < 1 || p_at > p_room - 1) {
                const qreal distance = p_at < 1 ? p_at - p_half : p_at + p_half - p_room;
                scroller->setProperty(p_offset, scroller->property(p_offset).toReal() + distance);
            }
        };
        // Half the item's size is capped at half the view's, so an item larger than the view ends
        // with its centre in the middle instead of beyond the other edge.
        scroll("contentX", centre.x(), std::min(p_item.width(), scroller->width()) / 2, scroller->width());
        scroll("contentY", centre.y(), std::min(p_item.height(), scroller->height()) / 2, scroller->height());
    }
}

std::string Describe(const QQuickItem& p_item)
{
    const QStringList words{p_item.metaObject()->className(), p_item.objectName(), p_item.property("text").toString()};
    return words.join(' ').toStdString();
}

// Whether the item is of this QML type of ours, or of one built on it.
bool IsA(const QQuickItem& p_item, const char* p_type)
{
    // The QML engine names the class of a component as its type name, "_QMLTYPE_" and a number
    // that may differ between runs, so just the part before the number is compared. Walking the
    // superclasses finds the types built on it.
    const QString prefix = QString(p_type) + "_QMLTYPE_";
    for (const QMetaObject* type = p_item.metaObject(); type; type = type->superClass())
        if (QString(type->className()).startsWith(prefix))
            return true;
    return false;
}

// The plate that a control sits on: a card, a sheet, a pop-up, or the frame of a modal panel.
const QQuickItem* PanelAround(const QQuickItem& p_item)
{
    for (const QQuickItem* parent = p_item.parentItem(); parent; parent = parent->parentItem()) {
        // For a Modal the plate is its direct child, not the Modal itself, hence the look one
        // level above the candidate.
        const QQuickItem* grandparent = parent->parentItem();
        if (parent->inherits("QQuickPane") || IsA(*parent, "PointerCard") ||
            (grandparent && IsA(*grandparent, "Modal")))
            return parent;
    }
    return nullptr;
}

// What stands over the rest of the screen: a modal panel, a pop-up, a card at the pointer or one that floats over
// the map. Texts of two layers may lie over each other; texts of one may not.
const QQuickItem* LayerAround(const QQuickItem& p_item)
{
    for (const QQuickItem* parent = p_item.parentItem(); parent; parent = parent->parentItem()) {
        if (IsA(*parent, "Modal") || IsA(*parent, "PointerCard") || parent->inherits("QQuickPopupItem") ||
            (parent->inherits("QQuickPane") && parent->property("floating").toBool()))
            return parent;
    }
    // Null stands for the base screen: two texts outside any layer compare equal and so may not
    // overlap.
    return nullptr;
}

QRectF SceneRect(const QQuickItem& p_item)
{
    // Takes the item's own size, not its boundingRect, which for a Text follows the laid-out lines
    // and may be smaller or larger than the box.
    return p_item.mapRectToScene({{}, p_item.size()});
}

// Where a text's letters show: its lines as laid out, less what the items around it clip away.
QRectF LettersOnScreen(const QQuickItem& p_text)
{
    QRectF letters = p_text.mapRectToScene(p_text.boundingRect());
    // Starts with the text itself, which may clip too. Letters scrolled wholly out of a clipping
    // area leave an empty rectangle, which overlaps nothing.
    for (const QQuickItem* item = &p_text; item; item = item->parentItem())
        if (item->clip())
            letters &= SceneRect(*item);
    return letters;
}

bool IsText(const QQuickItem& p_item)
{
    return p_item.inherits("QQuickText") || p_item.inherits("QQuickTextInput") || p_item.inherits("QQuickTextEdit");
}

bool EffectivelyShown(const QQuickItem& p_item)
{
    // An item's opacity property does not include its parents', though they fade it when drawn, so
    // every ancestor has to be asked.
    for (const QQuickItem* item = &p_item; item; item = item->parentItem())
        if (item->opacity() < 0.05)
            return false;
    return true;
}

bool SaysInTooltip(const QQuickItem& p_item, const QString& p_text)
{
    // A tooltip is recognised by having a "resting" property at all, whatever its value. It may
    // also sit in a Loader, whose item is null until it has loaded.
    QQuickItem* tooltip = p_item.property("resting").isValid() ? const_cast<QQuickItem*>(&p_item) : nullptr;
    if (!tooltip && p_item.inherits("QQuickLoader"))
        tooltip = p_item.property("item").value<QQuickItem*>();
    // The tooltip's text may consist of parts joined by "~~", one of which must equal the wanted
    // text as a whole, apart from case: "Undo~~Ctrl+Z" says "undo" but not "und".
    return tooltip && tooltip->property("resting").isValid() && tooltip->isEnabled() &&
           tooltip->property("text").toString().split("~~").contains(p_text, Qt::CaseInsensitive);
}

// A text cut short shows itself whole in a tooltip, its own or that of the control whose caption it is.
bool HasWholeTextTooltip(const QQuickItem& p_text)
{
    // A Text keeps its full string in this property even while it draws it shortened.
    const QString text = p_text.property("text").toString();
    for (const QQuickItem* item = &p_text; item; item = item->parentItem()) {
        // Going up one level at a time, this covers the text's own children, then its siblings,
        // then those of its parent, and so on.
        const QList<QQuickItem*> children = item->childItems();
        if (std::ranges::any_of(children, [&](const QQuickItem* p_child) { return SaysInTooltip(*p_child, text); }))
            return true;
        // The button's own children have been looked at by now. A tooltip further out would belong
        // to something else than this caption.
        if (item->inherits("QQuickAbstractButton"))
            return false;
    }
    return false;
}

// The English texts that the active table translates, each with its translation: a screen that shows one of them
// shows English left behind. A text that the table keeps in English under some key, as a name or a word that the
// language borrows, may show as it is.
QHash<QString, QString> EnglishThatTheTableTranslates()
{
    const std::shared_ptr<const Locale_Base>& table = LocalizationManager::activeLocale;
    // With no table or with English active, the empty result switches the check off.
    if (!table || table->language == GameLanguages::EN)
        return {};
    QHash<QString, QString> translated;
    // One English text may stand under several keys. If the table translates "Radio" under one and
    // keeps it under another, a screen showing "Radio" may be right, so the text has to be
    // dropped. That is done after the loop, since the keeping key may come last.
    QSet<QString> kept;
    for (const auto& [key, text] : table->keyValuePairs) {
        const std::optional<QString> english = Locale_EN::Find(key);
        // Skips keys that English lacks, and texts of digits and signs alone, which read the same
        // in any language.
        if (!english || std::ranges::none_of(*english, [](QChar c) { return c.isLetter(); }))
            continue;
        // Where keys share an English text but differ in translation, the first one met stays. It
        // is used just for the wording of the failure.
        if (*english == text)
            kept.insert(*english);
        else if (!translated.contains(*english))
            translated.insert(*english, text);
    }
    for (const QString& english : kept)
        translated.remove(english);
    // A unit kind goes by its record's name in every language, as "Somua S35" does; some are plain words.
    for (const auto& unit : StaticClass::GetAllUnits())
        translated.remove(unit->Name);
    return translated;
}

// Texts that are not the interface's to translate: what a field holds for the player to edit, and the name on a
// key's cap.
bool IsTheInterfacesText(const QQuickItem& p_text)
{
    if ((p_text.inherits("QQuickTextInput") || p_text.inherits("QQuickTextEdit")) &&
        !p_text.property("readOnly").toBool())
        return false;
    // On a key's cap, the one text still checked is the wording for KeyCode::None, which names no
    // key.
    for (const QQuickItem* item = &p_text; item; item = item->parentItem())
        if (item->objectName().startsWith("key."))
            return p_text.property("text").toString() == KeyName(KeyCode::None);
    return true;
}

// Within a list or a scrolled area, a control may leave the panel along the way it scrolls, but not across it.
bool LeavesItsHolder(const QQuickItem& p_item, QString& o_holder)
{
    // Of a text, what shows is its letters, which may take less room than its box.
    const QRectF place =
        p_item.inherits("QQuickText") ? p_item.mapRectToScene(p_item.boundingRect()) : SceneRect(p_item);
    const QQuickItem* panel = PanelAround(p_item);
    // The nearest holder decides, be it a scrolled area or the panel. An item in a scrolled area
    // is not measured against the panel outside it; the area itself is, when ExpectFinishedScreen
    // comes to it.
    for (const QQuickItem* parent = p_item.parentItem(); parent; parent = parent->parentItem()) {
        if (parent->inherits("QQuickFlickable")) {
            // One unit of slack on each side, so that fractional positions do not count as
            // leaving.
            const QRectF view = SceneRect(*parent).adjusted(-1, -1, 1, 1);
            // Content 500 wide in an area 300 wide scrolls across, so an item past its right edge
            // is accepted; if the content is no higher than the area, the same item sticking out
            // below is reported.
            const bool scrollsAcross = parent->property("contentWidth").toReal() > parent->width() + 1;
            const bool scrollsDown = parent->property("contentHeight").toReal() > parent->height() + 1;
            const bool outAcross = place.left() < view.left() || place.right() > view.right();
            const bool outDown = place.top() < view.top() || place.bottom() > view.bottom();
            // Filled in even when the result is false, and left alone when no holder is found, so
            // it means something to the caller only after true.
            o_holder = "its scrolled area " + QString::fromStdString(Describe(*parent));
            return (outAcross && !scrollsAcross) || (outDown && !scrollsDown);
        }
        if (parent == panel) {
            o_holder = "its panel " + QString::fromStdString(Describe(*parent));
            return !SceneRect(*parent).adjusted(-1, -1, 1, 1).contains(place);
        }
    }
    return false;
}
} // namespace

// Records what the game asks the desktop to open instead of opening it. It registers itself as the
// display device on construction and keeps a reference to the window, which must therefore outlive
// it.
struct WindowTest::Platform : DisplayDevice, SystemDesktop {
    explicit Platform(QQuickWindow& p_window) : SystemDesktop(p_window), window(p_window)
    {
        DisplayDevice::Install(this);
    }
    // Without this the installed pointer would go on pointing to a destroyed object.
    ~Platform() override { DisplayDevice::Install(nullptr); }

    // Follows the window, so Resize also changes the screen size that the game is told.
    QSize ScreenSize() const override { return window.size(); }
    void OpenUrl(const QString& p_address) override { openedUrls.append(p_address); }
    void OpenPath(const QString& p_path) override { openedPaths.append(p_path); }

    QQuickWindow& window;
    QStringList openedPaths;
    QStringList openedUrls;
};

// The handler is swapped in the initialiser, before the body creates the window, so warnings from
// loading its QML fail the test too.
WindowTest::WindowTest() : _usualHandler(qInstallMessageHandler(FailOnQmlWarning))
{
    RegisterScenes();
    _window = std::make_unique<GameWindow>();
    _platform = std::make_unique<Platform>(*_window);
    _window->setGeometry({{0, 0}, kTablet});
    _window->show();
    _window->requestActivate();
    // An EXPECT, as GoogleTest's fatal assertions cannot be used in a constructor. Key events go
    // to the active window, hence the wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(_window.get()));
}

// The platform goes before the window it refers to, and the usual handler comes back last, so that
// QML warnings during the teardown still count.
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
    // The window system may apply a resize later, so this runs the event loop until the content
    // has the size, and fails when Qt's default time limit runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return _window->contentItem()->size() == p_size; }));
    // The screen takes the window's new size once that is drawn.
    Settle();
    Settle();
}

void WindowTest::Enter(const QString& p_scene)
{
    Scenes::Load(p_scene);
    Settle();
}

bool WindowTest::StartCampaign(const QString& p_country, const QString& p_front, const QString& p_year)
{
    // The order is that of the menus, as a button has to be on screen when its turn comes; Click
    // throws from Reach if it is not. For a year "1939" the button is "campaign.1939".
    for (const QString& button : {QString("play"), QString("openCampaigns"), "campaign." + p_country,
                                  "campaign." + p_front, "campaign." + p_year, QString("campaigns.start")})
        Click(button);
    // Ten seconds of game time, not of real time.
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
    // A failed ASSERT returns from this method alone; the test that called it carries on.
    ASSERT_TRUE(IsVisible("store"));
    // The add button carries the name of its kind, so the name is taken from the open store's
    // catalogue.
    const QString kind = StoreGO::instance->catalogue[0].name;
    ClickOrTap("store.add." + kind, p_byTouch);
    ClickOrTap("store.buy", p_byTouch);
    ASSERT_TRUE(IsVisible("reserve"));
    ClickOrTap("reserve.unit.0", p_byTouch);
}

void WindowTest::Settle()
{
    // Each round handles waiting events, ticks the game once and then does the window's work for
    // after a frame. Settle therefore moves the game's clock by three ticks every time, which a
    // test that counts game time has to allow for.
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
    // processEvents may leave objects given to deleteLater alive. Deleting them here keeps items
    // that QML has discarded from being found afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A window that is not exposed swaps no frames, and the wait below would last until its time
    // limit.
    if (!_window->isExposed())
        return;
    // Set up before the update is asked for, so that the swap cannot slip by unseen.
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
    // Taken before Settle, whose further ticks may change what the condition looked at.
    const bool cameTrue = Scheduler::RunUntil(p_condition, p_timeoutSeconds);
    Settle();
    return cameTrue;
}

void WindowTest::Wait(int p_milliseconds)
{
    // Runs Qt's event loop without ticking the Scheduler.
    QTest::qWait(p_milliseconds);
    Draw();
}

QQuickItem* WindowTest::Find(const QString& p_name)
{
    const QList<QQuickItem*> items = VisibleItems(*_window);
    const auto found = std::ranges::find(items, p_name, &QObject::objectName);
    return found == items.end() ? nullptr : *found;
}

// A list view creates items just for the rows in or near its view, so a control in a far row does
// not exist until the list is scrolled there. Every row is brought into view in turn and the
// search repeated; the list stays where the search ended.
QQuickItem* WindowTest::FindInLists(const std::function<QQuickItem*()>& p_find)
{
    constexpr int kPositionContain = 4;
    // Scrolling one list may destroy another nested in its rows. The QPointer then turns null, and
    // the loop checks it again before each row.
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
    // A row that has just been created gets its final place when a frame is drawn, so draw before
    // its position is used.
    if (!item && (item = FindInLists([&] { return Find(p_name); })))
        Draw();
    if (!item) {
        // Taken before the throw, so that the picture shows the screen on which the control was
        // missing.
        Screenshot("missing-control");
        throw std::runtime_error("No control \"" + p_name.toStdString() + "\" is on screen");
    }
    // Needed also for an item found at once, since one that counts as visible may still be
    // scrolled out of its area.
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
        // Limited to controls, so that the match is the button or entry itself and not the plain
        // Text drawn inside it.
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
    // Holds empty texts too, and those that are transparent or scrolled away.
    QStringList texts;
    for (const QQuickItem* item : VisibleItems(*_window))
        if (item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            texts.append(item->property("text").toString());
    return texts;
}

// The first pass checks items one by one and gathers the texts that have letters; the later passes
// check those for leftover English and for overlaps. No failure here is fatal, so one call reports
// everything that is wrong with the screen.
void WindowTest::ExpectFinishedScreen(const QString& p_screen)
{
    const QRectF screen = QRectF({}, _window->size()).adjusted(-1, -1, 1, 1);
    const QList<QQuickItem*> items = VisibleItems(*_window);
    QList<const QQuickItem*> texts;
    for (const QQuickItem* item : items) {
        // An item without such a property yields an empty string, which passes.
        for (const char* text : {"text", "tooltip", "placeholderText"})
            EXPECT_FALSE(item->property(text).toString().contains(kNoTranslation)) << Describe(*item);
        // Every switch and slider says what it changes.
        const bool isSwitchOrSlider = item->property("isOn").isValid() || item->property("valueText").isValid();
        if (isSwitchOrSlider && item->property("tooltip").toString().isEmpty())
            ADD_FAILURE() << Describe(*item) << " has no tooltip";

        const bool isControl = item->inherits("QQuickControl") || IsText(*item) || item->inherits("QQuickFlickable");
        const QRectF place = SceneRect(*item);
        // Containers that draw nothing themselves, items without area and faded-out ones cannot
        // look misplaced, and their texts take no part in the later passes.
        if (!isControl || place.isEmpty() || !EffectivelyShown(*item))
            continue;
        // Inside a scrolled area an item may rightly lie beyond the window; LeavesItsHolder judges
        // that case.
        if (!ScrollerAround(*item) && !screen.contains(place))
            ADD_FAILURE() << Describe(*item) << " is outside the window of width " << _window->width();
        // A text without letters shows nothing that could stray.
        const bool hasLetters = !item->property("text").toString().trimmed().isEmpty();
        if (item->inherits("QQuickText") && !hasLetters)
            continue;
        QString holder;
        if (LeavesItsHolder(*item, holder))
            ADD_FAILURE() << Describe(*item) << " leaves " << holder.toStdString() << " at width " << _window->width();
        if (!IsText(*item) || !hasLetters)
            continue;
        if (item->property("truncated").toBool() && !HasWholeTextTooltip(*item))
            ADD_FAILURE() << Describe(*item) << " is cut short with no tooltip at width " << _window->width();
        texts.append(item);
    }

    const QHash<QString, QString> leftInEnglish = EnglishThatTheTableTranslates();
    for (const QQuickItem* text : texts) {
        const QString shown = text->property("text").toString();
        // The shown text must equal an English entry as a whole; a sentence that merely contains
        // one does not match.
        if (const auto found = leftInEnglish.constFind(shown);
            found != leftInEnglish.cend() && IsTheInterfacesText(*text))
            ADD_FAILURE() << p_screen.toStdString() << " shows \"" << shown.toStdString()
                          << "\" in English, which its table has as \"" << found->toStdString()
                          << "\": " << Describe(*text);
    }

    // Letters within a pixel or two of each other are a line's leading, not an overlap.
    constexpr qreal kTouching = 3;
    // Runs parallel to texts, index for index, and is worked out once because every pair is
    // compared below.
    QList<QRectF> letters;
    for (const QQuickItem* text : texts)
        letters.append(LettersOnScreen(*text));
    for (qsizetype one = 0; one < texts.size(); ++one) {
        for (qsizetype other = one + 1; other < texts.size(); ++other) {
            // Both sides must reach the limit: a strip 40 wide and 2 high is let pass, a patch of
            // 5 by 4 is reported.
            const QRectF both = letters[one] & letters[other];
            if (both.width() < kTouching || both.height() < kTouching)
                continue;
            // A text may lie within another by design, as a placeholder does in its field.
            if (texts[one]->isAncestorOf(texts[other]) || texts[other]->isAncestorOf(texts[one]))
                continue;
            if (LayerAround(*texts[one]) != LayerAround(*texts[other]))
                continue;
            ADD_FAILURE() << Describe(*texts[one]) << " overlaps " << Describe(*texts[other]) << " at width "
                          << _window->width();
        }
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
        // Saved before the checks, so that each size has its picture whatever they report.
        Screenshot(p_name);
        ExpectFinishedScreen(p_name);
    }
    // Gives the test back the size it had, though the game's clock has moved on through the Settle
    // calls in each Resize.
    Resize(before);
}
