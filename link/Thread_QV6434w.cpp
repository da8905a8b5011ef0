/*
 * Runs the thread for the object's lifetime, from constructor to destructor.
 */
#include "link/Thread_QV6434w.h"

#include "link/Globalthreadvaribales.h"

T6434wThread::T6434wThread() { Start(); }

T6434wThread::~T6434wThread() { Stop(); }

void T6434wThread::Execute() { AcquisitionEndedEvent.Set(); }
