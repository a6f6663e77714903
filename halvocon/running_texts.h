// The running texts of a document (its headers and footers): the texts for even and odd pages at
// the top and the bottom, whether each position is shown, and the body text that a continued
// running text collects. They are written in the page footers.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "halvocon/character_mapping.h"
#include "halvocon/html_writer.h"

namespace dalu {

class RunningTexts {
public:
    RunningTexts(const PageMarkup& markup, HtmlWriter& writer) : markup_(markup), writer_(writer) {}

    // The body being read is a running text's: it takes no room on the page, writes no line
    // notes and no tags.
    bool Reading() const { return reading_ != State::No; }
    // The body being read goes into the running text and its note.
    bool Collecting() const { return reading_ == State::Collecting; }

    // Records 235 (bottom) and 236 (top): a running text, whole or continued in the body; its
    // text is converted in the mapping state `state`.
    void Record(std::span<const Byte> r, int payloadLength, bool top, const MappingState& state);
    // Record 222: a position's running text is shown or not, on one page or on.
    void Mode(std::span<const Byte> r);
    // A character of the body, while collecting.
    void Collect(std::string_view bytes);
    // Record 247 with byte 2 = 5: ends the running text being read; false when none is.
    bool EndMark();

    // The footer of the page that has just ended, `nextPage` being the number of the page after
    // it: the running texts of the ended page's parity around its number.
    std::string Footer(int nextPage) const;
    // A new page: a running text shown (or not) on one page only turns round.
    void PageTurned();

private:
    enum class State {
        No,          // the body is the document's
        Passing,     // a running text whose element is off: its body text is passed over
        Collecting,  // a running text goes on in the body, into its slots and its note
    };
    // The slots, as bits of `slots_`: top even, top odd, bottom even, bottom odd.
    static constexpr std::size_t kTopEven = 0, kTopOdd = 1, kBottomEven = 2, kBottomOdd = 3;

    const PageMarkup& markup_;
    HtmlWriter& writer_;
    State reading_ = State::No;
    std::array<std::string, 4> texts_;
    int slots_ = 0;  // the slots the running text being collected goes to
    bool topShown_ = false;
    bool bottomShown_ = false;
    bool topOnePage_ = false;
    bool bottomOnePage_ = false;
};

}  // namespace dalu
