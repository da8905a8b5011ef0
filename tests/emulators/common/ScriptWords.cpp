/*
 * Cuts script lines into words and turns words into checked values. KeyValues indexes the words
 * after the directive; its Number goes through Text and then the free Number, so a range error
 * names the line given at construction. A reader asks for each key it knows, which marks the key
 * taken, and calls CheckAllTaken last, because that reports whatever is still unmarked.
 */
#include "tests/emulators/common/ScriptWords.h"

namespace emulator {

std::vector<std::string> SplitWords(const std::string& line, int number) {
    std::vector<std::string> words;
    std::string word;
    // any tells an empty quoted word from no word at all: a "" b gives three words, the middle one
    // empty, while a run of blanks adds none.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c == '#') {
            break;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (quoted) throw ScriptError(number, "unterminated quote");
    if (any) words.push_back(word);
    return words;
}

long Number(const std::string& text, int line, long low, long high) {
    try {
        std::size_t used = 0;
        // Base 0 lets the prefix choose, so 0x1F reads as 31. stol stops quietly at 12 in "12V";
        // comparing used with the size catches that.
        const long value = std::stol(text, &used, 0);
        if (used == text.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    // Thrown outside the try block, since a ScriptError is itself a std::exception and the catch
    // above would swallow it.
    throw ScriptError(line, "not a number from " + std::to_string(low) + " to " + std::to_string(high) +
                                ": " + text);
}

std::vector<uint8_t> HexBytes(const std::string& text, std::size_t bytes, int line) {
    if ((bytes != 0 && text.size() != 2 * bytes) || text.size() % 2 != 0 || text.empty())
        throw ScriptError(line, bytes != 0 ? "expected " + std::to_string(2 * bytes) + " hex digits"
                                           : "expected an even number of hex digits");
    // Checked before converting because stoul accepts a sign or a leading blank, so "+1" would
    // pass as a byte.
    if (text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw ScriptError(line, "not hex: " + text);
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i < text.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return out;
}

int CountArgument(const std::vector<std::string>& words, std::size_t at, int line) {
    return words.size() > at ? static_cast<int>(Number(words[at], line, 1, 1000000)) : 1;
}

KeyValues::KeyValues(const std::vector<std::string>& words, int line, std::size_t first) : line_(line) {
    for (std::size_t i = first; i < words.size(); ++i) {
        const auto& word = words[i];
        const auto equals = word.find('=');
        // Without '=' equals is npos and the key is the whole word. Only the first '=' splits:
        // a=b=c gives the value b=c.
        const std::string key = word.substr(0, equals);
        if (key.empty()) throw ScriptError(line, "expected KEY=VALUE: " + word);
        if (entries_.count(key) != 0) throw ScriptError(line, "key given twice: " + key);
        Entry entry;
        if (equals != std::string::npos) entry.value = word.substr(equals + 1);
        entries_[key] = entry;
        order_.push_back(key);
    }
}

std::optional<std::string> KeyValues::Text(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    if (!found->second.value) throw ScriptError(line_, "expected a value: " + key + "=...");
    found->second.taken = true;
    return found->second.value;
}

std::optional<long> KeyValues::Number(const std::string& key, long low, long high) {
    const auto text = Text(key);
    if (!text) return std::nullopt;
    return emulator::Number(*text, line_, low, high);
}

bool KeyValues::Flag(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    if (found->second.value) throw ScriptError(line_, "takes no value: " + key);
    found->second.taken = true;
    return true;
}

void KeyValues::CheckAllTaken() const {
    // Walks order_ rather than the sorted map, so the key reported is the first one in the script.
    for (const auto& key : order_)
        if (!entries_.at(key).taken) throw ScriptError(line_, "unknown key: " + key);
}

} // namespace emulator
