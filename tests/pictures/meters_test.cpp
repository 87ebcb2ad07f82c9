// Tests on the committed meters pictures.

#include "gifinspect.h"

#include <gtest/gtest.h>
