// The joining machine: how far the tests look past marks on each side, what a 0 neighbour reads
// as in each family's data, and which form a letter with four forms takes.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "converters/converter.h"
#include "converters/joining.h"
#include "converters/sets.h"
#include "converters/table_rules.h"

namespace dalu {
namespace {

using joining::Classes;
using joining::Zero;

// A small coding: 41 and 42 are letters, 41 joins the letter after it, 01 and 02 are marks.
constexpr ByteSet kLetters{0x41, 0x42};
constexpr ByteSet kJoiners{0x41};
constexpr ByteSet kMarks{0x01, 0x02};
constexpr Classes kTwoMarksEndJoins{kLetters, kJoiners, kMarks, 2, Zero::kLetter};
constexpr Classes kOneMarkEndNothing{kLetters, kJoiners, kMarks, 1, Zero::kNothing};

// The neighbours of the letter at the cursor, nearest first on each side.
struct Window {
    std::array<Byte, 3> before;  // prev1, prev2, prev3
    std::array<Byte, 3> after;   // next1, next2, next3
};

ConverterCall CallOver(const Window& w) {
    ConverterCall c;
    c.prev1 = w.before[0];
    c.prev2 = w.before[1];
    c.prev3 = w.before[2];
    c.next1 = w.after[0];
    c.next2 = w.after[1];
    c.next3 = w.after[2];
    return c;
}

struct SidesCase {
    const char* name;
    const Classes* classes;
    Window window;
    bool joinsLeft;
    bool joinedRight;
};

TEST(Joining, SidesLookPastTheMarksAllowed) {
    const SidesCase cases[] = {
        {"letters on both sides", &kTwoMarksEndJoins, {{0x41, 0x20, 0x20}, {0x42, 0x20, 0x20}},
         true, true},
        {"a letter before that does not join", &kTwoMarksEndJoins,
         {{0x42, 0x20, 0x20}, {0x20, 0x20, 0x20}}, false, false},
        {"one mark between", &kTwoMarksEndJoins, {{0x01, 0x41, 0x20}, {0x02, 0x42, 0x20}}, true,
         true},
        {"two marks between", &kTwoMarksEndJoins, {{0x01, 0x02, 0x41}, {0x02, 0x01, 0x42}}, true,
         true},
        {"two marks where one is allowed", &kOneMarkEndNothing,
         {{0x01, 0x02, 0x41}, {0x02, 0x01, 0x42}}, false, false},
        {"a space after a mark", &kTwoMarksEndJoins, {{0x01, 0x20, 0x41}, {0x01, 0x20, 0x42}},
         false, false},
        // The end of the text, and a 0 byte before the letter, read as a letter that joins.
        {"the end of the text joins", &kTwoMarksEndJoins, {{0x20, 0x20, 0x20}, {0x00, 0x00, 0x00}},
         true, false},
        {"the end after two marks joins", &kTwoMarksEndJoins,
         {{0x20, 0x20, 0x20}, {0x01, 0x02, 0x00}}, true, false},
        {"a 0 byte before joins", &kTwoMarksEndJoins, {{0x00, 0x20, 0x20}, {0x20, 0x20, 0x20}},
         false, true},
        // Where a 0 reads as nothing, nothing joins across it.
        {"the end of the text does not join", &kOneMarkEndNothing,
         {{0x20, 0x20, 0x20}, {0x00, 0x00, 0x00}}, false, false},
        {"a mark, then the end", &kOneMarkEndNothing, {{0x00, 0x41, 0x20}, {0x01, 0x00, 0x00}},
         false, false},
    };
    for (const SidesCase& t : cases) {
        SCOPED_TRACE(t.name);
        const ConverterCall c = CallOver(t.window);
        EXPECT_EQ(joining::JoinsLeft(c, *t.classes), t.joinsLeft);
        EXPECT_EQ(joining::JoinedRight(c, *t.classes), t.joinedRight);
        const joining::Sides<ConverterCall> sides(c, *t.classes);
        EXPECT_EQ(sides.left(), t.joinsLeft);
        EXPECT_EQ(sides.right(), t.joinedRight);
    }
}

// The joined-right tests of the converters out of Dalu2: a form of J2 before the letter,
// directly or behind one mark; a 0 byte before the letter stands as a mark would.
TEST(Joining, Dalu2JoinedOverOneMark) {
    struct Case {
        const char* name;
        std::array<Byte, 3> before;
        bool overMark;   // kJoinedOverMark (R1)
        bool overMarks;  // kJoinedOverMarks (R2)
    };
    const Case cases[] = {
        {"a joining form", {0x8E, 0x20, 0x20}, true, true},
        {"a form that does not join", {0x8D, 0x20, 0x20}, false, false},
        {"a mark, then a joining form", {0x01, 0x8E, 0x20}, true, true},
        {"two marks, then a joining form", {0x01, 0x02, 0x8E}, false, true},
        {"two marks, then a space", {0x01, 0x02, 0x20}, false, true},
        {"a 0 byte, then a joining form", {0x00, 0x8E, 0x20}, true, true},
        {"a mark, then a 0 byte", {0x01, 0x00, 0x8E}, false, false},
        {"a space", {0x20, 0x8E, 0x20}, false, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const ConverterCall c = CallOver({t.before, {0x20, 0x20, 0x20}});
        EXPECT_EQ(rules::R1(c), t.overMark);
        EXPECT_EQ(rules::R2(c), t.overMarks);
    }
}

// Out of Dalu2 into codings with a non-joiner: a letter follows when the byte after the form,
// or after one mark, is no space, punctuation or line end; the mark between is one of MK
// (Apple) or any of M2 (MLS).
TEST(Joining, Dalu2LetterFollows) {
    struct Case {
        const char* name;
        std::array<Byte, 3> after;
        bool afterSign;  // kDalu2LetterAfterSign
        bool afterMark;  // kDalu2LetterAfterMark
    };
    const Case cases[] = {
        {"a letter", {0x8E, 0x20, 0x20}, true, true},
        {"a space", {0x20, 0x8E, 0x20}, false, false},
        {"a line end", {0x0D, 0x0A, 0x8E}, false, false},
        {"the end of the text", {0x00, 0x00, 0x00}, false, false},
        {"a mark of MK, then a letter", {0x01, 0x8E, 0x20}, true, true},
        {"a mark of MK, then a space", {0x01, 0x20, 0x8E}, false, false},
        {"a mark of MK, then the end", {0x01, 0x00, 0x00}, false, false},
        // 04 is a mark of M2 without a sign in Apple: there it is no mark to look past.
        {"a mark without a sign, then a space", {0x04, 0x20, 0x20}, true, false},
        {"a mark without a sign, then a letter", {0x04, 0x8E, 0x20}, true, true},
        {"two marks", {0x01, 0x02, 0x20}, true, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const ConverterCall c = CallOver({{0x20, 0x20, 0x20}, t.after});
        EXPECT_EQ(joining::JoinsLeft(c, joining::kDalu2LetterAfterSign), t.afterSign);
        EXPECT_EQ(joining::JoinsLeft(c, joining::kDalu2LetterAfterMark), t.afterMark);
    }
}

TEST(Joining, FourFormsBySide) {
    constexpr joining::InitialMedialFinal kForms{0x10, 0x20, 0x30};
    EXPECT_EQ(joining::FormOf(kForms, true, true), std::optional<Byte>{0x20});
    EXPECT_EQ(joining::FormOf(kForms, true, false), std::optional<Byte>{0x10});
    EXPECT_EQ(joining::FormOf(kForms, false, true), std::optional<Byte>{0x30});
    EXPECT_FALSE(joining::FormOf(kForms, false, false).has_value());

    // The makers take the columns in the order a chart gives them.
    constexpr joining::InitialMedialFinal fromFinal = joining::FinalMedialInitial(0x30, 0x20, 0x10);
    constexpr joining::InitialMedialFinal fromIsolated =
        joining::IsolatedFinalInitialMedial(0x40, 0x30, 0x10, 0x20);
    for (const joining::InitialMedialFinal& f : {fromFinal, fromIsolated}) {
        EXPECT_EQ(f.initial, 0x10);
        EXPECT_EQ(f.medial, 0x20);
        EXPECT_EQ(f.final, 0x30);
    }

    // Only a member of the letter set takes a form, and a 0 at the cursor is none.
    constexpr std::array<joining::InitialMedialFinal, 2> kTable{{{0x10, 0x20, 0x30},
                                                                 {0x11, 0x21, 0x31}}};
    constexpr ByteSet kFourFormLetters{0x41, 0x42};
    Byte text[] = {0x42, 0x00};
    ConverterCall c = CallOver({{0x41, 0x20, 0x20}, {0x00, 0x00, 0x00}});
    c.cursor = text;
    const joining::Sides<ConverterCall> sides(c, kTwoMarksEndJoins);
    EXPECT_EQ(joining::FourFormOf(c, kFourFormLetters, kTable, sides), std::optional<Byte>{0x21});
    text[0] = 0x43;
    EXPECT_FALSE(joining::FourFormOf(c, kFourFormLetters, kTable, sides).has_value());
    text[0] = 0x00;
    EXPECT_FALSE(joining::FourFormOf(c, kFourFormLetters, kTable, sides).has_value());
}

}  // namespace
}  // namespace dalu
