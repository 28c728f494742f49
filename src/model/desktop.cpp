/*
 * Offers the game small stateless shortcuts to the tooltip, the pointer and the screen capture,
 * each handing its work on to another part.
 */
#include "model/desktop.h"

#include "engine/files.h"
#include "engine/input.h"
#include "model/model_events.h"

#include <QDateTime>

namespace {
constexpr int kScreenshotSizeFactor = 2;
} // namespace

void StaticClass::HideToolTip()
{
    emit ModelEvents::Get().TooltipDismissed();
}

bool StaticClass::IsPointerOverUIObject()
{
    return Input::IsPointerOverInterface();
}

void StaticClass::MakeScreenshot()
{
    // Hyphens part the time because Windows forbids colons in file names.
    const QString moment = QDateTime::currentDateTime().toString("yyyy-MM-dd_HH-mm-ss");
    Desktop::Current().CaptureScreen(Files::DataPath("Screenshots/Screenshot_" + moment + ".png"),
                                     kScreenshotSizeFactor);
}
