/*
 * Judges from the current display's pixels and density whether the screen has a tablet's size and
 * shape.
 */
#include "model/platform.h"

#include <algorithm>
#include <cmath>

bool StaticClass::IsTablet()
{
    constexpr float kLargestPhoneInches = 6.5f;
    constexpr int kPhoneAspectRatio = 2;
    const QSize screen = DisplayDevice::Current().ScreenSize();
    const int longSide = std::max(screen.width(), screen.height());
    const int shortSide = std::min(screen.width(), screen.height());
    // At 1920 by 1080 and 96 dots per inch the diagonal is about 22.9 inches, and 1920 < 2160, so
    // this is true.
    return DeviceDiagonalSizeInInches() > kLargestPhoneInches && longSide < kPhoneAspectRatio * shortSide;
}

float StaticClass::DeviceDiagonalSizeInInches()
{
    const DisplayDevice& display = DisplayDevice::Current();
    const QSizeF inches = QSizeF(display.ScreenSize()) / display.DotsPerInch();
    return static_cast<float>(std::hypot(inches.width(), inches.height()));
}
