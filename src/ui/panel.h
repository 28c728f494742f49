#pragma once

#include "engine/scene_object.h"
#include "ui/row_model.h"

// Follows Q_OBJECT in a panel that QML reaches by its class name, and tells qmllint so.
#define QML_PANEL                                                                                                      \
    Q_CLASSINFO("QML.Element", "auto")                                                                                 \
    Q_CLASSINFO("QML.Singleton", "true")

// Something that the panel shows. Assigning to it is all it takes to change the screen.
#define PANEL_PROPERTY(Type, name)                                                                                     \
    Q_PROPERTY(Type name READ name NOTIFY Changed)                                                                     \
public:                                                                                                                \
    Observed<Type> name{this};

// A list that the panel shows.
#define PANEL_ROWS(Row, name)                                                                                          \
    Q_PROPERTY(RowModel* name READ name##Model CONSTANT)                                                               \
public:                                                                                                                \
    RowModel* name##Model()                                                                                            \
    {                                                                                                                  \
        return &name;                                                                                                  \
    }                                                                                                                  \
    Rows<Row> name;

// The state and the commands of one screen. It needs no window; its QML only lays it out.
class Panel : public QObject, public SceneObject {
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "anonymous")
    Q_PROPERTY(bool shown READ IsShown NOTIFY ShownChanged)

public:
    // However often it is called, Changed comes once, before the screen is next drawn.
    void Announce();

signals:
    void Changed();
    void ShownChanged();

protected:
    explicit Panel(bool p_isShown = false) : SceneObject(p_isShown) {}

    void OnShownChanged() override;

private:
    bool _isAnnouncing = false;
};

// A panel's value, which announces its own changes. Read it as `title()` where a conversion does not apply.
template <class T> class Observed {
public:
    explicit Observed(Panel* p_panel) : _panel(p_panel) {}
    Observed(const Observed&) = delete;

    Observed& operator=(const Observed& p_other)
    {
        if (this != &p_other)
            *this = p_other._value;
        return *this;
    }
    Observed& operator=(T p_value)
    {
        if (!(_value == p_value))
            _panel->Announce();
        _value = std::move(p_value);
        return *this;
    }

    const T& operator()() const { return _value; }
    operator const T&() const { return _value; }

private:
    Panel* _panel;
    T _value{};
};

// The sound with which nearly every command begins.
void PlayClick();

// Runs a command that may fail, and shows its Error as a toast. No exception may leave a function that QML calls.
bool Attempt(const std::function<void()>& p_command);
