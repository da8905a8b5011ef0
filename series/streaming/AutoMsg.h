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

// The window shown modally: caption "Warning[W<messageId>]", the texts of messageId and line2Id,
// and of line3Id unless it is kNoLine; its modal result (mrYes without the window).
constexpr int kNoLine = 0;
int ShowAutoMessage(int messageId, int line2Id, int line3Id = kNoLine);

} // namespace series::streaming
