/*
 * Redirects the data folder, resets the scheduler and fixes the sources of chance for as long as a
 * Sandbox lives.
 */
#include "engine/sandbox.h"

#include "engine/error.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/scheduler.h"

namespace {

constexpr const char* kDataHomeVariable = "XDG_DATA_HOME";

} // namespace

Sandbox::Sandbox(int64_t p_seed) : _previousHome(qgetenv(kDataHomeVariable))
{
    // Checked before anything global changes, since a constructor that throws gets no destructor
    // call.
    if (!_home.isValid())
        throw Error("Could not create a temporary folder: " + _home.errorString());
    Scheduler::Reset();
    qputenv(kDataHomeVariable, _home.path().toLocal8Bit());
    Files::MakeFolder(Files::DataFolder());
    Random::FixAllSources(p_seed);
}

Sandbox::~Sandbox()
{
    Scheduler::Reset();
    Random::FixAllSources(std::nullopt);
    qputenv(kDataHomeVariable, _previousHome);
}
