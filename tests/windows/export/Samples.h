#pragma once
// Sample lists for the export and viewer tests: sample i has the value value(i) and the time text
// "00:00:<i>" so that a chart label names the sample it shows.
#include "recorder/Globalvar.h"

#include <QString>
#include <cstdio>
#include <cstring>
#include <functional>

inline SampleNode MakeSample(int index, float value, int32_t code = 5, const char* prefix = "m",
                             const char* unit = "V") {
    SampleNode node;
    std::snprintf(node.Main.TimeStr, sizeof node.Main.TimeStr, "00:00:%d", index);
    std::snprintf(node.Main.DisplayStr, sizeof node.Main.DisplayStr, "%.3f", static_cast<double>(value));
    std::snprintf(node.Main.PrefixStr, sizeof node.Main.PrefixStr, "%s", prefix);
    std::snprintf(node.Main.UnitStr, sizeof node.Main.UnitStr, "%s", unit);
    node.Main.Code = code;
    node.Main.Value = value;
    return node;
}

inline void FillSamples(TSampleList& list, int count, const std::function<float(int)>& value) {
    list.Clear();
    for (int i = 0; i < count; ++i) list.Add(MakeSample(i, value(i)));
}

inline QString TimeOf(int index) {
    return QStringLiteral("00:00:%1").arg(index);
}
