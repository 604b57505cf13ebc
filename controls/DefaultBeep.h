// The one place through which every refused keystroke or assignment sounds the default beep.
#pragma once

#include <functional>

// Sounds the default beep, or calls the installed hook instead.
void DefaultBeep();

// Replaces the beep by a hook (tests count the beeps); an empty hook restores the beep.
void SetBeepHook(std::function<void()> hook);
