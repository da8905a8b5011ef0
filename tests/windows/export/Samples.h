#pragma once
// Sample lists for the export and viewer tests: sample i has the value value(i) and the time text
// "00:00:<i>" so that a chart label names the sample it shows.
#include "recorder/Globalvar.h"

#include <QByteArray>
#include <QString>
#include <functional>

inline QString TimeOf(int index) {
    return QStringLiteral("00:00:%1").arg(index);
}

inline SampleNode MakeSample(int index, float value, int32_t code = 5, const char* prefix = "m",
                             const char* unit = "V") {
    SampleNode node;
    qstrncpy(node.Main.TimeStr, TimeOf(index).toLatin1().constData(), sizeof node.Main.TimeStr);
    qstrncpy(node.Main.DisplayStr, QByteArray::number(value, 'f', 3).constData(),
             sizeof node.Main.DisplayStr);
    qstrncpy(node.Main.PrefixStr, prefix, sizeof node.Main.PrefixStr);
    qstrncpy(node.Main.UnitStr, unit, sizeof node.Main.UnitStr);
    node.Main.Code = code;
    node.Main.Value = value;
    return node;
}

inline void FillSamples(TSampleList& list, int count, const std::function<float(int)>& value) {
    list.Clear();
    for (int i = 0; i < count; ++i) list.Add(MakeSample(i, value(i)));
}
