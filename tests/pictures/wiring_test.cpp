// Tests on the committed wiring pictures.

#include "gifinspect.h"

#include <gtest/gtest.h>
