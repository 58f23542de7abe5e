#pragma once

// A slot of a platform interface whose operation the program never calls. It keeps the
// slots that follow at their places; the default body does nothing.
#define MARDLE_RESERVED_SLOT(number) \
    virtual void Reserved##number() {}
