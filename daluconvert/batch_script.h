// Batch scripts: one conversion per line, as
//   INPUT OUTPUT CODE [PARAMETERS]
// where INPUT is a file name or wildcard pattern, OUTPUT a file name or a
// pattern with "*", CODE a converter code in any letter case, and PARAMETERS
// the rest of the line, in which "/F", "/M", "/E" and "/A" (any case, anywhere)
// set format tags, line mode, annotations at the end and the Arabic option.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dalu {

// One line of a script as read.
struct ScriptLine {
    int number = 0;             // 1-based
    bool tooFewFields = false;  // fewer than three fields: nothing else is set
    std::string input;
    std::string output;
    std::string code;
    std::string parameters;  // spaces included
};

// Reads a script line by line. Fields 1 to 3 end at a space or at the end of
// the line, and runs of spaces separate them (a tab belongs to a field, and a
// space at the start of a line makes field 1 empty); field 4 is the rest of
// the line. Lines end at CR LF, LF or CR. Fields and scripts have no length
// limit.
class ScriptReader {
public:
    explicit ScriptReader(std::string_view script) : script_(script) {}

    // Whether the script has no line left. A script that ends with a line end
    // has no empty line after it.
    bool AtEnd() const { return pos_ >= script_.size(); }
    ScriptLine Next();

private:
    bool AtLineEnd() const;
    std::string CopyField();
    void SkipSpaces();
    void SkipLineEnd();

    std::string_view script_;
    std::size_t pos_ = 0;
    int lines_ = 0;
};

// The parameters of field 4.
struct ScriptParameters {
    bool formatTags = false;        // "/F"
    bool lineMode = false;          // "/M"
    bool annotationsAtEnd = false;  // "/E"
    bool arabic = false;            // "/A"
};

ScriptParameters ReadParameters(std::string_view field);

}  // namespace dalu
