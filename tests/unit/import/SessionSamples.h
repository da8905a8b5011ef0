#pragma once
// Small sessions for tests of the session file and the text export.
#include "import/ImportSessions.h"
#include "records/FixedText.h"

#include <string>

namespace fixture {

inline TBRecord Record(const std::string& time, const std::string& display, int32_t code,
                       const std::string& unit, float value, const std::string& prefix = "") {
    TBRecord r;
    SetFixedText(r.TimeStr, time);
    SetFixedText(r.DisplayStr, display);
    SetFixedText(r.ValueStr, display);
    SetFixedText(r.ExponentStr, "0");
    SetFixedText(r.PrefixStr, prefix);
    SetFixedText(r.UnitStr, unit);
    r.Code = code;
    r.Value = value;
    return r;
}

// samples samples; every one with a sub reading when withSub.
inline TSampleList SessionOf(int samples, bool withSub, int32_t mainCode = 6) {
    TSampleList list;
    for (int k = 0; k < samples; ++k) {
        SampleNode node{};
        const std::string time = "0:00'" + std::to_string(k) + ".000\"";
        node.Main = Record(time, std::to_string(k) + ".000", mainCode, "V [DC]", static_cast<float>(k));
        if (withSub) {
            node.HasSub = 1;
            node.Sub = Record(time, "5" + std::to_string(k) + ".00", 1024, "Hz", 50.0f + k, "k");
        }
        list.Add(node);
    }
    return list;
}

} // namespace fixture
