#pragma once
// Window messages between the program's windows, with their original numbers.
#include <cstdint>

constexpr uint32_t WM_USER = 1024;
constexpr uint32_t UM_NEW_READING = WM_USER + 2;      // 1026
constexpr uint32_t UM_RECORD_STOP = WM_USER + 5;      // 1029
constexpr uint32_t UM_MAIN_UNLINK = WM_USER + 6;      // 1030
constexpr uint32_t UM_MAIN_LINK = WM_USER + 7;        // 1031
constexpr uint32_t UM_DATALIST_CLEAR = WM_USER + 8;   // 1032
constexpr uint32_t UM_DATALIST_ADD = WM_USER + 10;    // 1034
constexpr uint32_t UM_RESET_STATE = WM_USER + 12;     // 1036
constexpr uint32_t UM_DATALIST_EXPORT = WM_USER + 14; // 1038

struct TMessage {
    uint32_t Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

class TForm;

// Delivers the message at once through the receiver's Dispatch and returns its result.
intptr_t SendMessage(TForm* receiver, uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);
// Queues the message into the GUI thread's event loop, in order; callable from any thread.
void PostMessage(TForm* receiver, uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);
