#pragma once
// The serial programs' data list: one text line per recorded sample of DataBuffer, on tab sheets of
// at most 32000 lines. The sheets are the shared data list's; the line is the program's (its
// SerialRecorder's AppendListLine).
#include "recorder/DataStringGrid.h"
#include "series/streaming/SerialProgram.h"

namespace series::streaming {

class TDataPageListForm : public TDataStringGridForm {
    Q_OBJECT
public:
    explicit TDataPageListForm(const SerialRecorder& recorder = {},
                               PageListPlace place = PageListPlace::UnderTheMeters, QWidget* parent = nullptr);

    std::optional<TMinMaxInfo> WMGetMinMaxInfo() const override;

protected:
    int32_t BufferCount() const override;
    std::string LineOf(int32_t index) const override;
    const TForm* MainWindow() const override;

private:
    void (*appendLine_)(std::string& out, int32_t index, const TARecord& record);
    PageListPlace place_;
};

extern TDataPageListForm* DataPageListForm;

} // namespace series::streaming
