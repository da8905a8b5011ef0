#include "records/Records.h"
