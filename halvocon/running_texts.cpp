#include "halvocon/running_texts.h"

#include <algorithm>

#include "halvocon/html_template.h"
#include "halvocon/page_text.h"
#include "halvocon/record_fields.h"

namespace dalu {

namespace {

// The page kinds of a running text, by the low bits of its last byte.
constexpr const char* kRunningTextKinds[] = {"No", "Even", "Odd", "Both"};

// The slots a running text goes to, as bits: top even, top odd, bottom even, bottom odd.
int RunningTextSlots(int kind, bool top) {
    const int evenOdd = kind >= 1 && kind <= 3 ? kind : 0;
    return top ? evenOdd : evenOdd << 2;
}

}  // namespace

void RunningTexts::Collect(std::string_view bytes) {
    if (!Collecting()) return;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (slots_ & (1 << i)) texts_[i] += bytes;
    }
}

// A whole running text is in the record; a continued one starts there and goes on in the body up
// to the next end mark 247 with byte 2 = 5.
void RunningTexts::Record(std::span<const Byte> r, int payloadLength, bool top,
                          const MappingState& state) {
    const int last = RecordU8(r, static_cast<std::size_t>(payloadLength) + 3);
    const bool continued = (last & 0x80) != 0;
    // The body that follows is running text whatever the options say: it takes no room on the
    // page and writes no line notes.
    if (continued && reading_ == State::No) reading_ = State::Passing;
    const Option position = top ? Option::TopPage : Option::BottomPage;
    if (!markup_.On(position)) return;
    const int kind = continued ? (last & 0x0F) : last;
    const int length = continued ? (payloadLength >= 7 ? payloadLength - 6 : 0)
                                 : std::max(payloadLength - 2, 0);
    const std::size_t from = std::min<std::size_t>(4, r.size());
    const std::span<const Byte> codes =
        r.subspan(from, std::min<std::size_t>(static_cast<std::size_t>(length), r.size() - from));
    // The text, with the same rules as body text.
    std::string text;
    for (std::size_t i = 0; i < codes.size();) {
        const int consumed = MapCharacter({codes.subspan(i), codes.first(i)}, state, text);
        i += static_cast<std::size_t>(std::max(consumed, 1));
    }
    slots_ = RunningTextSlots(kind, top);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (slots_ & (1 << i)) texts_[i] = text;
    }
    bool& shown = top ? topShown_ : bottomShown_;
    if (kind == 0) {
        shown = false;
    } else if (!(top ? topOnePage_ : bottomOnePage_)) {
        shown = true;
    }
    const char* kindName = kind >= 0 && kind <= 3 ? kRunningTextKinds[kind] : "";
    if (continued) {
        reading_ = State::Collecting;
        AppendTemplate(writer_.Text(), "%s%s%s, Repeat: %s, \"%s",
                       {markup_.Begin(), markup_.Word(position), "", kindName, NoteText(text)});
    } else {
        AppendTemplate(writer_.Text(), "%s%s%s, Repeat: %s, \"%s\"%s\r\n",
                       {markup_.Begin(), markup_.Word(position), "", kindName, NoteText(text),
                        markup_.End()});
    }
}

void RunningTexts::Mode(std::span<const Byte> r) {
    const bool top = RecordU8(r, 4) != 0;
    const Option element = top ? Option::TopPage : Option::BottomPage;
    if (!markup_.On(element)) return;
    const int onByte = RecordU8(r, 5);
    const int scope = RecordU8(r, 6);
    AppendTemplate(writer_.Text(), "%s%s%s, %s%s\r\n",
                   {markup_.Begin(), onByte != 0 ? "" : "/", markup_.Word(element),
                    scope != 0 ? "In One Page" : "In Continue", markup_.End()});
    (top ? topShown_ : bottomShown_) = onByte != 0;
    (top ? topOnePage_ : bottomOnePage_) = scope != 0;
}

bool RunningTexts::EndMark() {
    if (!Reading()) return false;
    if (Collecting()) AppendTemplate(writer_.Text(), "%s\"%s\r\n", {"", markup_.End()});
    reading_ = State::No;
    slots_ = 0;
    return true;
}

std::string RunningTexts::Footer(int nextPage) const {
    std::string footer = "<Center><Font face=lotus Style=\"font-size:14\">";
    if (nextPage % 2 == 0) {
        // The page that ends is odd.
        if (topShown_) AppendTemplate(footer, "%s ", {texts_[kTopOdd]});
        if (bottomShown_) AppendTemplate(footer, "%s ", {texts_[kBottomOdd]});
        AppendTemplate(footer, "%s(%d)", {"", nextPage - 1});
    } else {
        AppendTemplate(footer, "%s(%d)", {"", nextPage - 1});
        if (topShown_) AppendTemplate(footer, "%s %s", {"", texts_[kTopEven]});
        if (bottomShown_) AppendTemplate(footer, "%s %s", {"", texts_[kBottomEven]});
    }
    footer += "</Font></Center>\r\n";
    return footer;
}

void RunningTexts::PageTurned() {
    if (topOnePage_) {
        topShown_ = !topShown_;
        topOnePage_ = false;
    }
    if (bottomOnePage_) {
        bottomShown_ = !bottomShown_;
        bottomOnePage_ = false;
    }
}

}  // namespace dalu
