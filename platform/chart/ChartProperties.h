#pragma once
// The chart's data and published properties as plain fields. Window code writes them in any order;
// nothing is drawn until an action (gReinitAndReset, gResetImage) asks for it, and every output
// (screen, bitmap, metafile, printer) draws from these same fields.
#include "platform/chart/ChartTypes.h"

#include <QColor>
#include <QString>
#include <algorithm>
#include <vector>

// An indexed property (YData[subset], PointLabels, SubsetColors, ...): writing to an index past the end
// grows it, filling with the default; an index below 0 or at the cap reaches a scratch element that is
// never drawn, so an index out of range can neither crash nor corrupt other data. The items are a
// ring: dropping items at the front (ShiftLeft, as every appended point does) moves its start, not
// the items; Data() lays them out in order again when it is asked for.
template <typename T> class TGrowingArray {
public:
    TGrowingArray(T fill, int cap) : fill_(std::move(fill)), cap_(cap) {}

    T& operator[](int index) {
        if (index < 0 || index >= cap_) {
            scratch_ = fill_;
            return scratch_;
        }
        if (index >= Count()) {
            InOrder();
            items_.resize(static_cast<size_t>(index) + 1, fill_);
        }
        return items_[Slot(index)];
    }
    // Reading never grows: an absent index gives the default.
    const T& At(int index) const {
        if (index < 0 || index >= Count()) return fill_;
        return items_[Slot(index)];
    }
    int Count() const { return static_cast<int>(items_.size()); }
    // The items in order, contiguous.
    const T* Data() const {
        InOrder();
        return items_.data();
    }
    void Clear() {
        items_.clear();
        first_ = 0;
    }
    // Drops count items at the front and appends count fill items at the end, the length kept.
    void ShiftLeft(int count);
    void Resize(int count) {
        const auto size = static_cast<size_t>(std::clamp(count, 0, cap_));
        if (size == items_.size()) return; // the ring stays as it is
        InOrder();
        items_.resize(size, fill_);
    }

private:
    std::size_t Slot(int index) const { return (first_ + static_cast<std::size_t>(index)) % items_.size(); }
    void InOrder() const {
        if (first_ == 0) return;
        std::rotate(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(first_), items_.end());
        first_ = 0;
    }

    T fill_;
    int cap_;
    // The chart is used from the GUI thread only, so a const read may put the ring in order.
    mutable std::vector<T> items_;
    mutable std::size_t first_ = 0; // the slot of item 0
    T scratch_ = fill_;
};

template <typename T> void TGrowingArray<T>::ShiftLeft(int count) {
    if (count <= 0) return;
    if (count >= Count()) {
        std::fill(items_.begin(), items_.end(), fill_);
        first_ = 0;
        return;
    }
    first_ = (first_ + static_cast<std::size_t>(count)) % items_.size();
    for (int i = Count() - count; i < Count(); ++i) items_[Slot(i)] = fill_;
}

using TPointValues = TGrowingArray<float>;

struct TChartProperties {
    QString MainTitle;
    QString SubTitle;
    QString YAxisLabel;
    QString XAxisLabel;

    int Subsets = 1;
    int Points = 0;
    int MaxPointsToGraph = 0;
    int PointsToGraph = 0;
    int PointsToGraphInit = gLast;
    float NullDataValue = kDefaultNullDataValue;

    // YData[subset][point]; PointLabels[point] is the text under the X axis.
    TGrowingArray<TPointValues> YData{TPointValues(kDefaultNullDataValue, kMaxPoints), kMaxSubsets};
    TGrowingArray<QString> PointLabels{QString(), kMaxPoints};
    TGrowingArray<QString> SubsetLabels{QString(), kMaxSubsets};
    TGrowingArray<QColor> SubsetColors{QColor(0, 0, 255), kMaxSubsets};
    TGrowingArray<int> SubsetLineTypes{0, kMaxSubsets};

    int PlottingMethod = gLine;
    int DataPrecision = gThreeDecimals;
    QString ManualMaxDataString; // the widest Y-axis text the layout makes room for
    QString ManualMaxPointLabel; // the widest point label the layout makes room for

    int ManualScaleControlY = gNoManualScale;
    double ManualMaxY = 100.0;
    double ManualMinY = -100.0;

    QColor DeskColor = QColor(240, 240, 240);
    QColor GraphBackColor = Qt::white;
    QColor GraphForeColor = Qt::black;
    int ViewingStyle = gColor;

    int GridLineControl = gYPlusXAxis;
    int GridStyle = gThin;
    int PointSize = gSmallPoints;
    bool NoStackedData = true;
    bool AllowHistogram = false;
    bool AllowDataHotSpots = false;
    bool AllowPopup = true;
    bool PrepareImages = true;
    bool AppendToEnd = true;

    int CursorMode = gNoCursor;
    bool MouseCursorControl = false;
    int CursorPromptStyle = gNoPrompt;
    int AllowZooming = gNoZooming;

    // The value that stands for "no data" at a point, as the chart compares it.
    bool IsNull(float value) const { return value == NullDataValue; }
    // The points held: Points, kept within 0 and kMaxPoints.
    int PointCount() const;
    // The points drawn: all of them, or PointsToGraph of them when that is fewer, the first or the
    // last ones as PointsToGraphInit says.
    int GraphedPoints() const;
    int FirstGraphedPoint() const;
};
