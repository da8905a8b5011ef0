/*
 * Turns readable display content into the raw bytes a decoder takes, so a test can say what is
 * shown instead of giving bit patterns. Main and Sub hand their text to Display, which writes one
 * byte per digit from a glyph table, while Light finds annunciators in a position table and sets
 * single bits. They all write to one byte array that starts at zero and return the frame, so calls
 * can be chained and add up. Characters that do not fit are reported as test failures.
 */
#pragma once
// Builds the 20 LCD bytes of a 6434w display from what the display shows: the characters of
// each display (with its point and minus) and the annunciators that are lit.
#include "link/LiveReading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lcdtest {

// Each value needs a row in kPositions, because Light sets nothing and reports nothing for a value
// without one.
enum class Lit {
    MainAc,
    MainDc,
    MainT1,
    MainT2,
    MainDecibel,
    MainOhmVariant,
    MainVoltVariant,
    LowBattery,
    MainVolt,
    MainAmpere,
    MainOhm,
    MainFarad,
    MainHertz,
    MainPercent,
    MainSiemens,
    MainNano,
    MainMicro,
    MainMilli,
    MainKilo,
    MainMega,
    SubAc,
    SubDc,
    SubT1,
    SubT2,
    SubVolt,
    SubAmpere,
    SubOhm,
    SubFarad,
    SubHertz,
    SubSiemens,
    SubNano,
    SubMicro,
    SubMilli,
    SubKilo,
    SubMega,
};

struct Position {
    Lit What;
    int Byte;
    int Bit;
};

// Where each annunciator sits: "L13 bit 5" is {13, 5}.
inline constexpr Position kPositions[] = {
    {Lit::MainAc, 0, 4},
    {Lit::MainDc, 0, 5},
    {Lit::MainT1, 1, 0},
    {Lit::MainT2, 1, 3},
    {Lit::MainDecibel, 5, 4},
    {Lit::MainOhmVariant, 6, 0},
    {Lit::MainVoltVariant, 14, 3},
    {Lit::LowBattery, 6, 3},
    {Lit::MainVolt, 13, 5},
    {Lit::MainAmpere, 13, 4},
    {Lit::MainOhm, 12, 5},
    {Lit::MainFarad, 13, 0},
    {Lit::MainHertz, 12, 4},
    {Lit::MainPercent, 13, 2},
    {Lit::MainSiemens, 13, 1},
    {Lit::MainNano, 13, 3},
    {Lit::MainMicro, 13, 7},
    {Lit::MainMilli, 13, 6},
    {Lit::MainKilo, 12, 7},
    {Lit::MainMega, 12, 6},
    {Lit::SubAc, 6, 6},
    {Lit::SubDc, 6, 7},
    {Lit::SubT1, 6, 2},
    {Lit::SubT2, 6, 1},
    {Lit::SubVolt, 11, 4},
    {Lit::SubAmpere, 11, 5},
    {Lit::SubOhm, 12, 1},
    {Lit::SubFarad, 11, 0},
    {Lit::SubHertz, 12, 0},
    {Lit::SubSiemens, 11, 1},
    {Lit::SubNano, 11, 2},
    {Lit::SubMicro, 11, 6},
    {Lit::SubMilli, 11, 7},
    {Lit::SubKilo, 12, 2},
    {Lit::SubMega, 12, 3},
};

// Seven-segment patterns by segment letter: a 0x08, b 0x80, c 0x20, d 0x01, e 0x02, f 0x04, g 0x40.
inline uint8_t Segments(std::string_view letters) {
    // For F the letters aefg give 0x08 + 0x02 + 0x04 + 0x40 = 0x4E. Bit 0x10 belongs to no segment
    // and is left for the point.
    uint8_t byte = 0;
    for (char s : letters) {
        switch (s) {
        case 'a':
            byte |= 0x08;
            break;
        case 'b':
            byte |= 0x80;
            break;
        case 'c':
            byte |= 0x20;
            break;
        case 'd':
            byte |= 0x01;
            break;
        case 'e':
            byte |= 0x02;
            break;
        case 'f':
            byte |= 0x04;
            break;
        case 'g':
            byte |= 0x40;
            break;
        default:
            ADD_FAILURE() << "no segment " << s;
        }
    }
    return byte;
}

