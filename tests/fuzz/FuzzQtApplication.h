#pragma once

namespace fuzz_support {

// Qt's application object for the whole run (offscreen), made once and never ended:
// pictures, fonts and the display need it, and ending it from the exit handlers would
// outlive Qt's own globals.
void EnsureQtApplication();

} // namespace fuzz_support
