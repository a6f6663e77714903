// Text that goes into a page as text, not as markup.
//
// A document's text is the document's: whatever it holds, it must never become markup. The
// characters that markup is made of ("&", "<", ">" and the double quote that ends an attribute
// value) are written as references. What the program writes itself (the tags, the structure
// notes, the character references of the character mapping) is markup and stays as it is.
//
// The texts the user types (the file header and footer, the markup words, Begin and End, the
// font names of the font map) are held in UTF-8; a page is written in code page 1256 (and
// transcoded as a whole for a UTF-8 page). They are put into the code page when they are
// written, a character that the code page has no place for as a character reference.
#pragma once

#include <string>
#include <string_view>

namespace dalu {

// Appends one byte of document text, as a reference when it is a character of markup.
void AppendPageText(std::string& out, char c);
// Document text with the characters of markup written as references.
std::string PageText(std::string_view text);

// Document text, already written as page text, for the inside of a structure note. A note is
// whatever the user's Begin and End make of it: with the defaults a tag, where a space, "=",
// "/" or a quote would start an attribute of the document's choosing. These characters are
// written as references too: inside a tag they are then part of one harmless word, and where a
// note is shown as text they show as they are.
std::string NoteText(std::string_view pageText);

// A text the user typed, in UTF-8, in code page 1256: each character the code page has, as its
// byte; every other one as a character reference ("&#1740;"). A text that is not UTF-8 is taken
// to be in code page 1256 already and comes back as it is.
std::string UserTextInPage(std::string_view utf8);

}  // namespace dalu
