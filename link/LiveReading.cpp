#include "link/LiveReading.h"

TLiveReading LiveReading;
