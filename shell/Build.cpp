/*
 * Selects string 62 as the model name until an entry overrides it.
 */
#include "shell/Build.h"

int ModelStringId = 62;
