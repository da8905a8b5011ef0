#pragma once
// What a display shows for an open temperature input: one text for an input open above its range,
// one for below. The displays and the recorder give these texts fixed values; a series whose
// display has more digits shows longer texts.
#include <string_view>

struct TOpenInputTexts {
    std::string_view Above = "---";
    std::string_view Below = "----";
};
