// How halvocon's main window turns the names typed into its boxes into paths, and how an output
// pattern with "*" names the output of each document found.
#pragma once

#include <string>
#include <string_view>

namespace dalu {

// The full path a box keeps after the user typed `typed` into it, and what the box shows then.
struct ResolvedName {
    std::string path;
    std::string box;
};

// `kept` is the full path the box kept so far (from browsing or the settings); its folder is the
// part before its last "/".
// - A name equal to the kept path changes nothing.
// - A full path (starting with "/") replaces it.
// - A name starting with "../" is taken from the folder of the kept path, one folder up for
//   each "../" (not above the top); the box then shows only the file name.
// - Any other name is a name in that folder.
ResolvedName ResolveTypedName(std::string_view typed, std::string_view kept);

// The output for the document `input` (a path) when the output path `output` holds a "*":
// - with "*.*": the output's folder and the input's file name;
// - else with "*.": the text before the "*.", the input's file name up to its first ".", and the
//   output's extension (from its last "." on): letter.zar and web/*.htm give web/letter.htm;
// - else with ".*": the output up to its last ".", and the input's extension (from its last "."
//   on) when it has one;
// - any other output is used as it is.
std::string HalvoOutputName(std::string_view input, std::string_view output);

}  // namespace dalu
