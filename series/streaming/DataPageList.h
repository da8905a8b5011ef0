#pragma once
// The serial programs' data list: one text line per recorded sample of DataBuffer, on tab sheets of
// at most 32000 lines. The sheets are the shared data list's; the line is the program's (its
// SerialRecorder's AppendListLine).
#include "recorder/DataStringGrid.h"
#include "series/streaming/SerialRecorder.h"

namespace series::streaming {

class TDataPageListForm : public TDataStringGridForm {
    Q_OBJECT
public:
    // Placed under the main window, the digital meter and the analog meter (whether shown or not),
    // a quarter of the screen wide, down to the task bar; visible.
    explicit TDataPageListForm(const SerialRecorder& recorder = {}, QWidget* parent = nullptr);

protected:
    int32_t BufferCount() const override;
    std::string LineOf(int32_t index) const override;
    const TForm* MainWindow() const override;

private:
    void (*appendLine_)(std::string& out, int32_t index, const TARecord& record);
};

extern TDataPageListForm* DataPageListForm;

} // namespace series::streaming
