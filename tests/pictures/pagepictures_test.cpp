// Tests on the committed pagepictures pictures.

#include "gifinspect.h"

#include <gtest/gtest.h>
