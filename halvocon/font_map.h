// The font map of halvocon: which HTML font name to write for each Zarnegar font code, and the
// zoom factor by which font sizes are multiplied. It is kept in the section "Font List" of the
// program's settings: "Count" entries under the keys "1", "2", ..., each "CODE/HTML name", and
// the zoom as text.
//
// FontListDialog and ModifyDialog are the font list dialog and its modify dialog without their
// widgets.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"

namespace dalu {

inline constexpr std::string_view kFontListSection = "Font List";
inline constexpr double kDefaultZoom = 1.5;
inline constexpr std::string_view kDefaultZoomText = "1.50";
// The modify dialog's HTML name box takes at most this many characters.
inline constexpr std::size_t kMaxHtmlNameLength = 25;

struct FontMapEntry {
    std::string code;      // the Zarnegar font code, such as ZAR or TMS
    std::string htmlName;  // the name written in the Font tag's face attribute

    bool operator==(const FontMapEntry&) const = default;
};

struct FontMap {
    std::vector<FontMapEntry> entries;  // in the order in which they were stored or added
    double zoom = kDefaultZoom;

    // Reads the map; missing values take the defaults (no entries, zoom 1.5).
    static FontMap Load(const platform::Settings& settings);
    // Writes every entry under its number, then "Count" and "Zoom".
    void Store(platform::Settings& settings) const;

    bool operator==(const FontMap&) const = default;
};

// An entry as stored: split at the first "/" into the code and the HTML name; a text without
// "/" is all code.
FontMapEntry ParseFontMapEntry(std::string_view text);

// The zoom text as the settings hold it. A text that does not start with a positive number
// (empty, "x", "0") gives the default 1.5, so that no font comes out with the size 0.
double ParseZoom(std::string_view text);
// The zoom with at most four significant digits: 1.5 gives "1.5".
std::string FormatZoom(double zoom);

// One font of a document as the map sees it.
struct DocumentFontName {
    std::string code;
    std::string htmlName;
};

// What the map is applied with: the font list the user may see when the map grows.
class FontMapEditor {
public:
    virtual ~FontMapEditor() = default;
    // The map has grown by the document's fonts that it did not know, each mapped to its own
    // code; the window shows the font list with it. True when the user pressed OK, with `map` as
    // the dialog left it (and stored); false (Cancel, or no window) leaves `map` alone.
    virtual bool EditGrownMap(FontMap& map) = 0;
};

// Applies the map to a document's fonts: a code the map does not know is appended to it with
// the code as its name, and when the map grew `editor` (if any) may change it. Then every font
// takes the name of the map's entry for its code (the later of two entries for one code wins).
// Returns the zoom factor.
double ApplyFontMap(FontMap& map, std::vector<DocumentFontName>& fonts, FontMapEditor* editor);

// The modify dialog ("Modify"): the code of the selected row and its HTML name.
struct ModifyDialog {
    static constexpr std::string_view kTooLong = "Enter no more than 25 characters.";

    std::string m_code;  // shown, not edited
    std::string m_htmlName;

    // OK: false, with `error`, when the name is too long.
    bool OnOK(std::string& error) const;
};

// The font list dialog ("Font List"): one row per map entry, the selection mark, the zoom.
class FontListDialog {
public:
    // With the map as stored.
    explicit FontListDialog(const platform::Settings& settings);
    // With a map of the caller's (the map that grew during a conversion).
    explicit FontListDialog(FontMap map);

    // "&Modify", a double click on a row or Enter in the list: the modify dialog for the row at
    // the selection mark; nothing when the list is empty.
    std::optional<ModifyDialog> OnModify() const;
    // The modify dialog closed with OK.
    void ApplyModify(const ModifyDialog& dialog);
    // OK: the map and the zoom from the controls, stored in `settings`.
    void OnOK(platform::Settings& settings);

    // The map as the dialog shows it now.
    FontMap Map() const { return {m_rows, m_zoom}; }

    std::vector<FontMapEntry> m_rows;  // the list (11063): "Zar Font", "Html Font"
    std::size_t m_selection = 0;       // the row at the selection mark; the first on opening
    double m_zoom = kDefaultZoom;      // "&Zoom Size:" (11069)
};

}  // namespace dalu
