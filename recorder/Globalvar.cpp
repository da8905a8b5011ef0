/*
 * Storage for the shared lists; DataBuffer is another name for slot 999.
 */
#include "recorder/Globalvar.h"

std::array<TSampleList, kListSlots> SampleLists;
TSampleList& DataBuffer = SampleLists[kDataBufferSlot];
