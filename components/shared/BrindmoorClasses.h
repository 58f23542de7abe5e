#pragma once

#include "components/support/ComponentClasses.h"

#include <span>

// The classes of the shared component library.
std::span<const ComponentClass> BrindmoorClasses();
