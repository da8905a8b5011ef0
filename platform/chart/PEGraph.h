#pragma once
// TPEGraph: the chart component of the recorders, viewers and import windows.
//
// Style: the published properties are plain public fields (inherited from TChartProperties), written as
// window code names them: PEGraph->Subsets = 1; PEGraph->YData[0][i] = v; PEGraph->PointLabels[i] = t;
// PEGraph->SubsetColors[0] = Qt::blue. Nothing is drawn when a field changes; an action draws:
//   PEGraph->PEnarg1 = 0; PEGraph->PEnarg2 = 0; PEGraph->PEactions = gReinitAndReset;
// Writing PEactions performs the numbered action at once (ChartTypes.h lists them). CursorPoint is
// read and written like a field; a write is clamped to the points and moves the line, without the
// cursor-moved event (window code calls its handler itself, as the mouse does not).
// Events are std::function fields: OnCursorMoved and OnZoomIn get the chart as sender; OnKeyDown gets
// the key as a virtual-key code (33 Page Up, 34 Page Down, ...) by reference, and a handler that sets it
// to 0 keeps the chart from using it.
// Outputs: bitmaps and metafiles at the size in PEnarg1 x PEnarg2 (0 x 0: the size on the screen), to
// PEstrarg1 or the clipboard; printing on the chosen printer (ChartPrinting.h), with its dialog scripted
// by PrintScript in tests. The pure parts (scaling, reduction, zoom, cursor) are in their own units.
#include "platform/chart/ChartProperties.h"
#include "platform/chart/ChartView.h"

#include <QWidget>
#include <functional>
#include <optional>

class TPEGraph : public QWidget, public TChartProperties {
    Q_OBJECT
public:
    explicit TPEGraph(const QString& name, QWidget* parent = nullptr);

    // Arguments of the next action: a size (pixels or hundredths of a millimetre) and a file name.
    int PEnarg1 = 0;
    int PEnarg2 = 0;
    QString PEstrarg1;

    class TActionProperty {
    public:
        explicit TActionProperty(TPEGraph* owner) : owner_(owner) {}
        TActionProperty(const TActionProperty&) = delete;
        TActionProperty& operator=(const TActionProperty&) = delete;
        TActionProperty& operator=(int action);
        operator int() const { return last_; }

    private:
        TPEGraph* owner_;
        int last_ = gReinitAndReset;
    };
    TActionProperty PEactions{this};

    class TCursorPointProperty {
    public:
        explicit TCursorPointProperty(TPEGraph* owner) : owner_(owner) {}
        // Not copyable: "auto p = chart->CursorPoint" would otherwise be a second handle on the chart.
        TCursorPointProperty(const TCursorPointProperty&) = delete;
        TCursorPointProperty& operator=(const TCursorPointProperty&) = delete;
        TCursorPointProperty& operator=(long long point);
        operator int() const { return value_; }

    private:
        friend class TPEGraph;
        TPEGraph* owner_;
        int value_ = 0;
    };
    TCursorPointProperty CursorPoint{this};

    std::function<void(QObject* sender)> OnCursorMoved;
    std::function<void(QObject* sender)> OnZoomIn;
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;

    // Performs a numbered action with the arguments set before it.
    void PerformAction(int action);

    // Appends at the right end, as AppendToEnd asks: the oldest point moves out at the left and the
    // point count stays. A label append shifts the labels, a data append the values of every subset
    // (values holds one value per subset; subsets without one get the null value).
    void AppendPointLabel(const QString& label);
    void AppendYData(const std::vector<float>& values);
    void AppendYData(float value) { AppendYData(std::vector<float>{value}); }

    const TZoomState& Zoom() const { return zoom_; }
    bool Zoomed() const { return zoom_.Zoomed(); }
    TChartView CurrentView() const;
    // The screen picture's plot area, in widget coordinates.
    QRectF PlotRect() const;

    // What the output actions produce, for callers and tests that want the picture itself.
    QImage Bitmap(int width, int height) const;
    QByteArray Metafile(int widthHmm, int heightHmm) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetCursor(long long point, bool fromUser);
    void Print(bool withDialog);
    void ExportDialog();
    QSize ScreenSize() const;
    QSizeF PrintAspect() const;

    TZoomState zoom_;
    std::optional<QPointF> pressAt_;
    std::optional<QRectF> band_;
};

// The virtual-key code of a Qt key, as OnKeyDown reports it; 0 for keys without one.
int VirtualKeyOf(int qtKey);
