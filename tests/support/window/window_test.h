#pragma once

#include "app/game_window.h"
#include "support/model_test.h"

#include <QQuickItem>

inline constexpr QSize kPhone{844, 390};
inline constexpr QSize kTablet{1280, 800};
inline constexpr QSize kDesktop{1920, 1080};

// Drives the real window as a player would, while the game's clock moves only when the test says so. Controls go by
// their object names. Any QML warning fails the test, and a control that is not there ends it.
class WindowTest : public ModelTest {
protected:
    WindowTest();
    ~WindowTest() override;

    // The window keeps this size whatever the settings say.
    void Resize(QSize p_size);
    void Enter(const QString& p_scene);
    GameWindow& Window() { return *_window; }

    // A few frames of the game, and the screen brought up to date. Every action ends with it.
    void Settle();
    void FastForward(double p_gameSeconds);
    bool FastForwardUntil(const std::function<bool()>& p_condition, double p_timeoutSeconds = 600);
    // Real time, for what QML times itself: tooltips and animations.
    void Wait(int p_milliseconds);

    // Among what is visible now; null if there is none.
    QQuickItem* Find(const QString& p_name);
    bool IsVisible(const QString& p_name) { return Find(p_name); }
    // Searches lists too, and scrolls the control into sight.
    QQuickItem& Reach(const QString& p_name);
    QPoint CentreOf(const QString& p_name);
    // The folders and files that the game asked the desktop to show, in order.
    QStringList OpenedPaths() const;
    // The web addresses that the game asked the desktop to open, in order.
    QStringList OpenedUrls() const;
    QString TextOf(const QString& p_name) { return Reach(p_name).property("text").toString(); }
    // For the controls that Qt draws itself, which have no names: the visible one that says this.
    QPoint CentreOfText(const QString& p_text);
    QStringList VisibleTexts();

    void Hover(QPoint p_point);
    void Click(QPoint p_point, Qt::MouseButton p_button = Qt::LeftButton);
    void Drag(QPoint p_from, QPoint p_to, Qt::MouseButton p_button = Qt::LeftButton);
    void Wheel(QPoint p_point, int p_notches);
    void Hover(const QString& p_name) { Hover(CentreOf(p_name)); }
    void Click(const QString& p_name) { Click(CentreOf(p_name)); }

    void TouchDown(QPoint p_point);
    void TouchUp(QPoint p_point);
    void Tap(QPoint p_point);
    void Swipe(QPoint p_from, QPoint p_to);
    // Two fingers, from one distance apart to another.
    void Pinch(QPoint p_centre, int p_from, int p_to);
    void Tap(const QString& p_name) { Tap(CentreOf(p_name)); }
    void ClickOrTap(const QString& p_name, bool p_byTouch) { p_byTouch ? Tap(p_name) : Click(p_name); }

    void KeyDown(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers = {});
    void KeyUp(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers = {});
    void Press(Qt::Key p_key, Qt::KeyboardModifiers p_modifiers = {});
    // Replaces the field's text.
    void Type(const QString& p_field, const QString& p_text);
    // Replaces the text of the field that has the keyboard, letter by letter.
    void Retype(const QString& p_text);
    // From the main menu, a new map of this name and size opened in the editor.
    void OpenNewMapInEditor(const QString& p_name, int p_width, int p_height)
    {
        Click("play");
        Click("openMapEditor");
        Type("mapEditorMenu.name", p_name);
        Type("mapEditorMenu.sizeX", QString::number(p_width));
        Type("mapEditorMenu.sizeY", QString::number(p_height));
        Click("mapEditorMenu.new");
    }
    // In the editor, with a side selected: the store's first kind bought for it, and chosen in its reserve.
    void BuyTheFirstKindInTheEditor(bool p_byTouch = false);

    // From the main menu to the briefing of a campaign's first battle, or of a standalone battle played by its first
    // side. True once the battle's scene is there.
    bool StartCampaign(const QString& p_country, const QString& p_front, const QString& p_year);
    bool StartStandaloneBattle(const QString& p_title);
    // From the main menu to a standalone battle's sides, the first a human's who plays first.
    void ChooseScenario(const QString& p_title);

    // No text lacks its translation or shows the English that its language's table translates, no control is outside
    // the window or leaves the panel that holds it, no two texts of one panel overlap, and a text cut short shows
    // itself whole in a tooltip. (A missing picture is a warning.) The screen's name goes into what fails.
    void ExpectFinishedScreen(const QString& p_screen = "the screen");
    // Saves "screenshots/<name>-<width>x<height>.png" in the build folder.
    void Screenshot(const QString& p_name);
    // Both, as a phone, a tablet and a desktop.
    void InspectAtEverySize(const QString& p_name);

private:
    struct Platform;

    void Draw();
    QQuickItem* FindInLists(const std::function<QQuickItem*()>& p_find);

    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<Platform> _platform;
    QtMessageHandler _usualHandler;
};
