// The structure notes of the records: for the elements that HTML has no counterpart for, a line
// of Begin, the element's markup word with the record's details, and End, so that the user decides
// what becomes of it. Lengths are written in centimetres with two decimals.
//
// The templates are written without the leading "%s" that stood for the text already in the
// destination: AppendTemplate appends.
#include "halvocon/structure_notes.h"

#include <array>
#include <string_view>

#include "halvocon/html_template.h"
#include "halvocon/record_fields.h"

namespace dalu {

namespace {

// A name from a short table, or nothing for a value without one.
template <std::size_t N>
std::string_view NameOf(const std::array<std::pair<int, std::string_view>, N>& names, int value) {
    // Returns the name of the first pair whose value matches. An unknown value gives an empty
    // view, which leaves an empty place in the note.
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

// Names for byte 4 of a break record.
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

// Names for byte 4 of an alignment record; any other value leaves the name empty.
constexpr std::array<std::pair<int, std::string_view>, 5> kAlignments = {{
    {0, "Right"},
    {1, "Center"},
    {2, "Left"},
    {64, "FSpace"},
    {192, "FChar"},
}};

// Names for byte 4 of a page setup record, used in the note only.
constexpr std::array<std::pair<int, std::string_view>, 3> kOrientations = {{
    {0, "page: Landscape"},
    {1, "page: Portrate"},
    {128, "page: Two Landscape"},
}};

// Only this orientation value makes the page portrait for the geometry; 0, 128 and unknown values
// do not.
constexpr int kPortrait = 1;

}  // namespace

// This is the one note without details: just the element's word, framed, and a line end.
void StructureNotes::Simple(Option element) {
    if (!markup_.On(element)) return;
    markup_.Framed(writer_.Text(), markup_.Word(element));
    writer_.Text() += "\r\n";
}

void StructureNotes::Circle(std::span<const Byte> r) {
    if (!markup_.On(Option::Circle)) return;
    // Byte 16 picks circle or ellipse, byte 15 the fill name and byte 14 a plain number, then come
    // five lengths at 4 to 12; a stored 236 shows as 2.00.
    AppendTemplate(writer_.Text(),
                   "%s%s: %s, Spaces: %s, Black Number: %d,HORZ = %.2f, VERT = %.2F, Right = %.2f, "
                   "Top = %.2f, width = %.2f%s\r\n",
                   {markup_.Begin(), markup_.Word(Option::Circle),
                    RecordU8(r, 16) != 0 ? "Circle" : "Ellipse",
                    NameOf(kFillKinds, RecordU8(r, 15)), RecordU8(r, 14), RecordCm(r, 4),
                    RecordCm(r, 6), RecordCm(r, 8), RecordCm(r, 10), RecordCm(r, 12),
                    markup_.End()});
}

void StructureNotes::Counter(std::span<const Byte> r, int payloadLength,
                             std::array<int, 10>& counters) {
    constexpr int kAllCounters = 249;
    const int code = RecordU8(r, 4);
    const bool on = markup_.On(Option::Counter);
    // A payload of 4 bytes sets how a counter counts, and any other length gives it a value. Here
    // code 18 names counter (18 - 2) / 8 = 2.
    if (payloadLength == 4) {
        // How a counter counts.
        if (!on) return;
        AppendTemplate(writer_.Text(), "%s%s_%d Metod : %d, Jamp: %d, %s\r\n",
                       {markup_.Begin(), markup_.Word(Option::Counter), (code - 2) / 8, RecordU8(r, 5),
                        RecordI16(r, 6), markup_.End()});
        return;
    }
    // A new value, kept whether or not the note is written. A code whose counter number comes
    // out above 9 names no counter.
    const std::int32_t value = RecordI32(r, 5);
    // Code 17 gives (17 - 1) / 8 = 2, and codes 0 to 8 all give 0 because the division truncates.
    // Codes 81 and up, other than 249, give 10 to 31: they change no counter but still show that
    // number in the note. Code 249 sets all ten counters and shows 10.
    const int number = code == kAllCounters ? 10 : (code - 1) / 8;
    if (code == kAllCounters) {
        counters.fill(value);
    } else if (number >= 0 && number <= 9) {
        counters[static_cast<std::size_t>(number)] = value;
    }
    if (!on) return;
    AppendTemplate(writer_.Text(), "%s%s_%d=%d %s\r\n",
                   {markup_.Begin(), markup_.Word(Option::Counter), number, static_cast<int>(value),
                    markup_.End()});
}

void StructureNotes::PageNumber(std::span<const Byte> r) {
    if (!markup_.On(Option::PageNo)) return;
    // Byte 2 is the low byte of the payload length. A payload of 3 sets the page number from bytes
    // 5 and 6, and the note shows the number as the geometry then holds it. The geometry is set
    // only in this branch, after the option test.
    if (RecordU8(r, 2) == 3) {
        geometry_.SetPageNumber(RecordI16(r, 5));
        AppendTemplate(writer_.Text(), "%s%s = %d%s\r\n",
                       {markup_.Begin(), markup_.Word(Option::PageNo), geometry_.PageNumber(),
                        markup_.End()});
    } else {
        // For any other length, only the method byte at 4 is shown.
        AppendTemplate(writer_.Text(), "%s%s Metod: %d%s\r\n",
                       {markup_.Begin(), markup_.Word(Option::PageNo), RecordU8(r, 4), markup_.End()});
    }
}

void StructureNotes::Break(std::span<const Byte> r) {
    if (!markup_.On(Option::Continue)) return;
    AppendTemplate(writer_.Text(), "%s%s: \"%s\"%s\r\n",
                   {markup_.Begin(), markup_.Word(Option::Continue), NameOf(kBreakKinds, RecordU8(r, 4)),
                    markup_.End()});
}

void StructureNotes::LineSpacing(std::span<const Byte> r) {
    // The fields are a signed spacing at 5, a flag at 7 that makes it a length, and two biased
    // values at 8 and 10. They reach the geometry before the option test, so the layout follows
    // them even when no note is written.
    const int spacing = RecordI16(r, 5);
    const bool length = RecordU8(r, 7) != 0;
    const int above = RecordI16(r, 8);
    const int below = RecordI16(r, 10);
    // A length, or thousandths of the line spacing of format 1.
    geometry_.SetLineSpacing(spacing, length, above, below);
    if (!markup_.On(Option::Space)) return;
    // The factor; for a spacing given as a length, the length in centimetres.
    const double shown = length ? spacing * (1.0 / 118) : spacing * 0.001;
    AppendTemplate(writer_.Text(),
                   "%s%s, line Space = %.2f, High Parag = %.2f, Low Parag = %.2f%s\r\n",
                   {markup_.Begin(), markup_.Word(Option::Space), shown, Biased(above), Biased(below),
                    markup_.End()});
}

void StructureNotes::Indent(std::span<const Byte> r) {
    if (!markup_.On(Option::Indent)) return;
    AppendTemplate(writer_.Text(), "%s%s, Right: %.2f, Left: %.2f, Parag: %.2f %s\r\n",
                   {markup_.Begin(), markup_.Word(Option::Indent), RecordCm(r, 4), RecordCm(r, 6),
                    RecordCm(r, 8), markup_.End()});
}

void StructureNotes::ParallelColumns(std::span<const Byte> r, std::size_t length) {
    const int count = RecordI16(r, 4);
    // The count reaches the geometry whether or not the note is on; a count of zero or below
    // writes no column details.
    geometry_.SetColumns(count);
    if (!markup_.On(Option::Column)) return;
    std::string& out = writer_.Text();
    AppendTemplate(out, "%s%s: \"Paralel\", Conunt: %d, Part Spaces: %.2f",
                   {markup_.Begin(), markup_.Word(Option::Column), count, RecordCm(r, 62)});
    // A column's width and margin are read only where the record holds them.
    for (int k = 0; k < count && 10 + 4 * static_cast<std::size_t>(k) <= length; ++k) {
        const std::size_t at = 6 + 4 * static_cast<std::size_t>(k);
        AppendTemplate(out, ", Width%d: %.2f, Margin%d : %.2f",
                       {k + 1, RecordCm(r, at), k + 1, RecordCm(r, at + 2)});
    }
    out += markup_.End();
    out += "\r\n";
}

void StructureNotes::VerseLayout(std::span<const Byte> r) {
    const int arrangement = RecordU8(r, 8);
    geometry_.SetVerseArrangement(arrangement);
    if (!markup_.On(Option::Pome)) return;
    const int length = RecordI16(r, 4);
    AppendTemplate(writer_.Text(), "%s%s: %s, Len: %s%.2f, Space: %s %.2f,FBP: %s%s\r\n",
                   {markup_.Begin(), markup_.Word(Option::Pome),
                    NameOf(kVerseArrangements, arrangement),
                    length == 0 ? "Longest Mesra," : "", RecordCm(r, 4),
                    RecordU8(r, 10) != 0 ? "Motenaseb" : "Sabet", RecordCm(r, 6),
                    RecordU8(r, 9) != 0 ? "Is" : "\"Isn't\"", markup_.End()});
}

void StructureNotes::PageColumns(std::span<const Byte> r) {
    const int kind = RecordU8(r, 4);
    // The geometry takes the low four bits as the count in both cases: 0x83 is a simple page of 3
    // columns, and 0x05 a ruled page of 5.
    geometry_.SetColumns(kind & 0x0F);
    if (!markup_.On(Option::Column)) return;
    std::string& out = writer_.Text();
    // With the high bit set the page is simple: its count comes from the low bits, Fill from byte
    // 5, Latin or Farsi from byte 8, and the space from 6.
    if (kind & 0x80) {
        AppendTemplate(out, "%s%s: \"%s\", Conunt: %d, Fill: %s, %s, Space: %.2f %s\r\n",
                       {markup_.Begin(), markup_.Word(Option::Column), "Simple Paper", kind & 0x0F,
                        RecordU8(r, 5) != 0 ? "Yes" : "No", RecordU8(r, 8) != 0 ? "Latin" : "Farsi",
                        RecordCm(r, 6), markup_.End()});
        return;
    }
    // A ruled page: the whole byte is the column count, then the position of each column.
    AppendTemplate(out, "%s%s: \"%s\", Conunt: %d, Fill: %s, width: %.2f",
                   {markup_.Begin(), markup_.Word(Option::Column), "Paper", kind,
                    RecordU8(r, 5) != 0 ? "No" : "Yes", RecordCm(r, 6)});
    // Byte 5 reads the other way round in this branch, so nonzero gives "No". There can be up to
    // 127 positions, at 8 + 2k; those past the record's bytes read 0.
    for (int k = 0; k < kind; ++k) {
        AppendTemplate(out, " ,ROFCOL%d : %.2f",
                       {k + 1, RecordCm(r, 8 + 2 * static_cast<std::size_t>(k))});
    }
    out += markup_.End();
    out += "\r\n";
}

void StructureNotes::Alignment(std::span<const Byte> r) {
    if (!markup_.On(Option::Align)) return;
    AppendTemplate(writer_.Text(), "%s%s: %s%s\r\n",
                   {markup_.Begin(), markup_.Word(Option::Align), NameOf(kAlignments, RecordU8(r, 4)),
                    markup_.End()});
}

void StructureNotes::PageSetup(std::span<const Byte> r) {
    const int orientation = RecordU8(r, 4);
    // Bytes 5 to 12 hold four lengths for the geometry; the fifth, at 13, goes only into the note.
    geometry_.SetPage(orientation == kPortrait, RecordCm(r, 5), RecordCm(r, 7), RecordCm(r, 9),
                      RecordCm(r, 11));
    if (!markup_.On(Option::Margin)) return;
    AppendTemplate(writer_.Text(),
                   "%s%s, %s,right = %.2f, left = %.2f, top = %.2f, bottom = %.2f, Umgh = %.2f, "
                   "%s\r\n",
                   {markup_.Begin(), markup_.Word(Option::Margin), NameOf(kOrientations, orientation),
                    RecordCm(r, 5), RecordCm(r, 7), RecordCm(r, 9), RecordCm(r, 11),
                    RecordCm(r, 13), markup_.End()});
}

void StructureNotes::Format(int number) {
    if (!markup_.On(Option::Metod)) return;
    // Unlike the other notes, no line end follows End.
    AppendTemplate(writer_.Text(), "%s%s: %d%s",
                   {markup_.Begin(), markup_.Word(Option::Metod), number, markup_.End()});
}

}  // namespace dalu
