#pragma once

#include "app/input_feed.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

class App;

// Shows the active scene's QML, in which every panel of the scene goes by its class name.
class GameWindow : public QQuickWindow {
    Q_OBJECT

public:
    // What Qt must be told before the application object exists.
    static void PrepareQt();

    GameWindow();
    ~GameWindow() override;

    // Replaces what is on screen. False, with the reasons in the log, if the file does not load.
    bool ShowQml(const QUrl& p_file);
    // A frame may have opened or closed something under the pointer.
    void AfterFrame() { _input.Refresh(); }

signals:
    void InputArriving();

protected:
    bool event(QEvent* p_event) override;

private:
    void ShowScene(const QString& p_name);
    void Clear();
    void FitContent();
    void LayOutAgain();

    QQmlEngine _engine;
    App& _app;
    InputFeed _input;
    std::unique_ptr<QQmlContext> _panels;
    std::unique_ptr<QQuickItem> _root;
    bool _isLaidOutAgain = true;
};