inline uint8_t SegmentsOf(char c) {
    struct Glyph {
        char C;
        const char* Letters;
    };
    static constexpr Glyph kGlyphs[] = {
        {' ', ""},      {'0', "abcdef"}, {'1', "bc"},    {'2', "abdeg"},   {'3', "abcdg"},  {'4', "bcfg"},
        {'5', "acdfg"}, {'6', "acdefg"}, {'7', "abc"},   {'8', "abcdefg"}, {'9', "abcdfg"}, {'-', "g"},
        {'L', "def"},   {'C', "adef"},   {'F', "aefg"},  {'E', "adefg"},   {'o', "cdeg"},   {'n', "ceg"},
        {'r', "eg"},    {'t', "defg"},   {'u', "cde"},   {'U', "bcdef"},   {'i', "c"},      {'b', "cdefg"},
        {'d', "bcdeg"}, {'P', "abefg"},  {'y', "bcdfg"}, {'H', "bcefg"},   {'g', "abcfg"},  {'A', "abcefg"},
    };
    for (const Glyph& g : kGlyphs)
        if (g.C == c) return Segments(g.Letters);
    // The failure does not end the test; the digit just stays blank.
    ADD_FAILURE() << "no glyph for '" << c << "'";
    return 0;
}

// The setters return a reference to the frame itself. For a temporary it is valid only until the
// end of the full expression, so keep the converted LcdBytes and not the reference.
class LcdFrame {
public:
    // text: four characters, at most one "." between them, optionally led by "-" (the minus sign).
    LcdFrame& Main(std::string_view text) { return Display(text, 2, 1, 7); }
    LcdFrame& Sub(std::string_view text) { return Display(text, 7, 6, 5); }

    LcdFrame& Light(std::initializer_list<Lit> lit) {
        for (Lit l : lit)
            for (const Position& p : kPositions)
                if (p.What == l) SetBit(p.Byte, p.Bit);
        return *this;
    }

    LcdFrame& SetBit(int byte, int bit) {
        // Bits are only added, so a point or minus from an earlier call stays lit when a display
        // is given a new text.
        bytes_[byte] |= static_cast<uint8_t>(1u << bit);
        return *this;
    }

    LcdFrame& SetByte(int byte, uint8_t value) {
        // Replaces the whole byte, so a point or annunciator already set in it is lost.
        bytes_[byte] = value;
        return *this;
    }

    LcdBytes Bytes() const { return bytes_; }
    operator LcdBytes() const { return bytes_; }

private:
    LcdFrame& Display(std::string_view text, int firstDigit, int minusByte, int minusBit) {
        if (!text.empty() && text.front() == '-') {
            SetBit(minusByte, minusBit);
            text.remove_prefix(1);
        }
        int digit = 0;
        for (char c : text) {
            if (c == '.') {
                // In "12.34" the point arrives when digit is 2 and goes to byte firstDigit + 1,
                // where the 2 was just written.
                if (digit < 1 || digit > 3)
                    ADD_FAILURE() << "no point before digit " << digit + 1;
                else
                    SetBit(firstDigit + digit - 1, 4); // the point selector of the digit before it
                continue;
            }
            // Stopping here keeps a fifth character out of the byte after the display; for the
            // main display that is byte 6, which holds annunciators.
            if (digit == 4) {
                ADD_FAILURE() << "more than four digits in " << text;
                break;
            }
            // Bit 4 may have been set before the text. In byte 5 it is MainDecibel, so Light works
            // before Main as well as after it.
            bytes_[firstDigit + digit] =
                static_cast<uint8_t>((bytes_[firstDigit + digit] & 0x10) | SegmentsOf(c));
            ++digit;
        }
        // A text that is too long leaves the loop with digit at 4, so it is not reported a second
        // time here.
        if (digit != 4) ADD_FAILURE() << "a display shows four digits, not " << digit;
        return *this;
    }

    LcdBytes bytes_{};
};

} // namespace lcdtest
