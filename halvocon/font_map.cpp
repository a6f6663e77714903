/*
 * Keeps the table that maps a document font's code to an HTML font name, together with a zoom
 * factor. Load and Store move it through the settings' font list section as Count, numbered keys
 * holding "code/name", and Zoom. ApplyFontMap adds a document's unknown codes and names each
 * document font from the table. The dialogs edit the rows and store them on OK.
 */
#include "halvocon/font_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dalu {

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): a two-byte letter followed by
// one ASCII letter counts 2.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// Splits at the first slash only: "A/B/C" gives code "A" and name "B/C"; without a slash the whole
// text is the code and the name is empty.
FontMapEntry ParseFontMapEntry(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, slash)), std::string(text.substr(slash + 1))};
}

// Leading blanks are skipped and text after the number is ignored, so " 1.5x" gives 1.5; an
// unreadable, infinite, zero or negative value gives kDefaultZoom.
double ParseZoom(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    double zoom = 0;
    // from_chars reads the number the same way in every locale.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), zoom);
    (void)end;
    if (ec != std::errc() || !std::isfinite(zoom) || zoom <= 0) return kDefaultZoom;
    return zoom;
}

std::string FormatZoom(double zoom) {
    char text[32];
    // Four significant digits in general form: 1.23456 is written as "1.235".
    const auto result =
        std::to_chars(text, text + sizeof text, zoom, std::chars_format::general, 4);
    return std::string(text, result.ptr);
}

FontMap FontMap::Load(const platform::Settings& settings) {
    FontMap map;
    const int count = settings.ReadInt(kFontListSection, "Count", 0);
    for (int i = 1; i <= count; ++i) {
        map.entries.push_back(
            ParseFontMapEntry(settings.ReadText(kFontListSection, std::to_string(i), "")));
    }
    map.zoom = ParseZoom(settings.ReadText(kFontListSection, "Zoom", kDefaultZoomText));
    return map;
}

void FontMap::Store(platform::Settings& settings) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        settings.WriteText(kFontListSection, std::to_string(i + 1),
                           entries[i].code + "/" + entries[i].htmlName);
    }
    // Load reads only keys 1 to Count, so higher keys left over from a longer list are ignored.
    settings.WriteInt(kFontListSection, "Count", static_cast<int>(entries.size()));
    settings.WriteText(kFontListSection, "Zoom", FormatZoom(zoom));
}

// Unknown codes are appended with the code as their name, and the editor is asked only when the
// map grew; then each font takes the name of every matching entry in order, so the last duplicate
// entry wins.
double ApplyFontMap(FontMap& map, std::vector<DocumentFontName>& fonts, FontMapEditor* editor) {
    bool grew = false;
    for (const DocumentFontName& font : fonts) {
        const bool known = std::any_of(map.entries.begin(), map.entries.end(),
                                       [&](const FontMapEntry& e) { return e.code == font.code; });
        if (!known) {
            // A code repeated among the fonts is added once, since its second copy finds the
            // first.
            map.entries.push_back({font.code, font.code});
            grew = true;
        }
    }
    if (grew && editor) editor->EditGrownMap(map);
    for (const FontMapEntry& entry : map.entries) {
        for (DocumentFontName& font : fonts) {
            if (font.code == entry.code) font.htmlName = entry.htmlName;
        }
    }
    return map.zoom;
}

// ---------------------------------------------------------------------------------------------
// The dialogs
// ---------------------------------------------------------------------------------------------

bool ModifyDialog::OnOK(std::string& error) const {
    // The limit counts characters, not bytes.
    if (CharacterCount(m_htmlName) > kMaxHtmlNameLength) {
        error = std::string(kTooLong);
        return false;
    }
    return true;
}

FontListDialog::FontListDialog(const platform::Settings& settings)
    : FontListDialog(FontMap::Load(settings)) {}

FontListDialog::FontListDialog(FontMap map)
    : m_rows(std::move(map.entries)), m_zoom(map.zoom) {}

std::optional<ModifyDialog> FontListDialog::OnModify() const {
    // Nothing to modify when the selection is past the last row, as with an empty list.
    if (m_selection >= m_rows.size()) return std::nullopt;
    return ModifyDialog{m_rows[m_selection].code, m_rows[m_selection].htmlName};
}

void FontListDialog::ApplyModify(const ModifyDialog& dialog) {
    if (m_selection < m_rows.size()) m_rows[m_selection].htmlName = dialog.m_htmlName;
}

void FontListDialog::OnOK(platform::Settings& settings) { Map().Store(settings); }

}  // namespace dalu
