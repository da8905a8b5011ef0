/*
 * Shows the warning window modally with texts from the string table and restarts its timer at
 * every showing.
 */
#include "series/streaming/AutoMsg.h"

#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringTable.h"

#include <QLabel>
#include <QTimer>

namespace series::streaming {

TAutoMsgForm* AutoMsgForm = nullptr;

void TAutoMsgForm::FormShow() {
    ::TAutoMsgForm::FormShow();
    Timer1->start();
}

int ShowAutoMessage(int messageId, int line2Id, int line3Id) {
    // Without the window the answer is yes, so the caller carries on as if the user had agreed.
    if (!AutoMsgForm) return mrYes;
    AutoMsgForm->setWindowTitle(FormatStr(kWarningCaptionId, messageId));
    AutoMsgForm->lbMsg1->setText(LoadStr(messageId));
    AutoMsgForm->lbMsg2->setText(LoadStr(line2Id));
    AutoMsgForm->lbMsg3->setText(line3Id == kNoLine ? QString() : LoadStr(line3Id));
    return AutoMsgForm->ShowModal();
}

} // namespace series::streaming
