// The probe's output: one line at a time, whichever thread a callback runs on.
#pragma once

namespace probe {

__attribute__((format(printf, 1, 2))) void say(const char* format, ...);
// The same without the line's end, for a line redrawn in place (a progress bar).
__attribute__((format(printf, 1, 2))) void sayInPlace(const char* format, ...);

}  // namespace probe
