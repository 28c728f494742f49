#include "support/engine_test.h"

#include "engine/scenes.h"

#include <QCoreApplication>

EngineTest::EngineTest()
{
    Scheduler::SetFailureHandler([](const char* p_message) { ADD_FAILURE() << "Unhandled failure: " << p_message; });
}

EngineTest::~EngineTest()
{
    Scheduler::Reset();
    Scheduler::SetFailureHandler({});
    // What was handed to a later deletion, as a network reply that has come back: a test's loop never gets to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EngineTest::EnterScene(const QString& p_name)
{
    Scenes::Load(p_name);
    Scheduler::Step();
}

QString FixturePath(const QString& p_name)
{
    return QCoreApplication::applicationDirPath() + "/../fixtures/" + p_name;
}

void PrintTo(const QString& p_text, std::ostream* o_stream)
{
    *o_stream << (p_text.isNull() ? "null" : '"' + p_text.toStdString() + '"');
}
