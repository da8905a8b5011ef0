#pragma once
// The pieces every emulator script is made of: one directive a line, words split at blanks ("#"
// starts a comment, a double-quoted part keeps its blanks), numbers in a range, hex byte strings and
// KEY=VALUE words. Every failure is a ScriptError that names the line.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace emulator {

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// A reading or frame that a meter's display or protocol cannot carry; script readers report it as
// a ScriptError of their line.
class FrameError : public std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Splits a line into words; KEY="a b" is one word without its quotes.
std::vector<std::string> SplitWords(const std::string& line, int number);

// A decimal or 0x-prefixed number from low to high.
long Number(const std::string& text, int line, long low, long high);

// Exactly `bytes` bytes as 2 x bytes hex digits; any count when bytes is 0.
std::vector<uint8_t> HexBytes(const std::string& text, std::size_t bytes, int line);

// The optional COUNT word at index at (1 when absent), from 1 to a million.
int CountArgument(const std::vector<std::string>& words, std::size_t at, int line);

// The words after the directive as KEY=VALUE pairs and bare flags; every key must be taken by the
// reader, so that a misspelt key is an error and not silently ignored.
class KeyValues {
public:
    KeyValues(const std::vector<std::string>& words, int line, std::size_t first = 1);

    std::optional<std::string> Text(const std::string& key);
    std::optional<long> Number(const std::string& key, long low, long high);
    bool Flag(const std::string& key);
    // Throws for the first key nobody took.
    void CheckAllTaken() const;
    int Line() const { return line_; }

private:
    struct Entry {
        std::optional<std::string> value; // empty for a bare flag
        bool taken = false;
    };
    std::map<std::string, Entry> entries_;
    std::vector<std::string> order_;
    int line_;
};

} // namespace emulator
