// The converters out of Zarnegar text: import text with its script switches and letter forms, and
// the document body with its glyphs, Latin stretches and symbol-font phrases.
#include "converters/zarnegar_source_converters.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "converters/dispatch.h"
#include "engine/conversion_engine.h"
#include "tests/converter_harness.h"

namespace dalu {
namespace {

using testing::Bytes;
using testing::Hex;

Bytes B(std::initializer_list<int> bytes) {
    Bytes out;
    for (int b : bytes) out.push_back(static_cast<Byte>(b));
    return out;
}
Bytes T(std::string_view text) {
    return {text.begin(), text.end()};
}

// ---------------------------------------------------------------------------------------------
// Import text.
// ---------------------------------------------------------------------------------------------

struct CallCase {
    const char* name;
    ConverterId id;
    Bytes text;
    std::size_t at;
    Bytes out;
    int count;
};

void ExpectCalls(std::initializer_list<CallCase> cases) {
    for (const CallCase& c : cases) {
        const testing::CallResult r = testing::CallAt(c.id, c.text, c.at);
        EXPECT_EQ(Hex(r.out), Hex(c.out)) << c.name;
        EXPECT_EQ(r.count, c.count) << c.name;
    }
}

TEST(ZarnegarImportText, LetterRules) {
    ExpectCalls({
        // Dalu2.
        {"guillemet open", kZ2D2, B({0x28, 0x28, 0x41}), 0, B({0x1F}), 2},
        {"guillemet close", kZ2D2, B({0x29, 0x29}), 0, B({0x1E}), 2},
        {"a single bracket", kZ2D2, B({0x28, 0x41}), 0, B({0x28}), 1},
        {"shadda and fatha", kZ2D2, B({0xBE, 0xD6}), 0, B({0x0C}), 2},
        {"alef and hamza after a joining letter", kZ2D2, B({0x92, 0x90, 0xD5}), 1, B({0x86}), 2},
        {"alef and hamza alone", kZ2D2, B({0x20, 0x90, 0xD5}), 1, B({0x85}), 2},
        {"yeh and the hamza of yeh", kZ2D2, B({0x20, 0xFD, 0xC6}), 1, B({0x8A}), 2},
        {"... after a joining letter", kZ2D2, B({0x92, 0xFD, 0xC6}), 1, B({0x8B}), 2},
        {"hamza after the byte BF", kZ2D2, B({0x20, 0x90, 0xBF, 0xC3}), 1, B({0x87}), 2},
        {"lam-alef with a vowel", kZ2D2, B({0xF2, 0xB5}), 0, B({0xF1, 0x86, 0x01}), 2},
        {"lam-alef with madda", kZ2D2, B({0xB4}), 0, B({0xF1, 0x81}), 1},
        {"alef after a joining letter", kZ2D2, B({0x92, 0x90}), 1, B({0x83}), 1},
        {"ain alone, initial, medial, final", kZ2D2, B({0x20, 0xE1, 0x20}), 1, B({0xAD}), 1},
        {"ain initial", kZ2D2, B({0x20, 0xE1, 0x92}), 1, B({0xAF}), 1},
        {"ain medial", kZ2D2, B({0x92, 0xE1, 0x92}), 1, B({0xE2}), 1},
        {"ain final", kZ2D2, B({0x92, 0xE1, 0x20}), 1, B({0xAE}), 1},
        {"beh before a letter", kZ2D2, B({0x92, 0x92}), 0, B({0x8E}), 1},
        {"beh before a mark and a letter", kZ2D2, B({0x92, 0xB5, 0x92}), 0, B({0x8E}), 1},
        {"beh at a word end", kZ2D2, B({0x92, 0x20}), 0, B({0x8D}), 1},
        {"tatweel after a letter is dropped", kZ2D2, B({0x92, 0x8B}), 1, B({}), 1},
        // Erab, with its tails.
        {"Erab: beh at a word end and its tail", kZ2E, B({0x92, 0x20}), 0, B({0x8D, 0xD2}), 1},
        {"Erab: seen at a word end and its wide tail", kZ2E, B({0xA7, 0x20}), 0, B({0xA4, 0xD3}),
         1},
        {"Erab: beh before a letter", kZ2E, B({0x92, 0x92}), 0, B({0x8E}), 1},
        {"Erab: waw with hamza", kZ2E, B({0xF8, 0xC6}), 0, B({0x8A}), 1},
        {"Erab: lam-alef with hamza and a vowel", kZ2E, B({0xF2, 0xC6, 0xCB}), 0, B({0xEE}), 1},
        {"Erab: teh marbuta joined", kZ2E, B({0x92, 0xDD}), 1, B({0x92}), 1},
        // IranSystem: every letter as it stands unless it joins on.
        {"IranSystem: a joining form", kZ2I, B({0x92, 0x92}), 0, B({0x93}), 1},
        {"IranSystem: a final letter as it stands", kZ2I, B({0x92, 0x20}), 0, B({0x92}), 1},
        {"IranSystem: alef joined", kZ2I, B({0x92, 0x90}), 1, B({0x91}), 1},
        {"IranSystem: marks are dropped", kZ2I, B({0xB5}), 0, B({}), 1},
        // Dalu.
        {"Dalu: alef with hamza above", kZ2D, B({0x20, 0x90, 0xD5}), 1, B({0xBE}), 2},
        {"Dalu: lam-alef with hamza below", kZ2D, B({0xF2, 0xC3}), 0, B({0xC1}), 2},
        {"Dalu: waw with hamza", kZ2D, B({0xF8, 0xC6}), 0, B({0xF6}), 2},
        {"Dalu: seen at a word end", kZ2D, B({0xA7, 0x20}), 0, B({0xA8, 0x8F}), 1},
        // Sayeh.
        {"Sayeh: alef with hamza after a joining letter", kZ2S, B({0x92, 0x90, 0xD5}), 1, B({0x8E}),
         2},
        {"Sayeh: alef with tanvin", kZ2S, B({0x20, 0x90, 0xC7}), 1, B({0x8A}), 2},
        {"Sayeh: alef at the end of the text", kZ2S, B({0x20, 0x90}), 1, B({0x8B}), 1},
        {"Sayeh: seen at a word end", kZ2S, B({0xA7, 0x20}), 0, B({0xA8, 0xA0}), 1},
    });
}

// Each converter out of import text writes what the way through Dalu2 writes (into Dalu2, then out
// of it into the target). The cases are the ones where they once differed: the guillemets came
// out as "((" and "))"; into IranSystem yeh, kaf and teh marbuta kept their import-text bytes,
// which are other letters there (kaf became alef with hamza below); into Dalu an alef with hamza
// after a joining letter lost its hamza, and into Erab every alef with hamza did; into Erab the
// marks B5-B9, CB and CE became "@", fatha or an alef.
TEST(ZarnegarImportText, DirectConvertersWriteWhatTheWayThroughDalu2Writes) {
    struct Target {
        ConverterId direct;
        ConverterId outOfDalu2;
    };
    const Target targets[] = {{kZ2E, kD22E}, {kZ2I, kD22I}, {kZ2D, kD22D}, {kZ2S, kD22S}};
    const Bytes texts[] = {
        B({0x28, 0x28, 0x92, 0x90, 0x29, 0x29}),              // guillemets around a word
        B({0x20, 0xB0, 0x20, 0xFD, 0x20}),                    // yeh and Arabic yeh alone
        B({0x20, 0xC5, 0x20, 0x92, 0xC5, 0x20}),              // kaf alone and final
        B({0x20, 0xDD, 0x20, 0x92, 0xDD, 0x20}),              // teh marbuta alone and joined
        B({0x20, 0x92, 0x90, 0xD5, 0x20, 0x90, 0xC3, 0x20}),  // alef with hamza above, below
        B({0x92, 0xB5, 0x92, 0xB6, 0x92, 0xB8, 0x92, 0xCB, 0x92, 0xCE, 0x92}),  // marks
    };
    for (const Target& t : targets) {
        for (const Bytes& text : texts) {
            ConversionEngine engine;
            const Bytes routed =
                engine.ConvertLine(engine.ConvertLine(text, kZ2D2, 0, 0), t.outOfDalu2, 0, 0);
            EXPECT_EQ(Hex(engine.ConvertLine(text, t.direct, 0, 0)), Hex(routed))
                << "converter " << t.direct << " on " << Hex(text);
        }
    }
}

TEST(ZarnegarImportText, TheScriptSwitchesAndLatinStretches) {
    // "/Lat/", three Latin letters (A6 yields nothing, A8 is an apostrophe), "/Far/", a letter.
    const Bytes text = B({0x2F, 0x4C, 0x61, 0x74, 0x2F, 0x61, 0xA6, 0xA8, 0x92, 0x2F, 0x46, 0x61,
                          0x72, 0x2F, 0x92, 0x20});
    for (ConverterId id : {kZ2E, kZ2I, kZ2D, kZ2D2, kZ2S}) {
        const Bytes out = testing::RunConverter(id, text);
        ASSERT_GE(out.size(), 3u) << id;
        EXPECT_EQ(Hex(Bytes(out.begin(), out.begin() + 3)), Hex(B({0x61, 0x27, 0x92}))) << id;
        EXPECT_EQ(Hex(Bytes(out.begin() + 3, out.end())),
                  Hex(testing::RunConverter(id, B({0x92, 0x20}))))
            << id;
    }
    // The switch is known by its first three bytes.
    EXPECT_EQ(testing::CallAt(kZ2D2, B({0x2F, 0x4C, 0x61, 0x00, 0x00, 0x41}), 0).count, 5);
}

TEST(ZarnegarImportText, AFileEndingInLatinTextLeavesTheNextFileInPersian) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("dalu-z-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const Bytes& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    };
    const auto read = [&](const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    ConversionEngine engine;
    ASSERT_TRUE(engine.ConvertFile(write("latin", T("/Lat/abc")), dir / "a", kZ2D2, {}).ok());
    EXPECT_EQ(read("a"), T("abc"));
    ASSERT_TRUE(engine.ConvertFile(write("persian", B({0x92, 0x20})), dir / "b", kZ2D2, {}).ok());
    EXPECT_EQ(Hex(read("b")), Hex(B({0x8D, 0x20})));

    // In line mode (each line turned round, so the switch is stored as "/taL/"), a stretch runs
    // on over the line end as it does in a byte stream: the A8 of the next line is Latin text's
    // apostrophe, not a Persian letter.
    const ConversionOptions lines{.lineMode = true};
    Bytes text = T("/taL/\nx");
    text.push_back(0xA8);
    ASSERT_TRUE(engine.ConvertFile(write("lines", text), dir / "c", kZ2D2, lines).ok());
    EXPECT_EQ(Hex(read("c")), Hex(T("\r\nx'")));
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------------------------------------
// The document body.
// ---------------------------------------------------------------------------------------------

// Calls a converter's document variant at every position of a text, as the driver does in a
// document once the control-code reader has passed a position on; records each call.
class DocumentText {
public:
    explicit DocumentText(ConverterId id, int state = 0, bool lead2 = false, bool symbol = false)
        : id_(id), state_(state) {
        engine_.zarnegar().StartRun();
        engine_.zarnegar().text.documentMode = true;
        engine_.zarnegar().text.paragraphLead2 = lead2;
        engine_.zarnegar().text.symbolFont = symbol;
        engine_.context().lastChunk = true;
    }

    // One call at position p.
    testing::CallResult At(const Bytes& text, std::size_t p) {
        Bytes buffer = text;
        buffer.resize(text.size() + 8, 0);
        OutputRecord out;
        ConverterCall call;
        call.bufferStart = buffer.data();
        call.bufferEnd = buffer.data() + text.size();
        PlaceAt(call, p);
        call.out = &out;
        call.state = &state_;
        testing::CallResult result;
        result.count = engine_.DispatchConverter(id_, call);
        const auto bytes = out.Bytes();
        result.out.assign(bytes.begin(), bytes.end());
        return result;
    }

    // The whole text, calls and their outputs one after the other.
    Bytes Run(const Bytes& text) {
        Bytes out;
        for (std::size_t p = 0; p < text.size();) {
            const testing::CallResult r = At(text, p);
            out.insert(out.end(), r.out.begin(), r.out.end());
            p += static_cast<std::size_t>(r.count);
        }
        return out;
    }

    void SetState(int state) { state_ = state; }
    ConversionEngine& engine() { return engine_; }

private:
    ConversionEngine engine_;
    ConverterId id_;
    int state_;
};

TEST(ZarnegarDocumentText, GlyphRules) {
    struct Case {
        const char* name;
        ConverterId id;
        Bytes text;
        Bytes out;
        int count;
    };
    const Case cases[] = {
        {"Dalu2: dotless yeh and its dots", kZ2D2, B({0xBA, 0xE3}), B({0xFB}), 2},
        {"Dalu2: ... with a mark between", kZ2D2, B({0xBA, 0xD2, 0xE3}), B({0xFB, 0x01}), 3},
        // Hamza above comes first: yeh with hamza has no dots, and the E3 after it goes.
        {"Dalu2: yeh with hamza", kZ2D2, B({0xBA, 0xD1, 0xE3}), B({0x8A}), 2},
        {"Dalu2: ... with shadda and fatha between", kZ2D2, B({0xBB, 0xD8, 0xD2, 0xE3}),
         B({0xFD, 0x0C}), 4},
        {"Dalu2: shadda and kasra", kZ2D2, B({0xD8, 0xD3}), B({0x13}), 2},
        {"Dalu2: lam-alef with hamza", kZ2D2, B({0xBF, 0xD1, 0x41}), B({0xF1, 0x86}), 2},
        {"Dalu2: lam, fatha, alef with madda", kZ2D2, B({0xBF, 0xD2, 0xE4, 0xD0, 0x41}),
         B({0xF1, 0x01, 0x81}), 4},
        {"Dalu2: lam, fatha, alef", kZ2D2, B({0xC0, 0xD2, 0xE4, 0x41}), B({0xF1, 0x01, 0x83}), 3},
        {"Dalu2: alef and madda", kZ2D2, B({0x42, 0xD0}), B({0x81}), 2},
        {"Dalu2: waw and hamza", kZ2D2, B({0xB0, 0xD1}), B({0x89}), 2},
        {"Dalu2: a glyph with its madda sign", kZ2D2, B({0x47}), B({0x82, 0x06}), 1},
        {"Dalu2: & is a ligature", kZ2D2, B({0x26}), B({0xF1, 0xF1, 0x12, 0xF6}), 1},
        {"Dalu2: a line end", kZ2D2, B({0x1A}), B({0x0D, 0x0A}), 1},
        {"Dalu2: 10 is three spaces", kZ2D2, B({0x10}), B({0x20, 0x20, 0x20}), 1},
        {"Dalu2: other control bytes go", kZ2D2, B({0x07}), B({}), 1},
        {"Dalu2: the alef E4 goes", kZ2D2, B({0xE4}), B({}), 1},
        {"Erab: lam-alef with hamza below and a mark", kZ2E, B({0xBF, 0xD5, 0xE4, 0xE1}),
         B({0xEE, 0x0F}), 4},
        {"Erab: a tailed form", kZ2E, B({0x4A}), B({0x8D, 0xD2}), 1},
        {"Erab: & is a ligature", kZ2E, B({0x26}), B({0xF0, 0xF0, 0x14, 0xF6}), 1},
        {"Erab: marks it has no glyph for go", kZ2E, B({0xD7}), B({}), 1},
        {"IranSystem: alef with madda", kZ2I, B({0x41, 0xD0}), B({0x8D}), 1},
        {"IranSystem: the madda then goes", kZ2I, B({0xD0}), B({}), 1},
        {"Dalu: a tailed glyph", kZ2D, B({0x74}), B({0xA8, 0x8F}), 1},
        {"Dalu: yeh and its dots", kZ2D, B({0xBB, 0xE3}), B({0xB6}), 2},
        {"Sayeh: alef with tanvin", kZ2S, B({0x41, 0xD3}), B({0x8A}), 2},
        {"Sayeh: a tailed glyph", kZ2S, B({0x4A}), B({0x92, 0x90}), 1},
        {"Sayeh: & is a ligature", kZ2S, B({0x26}), B({0xF1, 0xF1, 0xF8}), 1},
    };
    for (const Case& c : cases) {
        DocumentText doc(c.id);
        const testing::CallResult r = doc.At(c.text, 0);
        EXPECT_EQ(Hex(r.out), Hex(c.out)) << c.name;
        EXPECT_EQ(r.count, c.count) << c.name;
    }
}

TEST(ZarnegarDocumentText, LatinTextIsCollectedAndWrittenReversed) {
    // The Latin bytes "abc d" while the state word says Latin, then a Persian letter.
    DocumentText doc(kZ2D2, 1);
    const Bytes text = B({0x61, 0x62, 0x63, 0x20, 0x64, 0x41});
    for (std::size_t p = 0; p < 5; ++p) {
        const testing::CallResult r = doc.At(text, p);
        EXPECT_TRUE(r.out.empty()) << p;
        EXPECT_EQ(r.count, 1) << p;
    }
    doc.SetState(0);
    testing::CallResult r = doc.At(text, 5);
    EXPECT_EQ(Hex(r.out), Hex(B({0x64, 0x20, 0x63, 0x62, 0x61})));
    EXPECT_EQ(r.count, 0);
    r = doc.At(text, 5);
    EXPECT_EQ(Hex(r.out), Hex(B({0x82})));
    EXPECT_EQ(r.count, 1);
}

TEST(ZarnegarDocumentText, AParagraphThatBeganWith02KeepsItsLatinTextInOrder) {
    DocumentText doc(kZ2E, 1, /*lead2=*/true);
    EXPECT_EQ(Hex(doc.Run(B({0x61, 0xA8, 0x62, 0xA6, 0xC9}))), Hex(B({0x61, 0x27, 0x62})));
}

TEST(ZarnegarDocumentText, ALongLatinStretchIsCutAtASpace) {
    DocumentText doc(kZ2D2, 1);
    Bytes text(80, 'x');
    text[76] = 0x20;
    const Bytes out = doc.Run(text);
    // Up to the space: 76 bytes reversed and a line break; from the space on a new stretch, still
    // being collected when the text ends.
    ASSERT_EQ(out.size(), 78u);
    EXPECT_EQ(Hex(Bytes(out.end() - 2, out.end())), Hex(B({0x0D, 0x0A})));
    ConverterCall call;
    OutputRecord rest;
    call.out = &rest;
    call.context = &doc.engine().context();
    WritePendingZarnegarLatin(call);
    EXPECT_EQ(Hex(Bytes(rest.Bytes().begin(), rest.Bytes().end())), Hex(B({'x', 'x', 'x', 0x20})));
}

TEST(ZarnegarDocumentText, AStretchThatFillsThePendingRunIsWrittenFirst) {
    DocumentText doc(kZ2D2, 1);
    const Bytes text(2500, 'y');
    Bytes out = doc.Run(text);
    ConverterCall call;
    OutputRecord rest;
    call.out = &rest;
    call.context = &doc.engine().context();
    WritePendingZarnegarLatin(call);
    out.insert(out.end(), rest.Bytes().begin(), rest.Bytes().end());
    EXPECT_EQ(out, text);
}

TEST(ZarnegarDocumentText, TheSymbolFontWritesPhrases) {
    DocumentText dalu2(kZ2D2, 0, false, /*symbol=*/true);
    EXPECT_EQ(Hex(dalu2.At(B({'1'}), 0).out), Hex(B({0xEA, 0x9E, 0xA3, 0x20, 0xA4, 0xA0, 0xF6})));
    EXPECT_EQ(Hex(dalu2.At(B({'('}), 0).out), Hex(B({0x1F})));
    EXPECT_EQ(dalu2.At(B({'>'}), 0).count, 1);
    // Sayeh looks for the phrases before anything else, also in Latin text.
    DocumentText sayeh(kZ2S, 1, false, true);
    EXPECT_EQ(Hex(sayeh.At(B({')'}), 0).out), Hex(B({0x3E})));
    // Without the symbol font "1" is a digit.
    DocumentText plain(kZ2D2);
    EXPECT_EQ(Hex(plain.At(B({'1'}), 0).out), Hex(B({'1'})));
}

// The phrases of the other targets are the Dalu2 phrases as the converters out of Dalu2 write
// them.
TEST(ZarnegarDocumentText, PhrasesAgreeAcrossTheTargets) {
    struct Target {
        ConverterId id;
        ConverterId fromDalu2;
    };
    const std::string characters = "123456789:;<=>()";
    for (const Target& t :
         {Target{kZ2E, kD22E}, Target{kZ2I, kD22I}, Target{kZ2D, kD22D}, Target{kZ2S, kD22S}}) {
        for (char ch : characters) {
            DocumentText dalu2(kZ2D2, 0, false, true);
            DocumentText target(t.id, 0, false, true);
            const Bytes phrase = dalu2.At(B({ch}), 0).out;
            ConversionEngine engine;
            EXPECT_EQ(Hex(target.At(B({ch}), 0).out),
                      Hex(engine.ConvertLine(phrase, t.fromDalu2, 0, 0)))
                << testing::CodeOf(t.id) << " " << ch;
        }
    }
}

TEST(ZarnegarDocumentText, DropSets) {
    // Dalu2 drops 24 27 and the signs only in Persian text.
    DocumentText persian(kZ2D2, 0);
    EXPECT_TRUE(persian.At(B({0x24}), 0).out.empty());
    DocumentText latin(kZ2D2, 1, true);
    EXPECT_EQ(Hex(latin.At(B({0x24}), 0).out), Hex(B({0x24})));
    // IranSystem has no marks: every code from D0 up goes.
    DocumentText iran(kZ2I);
    for (int b = 0xD0; b <= 0xFF; ++b) EXPECT_TRUE(iran.At(B({b}), 0).out.empty()) << b;
}

}  // namespace
}  // namespace dalu
