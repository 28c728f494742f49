#pragma once

#include "engine/sandbox.h"

#include <gtest/gtest.h>

// Runs scenes without a window, in virtual time, in a temporary data folder, with fixed seeds. An exception that
// escapes a handler or a routine fails the test.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Changes the scene and runs its first frame.
    static void EnterScene(const QString& p_name);

private:
    Sandbox _sandbox;
};

// A file of tests/fixtures/.
QString FixturePath(const QString& p_name);

void PrintTo(const QString& p_text, std::ostream* o_stream);
