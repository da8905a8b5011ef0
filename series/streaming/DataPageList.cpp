#include "series/streaming/DataPageList.h"

#include "platform/ui/StringTable.h"

namespace series::streaming {

TDataPageListForm* DataPageListForm = nullptr;

namespace {

constexpr int kCaptionId = 103;

} // namespace

TDataPageListForm::TDataPageListForm(QWidget* parent) : TForm(QStringLiteral("DataPageListForm"), parent) {
    setWindowTitle(LoadStr(kCaptionId));
}

} // namespace series::streaming
