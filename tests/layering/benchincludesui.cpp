// Compiled with the bench library's include folders only: the window's header must not be found.
#include "mainform.h"
