#pragma once

// A virtual display of this test program's own, so that test programs can run side by side without taking the
// keyboard and the pointer from each other's windows. It lasts as long as the object.
class OwnDisplay {
public:
    // Starts one when SALIENT_OWN_DISPLAY is set, and points DISPLAY at it; otherwise does nothing.
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

private:
    int _server = 0;
};
