#include "series/streaming/AutoMsg.h"

#include <QTimer>

namespace series::streaming {

TAutoMsgForm* AutoMsgForm = nullptr;

void TAutoMsgForm::FormShow() {
    ::TAutoMsgForm::FormShow();
    Timer1->start();
}

} // namespace series::streaming
