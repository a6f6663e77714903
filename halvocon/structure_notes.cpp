// The structure notes of the records: for the elements that HTML has no counterpart for, a line
// of Begin, the element's markup word with the record's details, and End, so that the user decides
// what becomes of it. Lengths are written in centimetres with two decimals.
//
// The templates are written without the leading "%s" that stood for the text already in the
// destination: AppendTemplate appends.
#include <array>
#include <string_view>

#include "halvocon/conversion_run.h"
#include "halvocon/html_template.h"

namespace dalu {

namespace {

// A name from a short table, or nothing for a value without one.
template <std::size_t N>
std::string_view NameOf(const std::array<std::pair<int, std::string_view>, N>& names, int value) {
    for (const auto& [v, name] : names) {
        if (v == value) return name;
    }
    return {};
}

// The fill kinds of a circle or ellipse.
constexpr std::array<std::pair<int, std::string_view>, 4> kFillKinds = {{
    {0, "Motlagh"},
    {4, "Motlagh & Bakgrand"},
    {128, "Nesbi"},
    {132, "Nesbi & Bakgrand"},
}};

constexpr std::array<std::pair<int, std::string_view>, 4> kBreakKinds = {{
    {0, "Column"},
    {1, "Page"},
    {2, "Single Page"},
    {3, "Duoble page"},
}};

constexpr std::array<std::pair<int, std::string_view>, 3> kVerseArrangements = {{
    {1, "paralel"},
    {2, "Pellehei"},
    {3, "Hoshmand"},
}};

constexpr std::array<std::pair<int, std::string_view>, 5> kAlignments = {{
    {0, "Right"},
    {1, "Center"},
    {2, "Left"},
    {64, "FSpace"},
    {192, "FChar"},
}};

constexpr std::array<std::pair<int, std::string_view>, 3> kOrientations = {{
    {0, "page: Landscape"},
    {1, "page: Portrate"},
    {128, "page: Two Landscape"},
}};

// A4, in centimetres.
constexpr double kShortSide = 21.0;
constexpr double kLongSide = 29.69;
constexpr int kPortrait = 1;

// Thousandths stored with a bias of 1000.
double Biased(int stored) { return (stored - 1000) * 0.001; }

}  // namespace

void ConversionRun::SimpleNote(Option element) {
    if (!On(element)) return;
    Framed(Word(element));
    Destination() += "\r\n";
}

void ConversionRun::NoteCircle(std::span<const Byte> r) {
    if (!On(Option::Circle)) return;
    AppendTemplate(Destination(),
                   "%s%s: %s, Spaces: %s, Black Number: %d,HORZ = %.2f, VERT = %.2F, Right = %.2f, "
                   "Top = %.2f, width = %.2f%s\r\n",
                   {options_.Begin(), Word(Option::Circle),
                    RecordU8(r, 16) != 0 ? "Circle" : "Ellipse",
                    NameOf(kFillKinds, RecordU8(r, 15)), RecordU8(r, 14), RecordCm(r, 4),
                    RecordCm(r, 6), RecordCm(r, 8), RecordCm(r, 10), RecordCm(r, 12),
                    options_.End()});
}

void ConversionRun::Counter(std::span<const Byte> r, int payloadLength) {
    constexpr int kAllCounters = 249;
    const int code = RecordU8(r, 4);
    const bool on = On(Option::Counter);
    if (payloadLength == 4) {
        // How a counter counts.
        if (!on) return;
        AppendTemplate(Destination(), "%s%s_%d Metod : %d, Jamp: %d, %s\r\n",
                       {options_.Begin(), Word(Option::Counter), (code - 2) / 8, RecordU8(r, 5),
                        RecordI16(r, 6), options_.End()});
        return;
    }
    // A new value, kept whether or not the note is written. A code whose counter number comes
    // out above 9 names no counter.
    const std::int32_t value = RecordI32(r, 5);
    const int number = code == kAllCounters ? 10 : (code - 1) / 8;
    if (code == kAllCounters) {
        counters_.fill(value);
    } else if (number >= 0 && number <= 9) {
        counters_[static_cast<std::size_t>(number)] = value;
    }
    if (!on) return;
    AppendTemplate(Destination(), "%s%s_%d=%d %s\r\n",
                   {options_.Begin(), Word(Option::Counter), number, static_cast<int>(value),
                    options_.End()});
}

void ConversionRun::PageNumber(std::span<const Byte> r) {
    if (!On(Option::PageNo)) return;
    if (RecordU8(r, 2) == 3) {
        pageNumber_ = RecordI16(r, 5);
        AppendTemplate(Destination(), "%s%s = %d%s\r\n",
                       {options_.Begin(), Word(Option::PageNo), pageNumber_, options_.End()});
    } else {
        AppendTemplate(Destination(), "%s%s Metod: %d%s\r\n",
                       {options_.Begin(), Word(Option::PageNo), RecordU8(r, 4), options_.End()});
    }
}

void ConversionRun::RunningTextMode(std::span<const Byte> r) {
    const bool top = RecordU8(r, 4) != 0;
    const Option element = top ? Option::TopPage : Option::BottomPage;
    if (!On(element)) return;
    const int onByte = RecordU8(r, 5);
    const int scope = RecordU8(r, 6);
    AppendTemplate(Destination(), "%s%s%s, %s%s\r\n",
                   {options_.Begin(), onByte != 0 ? "" : "/", Word(element),
                    scope != 0 ? "In One Page" : "In Continue", options_.End()});
    (top ? topShown_ : bottomShown_) = onByte != 0;
    (top ? topOnePage_ : bottomOnePage_) = scope != 0;
}

void ConversionRun::NoteBreak(std::span<const Byte> r) {
    if (!On(Option::Continue)) return;
    AppendTemplate(Destination(), "%s%s: \"%s\"%s\r\n",
                   {options_.Begin(), Word(Option::Continue), NameOf(kBreakKinds, RecordU8(r, 4)),
                    options_.End()});
}

void ConversionRun::LineSpacing(std::span<const Byte> r) {
    const int spacing = RecordI16(r, 5);
    const bool length = RecordU8(r, 7) != 0;
    const int above = RecordI16(r, 8);
    const int below = RecordI16(r, 10);
    // A length, or thousandths of the line spacing of format 1.
    lineHeight_ = length ? spacing * (1.0 / 118) : spacing * 0.001 * firstFormatLineHeight_;
    paragraphSpacing_ = Biased(above) + Biased(below);
    if (!On(Option::Space)) return;
    // The factor; for a spacing given as a length, the length in centimetres.
    const double shown = length ? spacing * (1.0 / 118) : spacing * 0.001;
    AppendTemplate(Destination(),
                   "%s%s, line Space = %.2f, High Parag = %.2f, Low Parag = %.2f%s\r\n",
                   {options_.Begin(), Word(Option::Space), shown, Biased(above), Biased(below),
                    options_.End()});
}

void ConversionRun::Direction(std::span<const Byte> r) {
    rightToLeft_ = RecordU8(r, 4) != 0;
    if (annotationArea_) return;
    CloseFontTag();
    // Each direction holds up to the next one: one list element after the other, the last
    // closed with the document.
    AppendTemplate(Destination(), "%s<dl dir = %s>",
                   {directionListOpen_ ? "</dl>" : "", rightToLeft_ ? "rtl" : "ltr"});
    directionListOpen_ = true;
}

void ConversionRun::NoteIndent(std::span<const Byte> r) {
    if (!On(Option::Indent)) return;
    AppendTemplate(Destination(), "%s%s, Right: %.2f, Left: %.2f, Parag: %.2f %s\r\n",
                   {options_.Begin(), Word(Option::Indent), RecordCm(r, 4), RecordCm(r, 6),
                    RecordCm(r, 8), options_.End()});
}

void ConversionRun::ParallelColumns(std::span<const Byte> r, std::size_t length) {
    const int count = RecordI16(r, 4);
    columns_ = count;
    if (!On(Option::Column)) return;
    std::string& out = Destination();
    AppendTemplate(out, "%s%s: \"Paralel\", Conunt: %d, Part Spaces: %.2f",
                   {options_.Begin(), Word(Option::Column), count, RecordCm(r, 62)});
    // A column's width and margin are read only where the record holds them.
    for (int k = 0; k < count && 10 + 4 * static_cast<std::size_t>(k) <= length; ++k) {
        const std::size_t at = 6 + 4 * static_cast<std::size_t>(k);
        AppendTemplate(out, ", Width%d: %.2f, Margin%d : %.2f",
                       {k + 1, RecordCm(r, at), k + 1, RecordCm(r, at + 2)});
    }
    out += options_.End();
    out += "\r\n";
}

void ConversionRun::VerseLayout(std::span<const Byte> r) {
    verseArrangement_ = RecordU8(r, 8);
    if (!On(Option::Pome)) return;
    const int length = RecordI16(r, 4);
    AppendTemplate(Destination(), "%s%s: %s, Len: %s%.2f, Space: %s %.2f,FBP: %s%s\r\n",
                   {options_.Begin(), Word(Option::Pome),
                    NameOf(kVerseArrangements, verseArrangement_),
                    length == 0 ? "Longest Mesra," : "", RecordCm(r, 4),
                    RecordU8(r, 10) != 0 ? "Motenaseb" : "Sabet", RecordCm(r, 6),
                    RecordU8(r, 9) != 0 ? "Is" : "\"Isn't\"", options_.End()});
}

void ConversionRun::PageColumns(std::span<const Byte> r) {
    const int kind = RecordU8(r, 4);
    columns_ = kind & 0x0F;
    if (!On(Option::Column)) return;
    std::string& out = Destination();
    if (kind & 0x80) {
        AppendTemplate(out, "%s%s: \"%s\", Conunt: %d, Fill: %s, %s, Space: %.2f %s\r\n",
                       {options_.Begin(), Word(Option::Column), "Simple Paper", kind & 0x0F,
                        RecordU8(r, 5) != 0 ? "Yes" : "No", RecordU8(r, 8) != 0 ? "Latin" : "Farsi",
                        RecordCm(r, 6), options_.End()});
        return;
    }
    // A ruled page: the whole byte is the column count, then the position of each column.
    AppendTemplate(out, "%s%s: \"%s\", Conunt: %d, Fill: %s, width: %.2f",
                   {options_.Begin(), Word(Option::Column), "Paper", kind,
                    RecordU8(r, 5) != 0 ? "No" : "Yes", RecordCm(r, 6)});
    for (int k = 0; k < kind; ++k) {
        AppendTemplate(out, " ,ROFCOL%d : %.2f",
                       {k + 1, RecordCm(r, 8 + 2 * static_cast<std::size_t>(k))});
    }
    out += options_.End();
    out += "\r\n";
}

void ConversionRun::NoteAlignment(std::span<const Byte> r) {
    if (!On(Option::Align)) return;
    AppendTemplate(Destination(), "%s%s: %s%s\r\n",
                   {options_.Begin(), Word(Option::Align), NameOf(kAlignments, RecordU8(r, 4)),
                    options_.End()});
}

void ConversionRun::PageSetup(std::span<const Byte> r) {
    std::string& out = Destination();
    if (columnFlow_) {
        CloseFontTag();
        columnFlow_ = false;
        // A pending column reformat ends the table itself, after this element.
        if (!reformatPending_) out += "   </TD></TR>\r\n</Table>\r\n";
    }
    CloseTables();
    const int orientation = RecordU8(r, 4);
    const bool portrait = orientation == kPortrait;
    textWidth_ = (portrait ? kShortSide : kLongSide) - RecordCm(r, 5) - RecordCm(r, 7);
    textHeight_ = (portrait ? kLongSide : kShortSide) - RecordCm(r, 9) - RecordCm(r, 11);
    if (!On(Option::Margin)) return;
    AppendTemplate(out,
                   "%s%s, %s,right = %.2f, left = %.2f, top = %.2f, bottom = %.2f, Umgh = %.2f, "
                   "%s\r\n",
                   {options_.Begin(), Word(Option::Margin), NameOf(kOrientations, orientation),
                    RecordCm(r, 5), RecordCm(r, 7), RecordCm(r, 9), RecordCm(r, 11),
                    RecordCm(r, 13), options_.End()});
}

void ConversionRun::ParagraphFormat(std::span<const Byte> r) {
    CloseTableForFormat();
    const int number = RecordU8(r, 4);
    if (number >= 1 && static_cast<std::size_t>(number) <= formats_.size()) {
        const ZarnegarParagraphFormat& f = formats_[static_cast<std::size_t>(number - 1)];
        lineHeight_ = f.lineHeightCm;
        paragraphSpacing_ = f.paragraphSpacingCm;
        rightToLeft_ = f.rightToLeft;
        if (annotationArea_) {
            areaLineHeight_ = f.lineHeightCm;
            areaParagraphSpacing_ = f.paragraphSpacingCm;
            areaRightToLeft_ = f.rightToLeft;
        } else {
            bodyRightToLeft_ = f.rightToLeft;
        }
        FormatVerseTable(f.verseTable);
    }
    if (!On(Option::Metod)) return;
    AppendTemplate(Destination(), "%s%s: %d%s",
                   {options_.Begin(), Word(Option::Metod), number, options_.End()});
}

}  // namespace dalu
