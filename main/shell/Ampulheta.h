#pragma once
// The hourglass pointer while a handler prepares and shows a screen; the
// default pointer again when it is done.
#include "platform/forms/Screen.h"

class Ampulheta {
public:
    Ampulheta() { forms::Screen::setMousePointer(forms::vbHourglass); }
    ~Ampulheta() { forms::Screen::setMousePointer(forms::vbDefault); }
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;
};
