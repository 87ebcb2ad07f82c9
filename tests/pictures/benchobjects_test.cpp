// Tests on the committed benchobjects pictures.

#include "gifinspect.h"

#include <gtest/gtest.h>
