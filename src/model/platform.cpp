#include "model/platform.h"

namespace {
DisplayDevice* installedDisplay = nullptr;
KeyStore* installedKeyStore = nullptr;
} // namespace

DisplayDevice& DisplayDevice::Current()
{
    static DisplayDevice windowless;
    return installedDisplay ? *installedDisplay : windowless;
}

void DisplayDevice::Install(DisplayDevice* p_device)
{
    installedDisplay = p_device;
}

KeyStore& KeyStore::Current()
{
    static KeyStore none;
    return installedKeyStore ? *installedKeyStore : none;
}

void KeyStore::Install(KeyStore* p_store)
{
    installedKeyStore = p_store;
}
