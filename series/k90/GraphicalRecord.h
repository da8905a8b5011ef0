#pragma once
// The k90 program's recorder: the serial recorder with its 128-byte records and ".k90" files, the
// kilowatt-hours it adds up from the watt samples, the sub reading's word beside the PF panel, its
// place across the screen under the meters, and the data grid, which also writes the text export.
#include "series/k90/Energy.h"
#include "series/streaming/GraphicalRecord.h"

#include <functional>
#include <string>

namespace series::k90 {

class TGraphicalForm : public streaming::TGraphicalForm {
    Q_OBJECT
public:
    explicit TGraphicalForm(const streaming::SerialRecorder& recorder, QWidget* parent = nullptr);

    TEnergy Energy;
    // The system's tick count in ms, which the energy's time steps are measured by.
    std::function<uint32_t()> TickCount;

    QLabel* LabelSubFunc; // the cursor sample's sub function ("PF", "Hr.", "THD%")

    // Maximized under the main window across the screen; never narrower than three quarters of it
    // nor lower than the room under the meters.
    std::optional<TMinMaxInfo> WMGetMinMaxInfo() const override;
    // The data grid writes the pages' rows (UM_DATALIST_EXPORT).
    void ExportText(int32_t firstPage, int32_t lastPage) override;

protected:
    TForm* DataList() const override;
    void AddSampleFields(streaming::TRecordTexts& texts, float value) override;
    void ResetOwnState() override;
    void CursorSampleShown(int32_t index) override;

private:
    std::string energyText_;
};

// The k90 column of the serial recorder's description.
streaming::SerialRecorder Recorder();

} // namespace series::k90
