/*
 * Splits batch script text into lines of up to four fields by moving one position through it, and
 * reads the switches out of the fourth field.
 */
#include "daluconvert/batch_script.h"

namespace dalu {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// Only the text is upper-cased, so word must be given in upper case: "/m" in the text matches
// "/M". A match may sit inside other text, so "x/Ey" sets annotations at the end.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < word.size() && same; ++j) {
            char c = text[i + j];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            same = c == word[j];
        }
        if (same) return true;
    }
    return false;
}

}  // namespace

bool ScriptReader::AtLineEnd() const {
    return AtEnd() || script_[pos_] == kCr || script_[pos_] == kLf;
}

std::string ScriptReader::CopyField() {
    const std::size_t start = pos_;
    while (!AtLineEnd() && script_[pos_] != ' ') ++pos_;
    return std::string(script_.substr(start, pos_ - start));
}

void ScriptReader::SkipSpaces() {
    while (!AtEnd() && script_[pos_] == ' ') ++pos_;
}

void ScriptReader::SkipLineEnd() {
    if (AtEnd()) return;
    // CR LF is taken as one line end, so text with Windows line ends gives no empty line, which
    // would otherwise count as too few fields.
    if (script_[pos_] == kCr) {
        ++pos_;
        if (!AtEnd() && script_[pos_] == kLf) ++pos_;
    } else if (script_[pos_] == kLf) {
        ++pos_;
    }
}

ScriptLine ScriptReader::Next() {
    ScriptLine line;
    line.number = ++lines_;
    line.input = CopyField();
    SkipSpaces();
    line.output = CopyField();
    SkipSpaces();
    // Reaching the line end here, even after trailing spaces, means there is no code field: "A.TXT
    // B.TXT" or an empty line gives a too-few-fields line with every text empty.
    if (AtLineEnd()) {
        SkipLineEnd();
        return ScriptLine{line.number, true, {}, {}, {}, {}};
    }
    line.code = CopyField();
    SkipSpaces();
    const std::size_t start = pos_;
    while (!AtLineEnd()) ++pos_;
    line.parameters = std::string(script_.substr(start, pos_ - start));
    SkipLineEnd();
    return line;
}

ScriptParameters ReadParameters(std::string_view field) {
    ScriptParameters p;
    p.formatTags = ContainsIgnoringCase(field, "/F");
    p.lineMode = ContainsIgnoringCase(field, "/M");
    p.annotationsAtEnd = ContainsIgnoringCase(field, "/E");
    p.arabic = ContainsIgnoringCase(field, "/A");
    return p;
}

}  // namespace dalu
