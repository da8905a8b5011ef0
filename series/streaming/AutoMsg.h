#pragma once
// The auto-continue warning window of the serial programs: every showing starts its bar and its
// timer afresh, so that it closes by itself 3 seconds later unless the user answers first.
#include "shell/AutoMsg.h"

namespace series::streaming {

class TAutoMsgForm : public ::TAutoMsgForm {
    Q_OBJECT
public:
    using ::TAutoMsgForm::TAutoMsgForm;

protected:
    void FormShow() override;
};

extern TAutoMsgForm* AutoMsgForm;

} // namespace series::streaming
