// How the pages turn the names a user types into paths, and how an output
// pattern with "*" names the output of each file found.
#pragma once

#include <string>
#include <string_view>

namespace dalu {

// The path of a name typed into the single-file page, given the path last
// chosen by browsing or kept in the settings (`remembered`). The folder of the
// remembered path is the part before its last "/" (all of it when it has
// none).
// 1. A name that is the remembered path's last part or parts (the file name
//    that browsing put into the box) is the remembered path.
// 2. An absolute name is itself.
// 3. A name beginning "../" is taken from the parent of that folder.
// 4. Any other name is taken from that folder.
// With nothing remembered, the name is used as typed (from the current
// folder).
std::string ResolvePath(std::string_view typed, std::string_view remembered);

// The path of a batch script's input or output field: an absolute path is
// itself, a path beginning "../" is taken from the parent of the current
// folder, any other from the current folder.
std::string ResolveScriptPath(std::string_view field, std::string_view currentFolder);

// The output name for a found file named `found` (the name only) by the output
// pattern `pattern`, whose last part holds a "*":
// - "*" followed by "." keeps the found name up to its first "." and appends
//   an extension: the found name's own (from its last ".") when the pattern's
//   last part holds ".*", else the pattern's, so that "out/*.*" keeps the name
//   LETTER.TXT and "out/*.d2" makes it LETTER.d2;
// - "*" at the end of the pattern stands for the whole found name;
// - "*" followed by other text keeps the found name up to its first "." and
//   the text after the "*", where ".*" again stands for the found extension.
// Text before the "*" is kept. A pattern whose last part holds no "*" is the
// output name itself.
std::string FormOutputName(std::string_view found, std::string_view pattern);

}  // namespace dalu
