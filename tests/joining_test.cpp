// The joining machine: how far the tests look past marks on each side, what a 0 neighbour reads
// as in each family's data, and which form a letter with four forms takes.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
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

template <std::size_t N>
void ExpectSides(const SidesCase (&cases)[N]) {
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
    ExpectSides(cases);
}

// The joined-right tests of the converters out of Dalu2: a form of J2 before the letter,
// directly or behind one mark; a 0 byte before the letter stands as a mark would. The second
// also takes a mark before a mark as joining (JM2).
TEST(Joining, Dalu2JoinedOverOneMark) {
    const Classes* overMark = &rules::kJoinedOverMark;
    const Classes* overMarks = &rules::kJoinedOverMarks;
    constexpr std::array<Byte, 3> kSpaces{0x20, 0x20, 0x20};
    const SidesCase cases[] = {
        {"a joining form", overMark, {{0x8E, 0x20, 0x20}, kSpaces}, false, true},
        {"a form that does not join", overMark, {{0x8D, 0x20, 0x20}, kSpaces}, false, false},
        {"a mark, then a joining form", overMark, {{0x01, 0x8E, 0x20}, kSpaces}, false, true},
        {"two marks, then a joining form", overMark, {{0x01, 0x02, 0x8E}, kSpaces}, false, false},
        {"a 0 byte, then a joining form", overMark, {{0x00, 0x8E, 0x20}, kSpaces}, false, true},
        {"a mark, then a 0 byte", overMark, {{0x01, 0x00, 0x8E}, kSpaces}, false, false},
        {"a space", overMark, {{0x20, 0x8E, 0x20}, kSpaces}, false, false},
        {"JM2: a joining form", overMarks, {{0x8E, 0x20, 0x20}, kSpaces}, false, true},
        {"JM2: two marks, then a joining form", overMarks, {{0x01, 0x02, 0x8E}, kSpaces}, false,
         true},
        {"JM2: two marks, then a space", overMarks, {{0x01, 0x02, 0x20}, kSpaces}, false, true},
        {"JM2: a mark, then a 0 byte", overMarks, {{0x01, 0x00, 0x8E}, kSpaces}, false, false},
    };
    ExpectSides(cases);
    const ConverterCall c = CallOver({{0x01, 0x8E, 0x20}, kSpaces});
    EXPECT_TRUE(rules::R1(c));
    EXPECT_TRUE(rules::R2(c));
}

// Out of Dalu2 into codings with a non-joiner: a letter follows when the byte after the form,
// or after one mark, is no space, punctuation or line end; the mark between is one of MK
// (Apple) or any of M2 (MLS).
TEST(Joining, Dalu2LetterFollows) {
    const Classes* afterSign = &joining::kDalu2LetterAfterSign;
    const Classes* afterMark = &joining::kDalu2LetterAfterMark;
    constexpr std::array<Byte, 3> kSpaces{0x20, 0x20, 0x20};
    const SidesCase cases[] = {
        {"a letter", afterSign, {kSpaces, {0x8E, 0x20, 0x20}}, true, false},
        {"a space", afterSign, {kSpaces, {0x20, 0x8E, 0x20}}, false, false},
        {"a line end", afterSign, {kSpaces, {0x0D, 0x0A, 0x8E}}, false, false},
        {"the end of the text", afterSign, {kSpaces, {0x00, 0x00, 0x00}}, false, false},
        {"a mark of MK, then a letter", afterSign, {kSpaces, {0x01, 0x8E, 0x20}}, true, false},
        {"a mark of MK, then a space", afterSign, {kSpaces, {0x01, 0x20, 0x8E}}, false, false},
        {"a mark of MK, then the end", afterSign, {kSpaces, {0x01, 0x00, 0x00}}, false, false},
        {"two marks", afterSign, {kSpaces, {0x01, 0x02, 0x20}}, true, false},
        // 04 is a mark of M2 without a sign in Apple: there it is no mark to look past.
        {"a mark without a sign, then a space", afterSign, {kSpaces, {0x04, 0x20, 0x20}}, true,
         false},
        {"M2: a mark without a sign, then a space", afterMark, {kSpaces, {0x04, 0x20, 0x20}},
         false, false},
        {"M2: a mark without a sign, then a letter", afterMark, {kSpaces, {0x04, 0x8E, 0x20}},
         true, false},
        {"M2: the end of the text", afterMark, {kSpaces, {0x00, 0x00, 0x00}}, false, false},
    };
    ExpectSides(cases);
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
