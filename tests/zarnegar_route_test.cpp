// Zarnegar documents through the driver: the document check, the text read from the body with
// its control records, hidden stretches across chunk ends, and the annotations placed inline or
// at the end.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "converters/dispatch.h"
#include "daluconvert/conversion_job.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "tests/converter_harness.h"
#include "tests/zarnegar_document_builder.h"

namespace dalu {
namespace {

using testing::Bytes;
using testing::DocumentBytes;
using testing::Hex;
namespace body = testing::body;

class ZarnegarRoute : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dalu-zroute-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    Bytes Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Converts a document's text (with the template's prologue) into Dalu2.
    Bytes Convert(const DocumentBytes& text, bool tags = false, bool atEnd = false,
                  ConverterId id = kZ2D2) {
        ConversionOptions options;
        options.formatTags = tags;
        options.annotationsAtEnd = atEnd;
        ConversionEngine engine;
        const platform::Status result =
            engine.ConvertFile(Write("in.zar", testing::Document(text)), dir_ / "out", id, options);
        EXPECT_TRUE(result.ok()) << result;
        return Read(dir_ / "out");
    }

    std::filesystem::path dir_;
};

Bytes B(std::initializer_list<int> bytes) {
    return body::Bytes(bytes);
}
Bytes T(std::string_view text) {
    return body::Text(text);
}

TEST_F(ZarnegarRoute, ImportTextIsConvertedFromItsFirstByteWithoutTheReader) {
    // Bytes that would be control records in a document are import text here.
    for (const Bytes& text :
         {B({0x01, 0x00, 0x92, 0x20, 0x1C, 0x7E, 0x92}), T("ZARNEGAR"), T("ZARNEGA")}) {
        ConversionEngine engine;
        ASSERT_TRUE(engine.ConvertFile(Write("in", text), dir_ / "out", kZ2D2, {}).ok());
        EXPECT_EQ(Hex(Read(dir_ / "out")), Hex(testing::RunConverter(kZ2D2, text)));
    }
}

TEST_F(ZarnegarRoute, ADocumentToDalu2WithAndWithoutTags) {
    const DocumentBytes text = body::Join({
        body::LineHead(),
        body::Font(18),
        B({0x41, 0x42, 0x20}),
        body::Font(23),
        T("abc"),
        body::Font(18),
        B({0x20, 0x55}),
        body::ParagraphEnd(),
        body::EndRecord(),
    });
    EXPECT_EQ(Hex(Convert(text)),
              Hex(B({0x20, 0x82, 0x83, 0x20, 'c', 'b', 'a', 0x20, 0x92, 0x0D, 0x0A})));
    const std::string tagged =
        " <F = bdr10 St='R'>\x82\x83 </F><F = tms8 St='R'>cba</F><F = bdr10 St='R'> \x92\r\n";
    EXPECT_EQ(Hex(Convert(text, true)), Hex(T(tagged)));
}

TEST_F(ZarnegarRoute, ALatinStretchThatEndsTheTextIsWritten) {
    const DocumentBytes text = body::Join({body::LineHead(), B({0x41}), body::Font(23), T("xyz")});
    EXPECT_EQ(Hex(Convert(text)), Hex(B({0x20, 0x82, 'z', 'y', 'x'})));
    // With tags it goes in after its font tag, as anywhere else.
    EXPECT_EQ(Hex(Convert(text, true)), Hex(T(" \x82<F = tms8 St='R'>zyx")));
}

TEST_F(ZarnegarRoute, AnnotationsInlineAndAtTheEnd) {
    // Two anchors, then the annotations of both.
    const DocumentBytes text = body::Join({
        body::LineHead(),
        B({0x41}),
        body::Anchor(),
        B({0x42}),
        body::Anchor(),
        B({0x43}),
        body::ParagraphEnd(),
        body::AnnotationStart("a"),
        body::LineHead(),
        B({0x44}),
        body::ParagraphEnd(),
        body::AnnotationEnd(),
        body::AnnotationStart("b"),
        body::LineHead(),
        B({0x45}),
        body::AnnotationEnd(),
        body::LineHead(),
        B({0x46}),
        body::EndRecord(),
    });
    EXPECT_EQ(Hex(Convert(text)), Hex(T(" \x82*** a \x81 ***\x83*** b \x85 ***\x80\r\n \x86")));
    // At the end: the first annotation's number goes to the first anchor, the second's to the
    // second, behind what was inserted before it.
    EXPECT_EQ(Hex(Convert(text, false, true)),
              Hex(T(" \x82)1(\x83)2(\x80\r\n \x86"
                    "\r\n...................( Anotates ).................\r\n"
                    "1( \x81\r\n2( \x85\r\n")));
}

TEST_F(ZarnegarRoute, WithoutAnnotationsThereIsNoAnnotationBlock) {
    const DocumentBytes text = body::Join({body::LineHead(), B({0x41, 0x42}), body::EndRecord()});
    EXPECT_EQ(Hex(Convert(text, false, true)), Hex(B({0x20, 0x82, 0x83})));
}

TEST_F(ZarnegarRoute, AnAnnotationWithoutAnAnchorStaysInTheText) {
    const DocumentBytes text = body::Join({
        body::LineHead(),
        B({0x41}),
        body::AnnotationStart("a"),
        B({0x44}),
        body::AnnotationEnd(),
        B({0x42}),
    });
    EXPECT_EQ(Hex(Convert(text)), Hex(B({0x20, 0x82, 0x81, 0x83})));
}

TEST_F(ZarnegarRoute, APictureTakesItsAnchorAway) {
    const DocumentBytes text = body::Join({
        body::LineHead(),
        B({0x41}),
        body::Anchor(),
        body::Picture("p.pcx"),
        B({0x42}),
        body::Anchor(),
        B({0x43}),
        body::AnnotationStart("n"),
        B({0x44}),
        body::AnnotationEnd(),
    });
    EXPECT_EQ(Hex(Convert(text, true)), Hex(T(" \x82<Image = xcp.p >\x83*** n \x81 ***\x80")));
}

TEST_F(ZarnegarRoute, E5BeforeAnotherByteIsConvertedAsTheDigitZero) {
    // The digit stands in the text: the converter converts it, and the byte after it sees it.
    const auto withDigit = [](int first) {
        return body::Join({body::LineHead(), B({0x41, first, 0x41, 0x42})});
    };
    EXPECT_EQ(Hex(Convert(withDigit(0xE5))), Hex(Convert(withDigit('0'))));
    EXPECT_NE(Hex(Convert(withDigit(0xE5))), Hex(Convert(withDigit(0xE6))));
}

// The first chunk of a document's text converts its first 920 bytes.
TEST_F(ZarnegarRoute, AHiddenStretchReachesAcrossAChunkEnd) {
    DocumentBytes text(915, 0x41);
    const DocumentBytes hidden =
        body::Join({body::SkipMark(), DocumentBytes(600, 'h'), B({0x0E, 0x1A, 0x42})});
    text.insert(text.end(), hidden.begin(), hidden.end());
    Bytes expected(915, 0x82);
    expected.push_back(0x83);
    EXPECT_EQ(Hex(Convert(text)), Hex(expected));

    // A hidden stretch inside one chunk; the 1A after the 0E goes with it.
    const DocumentBytes shortText =
        body::Join({B({0x41}), body::SkipMark(), T("hh"), B({0x0E, 0x1A, 0x42})});
    EXPECT_EQ(Hex(Convert(shortText)), Hex(B({0x82, 0x83})));
}

TEST_F(ZarnegarRoute, ATitleThatReachesPastTheChunkComesOutWhole) {
    const std::string title(200, 't');
    DocumentBytes text(850, 0x41);
    const DocumentBytes rest = body::Join({
        body::Anchor(),
        body::AnnotationStart(title),
        B({0x44}),
        body::AnnotationEnd(),
        B({0x42}),
    });
    text.insert(text.end(), rest.begin(), rest.end());
    Bytes expected(850, 0x82);
    const Bytes inlineText = T("*** " + title + " \x81 ***");
    expected.insert(expected.end(), inlineText.begin(), inlineText.end());
    expected.push_back(0x83);
    EXPECT_EQ(Hex(Convert(text)), Hex(expected));
}

TEST_F(ZarnegarRoute, ALongAnnotationAtTheEndIsCollectedWhole) {
    DocumentBytes annotation(2500, 0x44);
    const DocumentBytes text = body::Join({
        B({0x41}),
        body::Anchor(),
        body::AnnotationStart("x"),
        annotation,
        body::AnnotationEnd(),
        B({0x42}),
    });
    const Bytes out = Convert(text, false, true);
    const std::string heading = "\r\n...................( Anotates ).................\r\n";
    Bytes expected = T("\x82)1(\x83" + heading + "1( ");
    expected.insert(expected.end(), 2500, 0x81);
    for (Byte b : {0x0D, 0x0A}) expected.push_back(b);
    EXPECT_EQ(Hex(out), Hex(expected));
}

// Every run makes its own annotation file in the temporary folder and removes it.
TEST_F(ZarnegarRoute, TheAnnotationFileIsRemovedWhenTheRunEnds) {
    const auto scratch = dir_ / "tmp";
    std::filesystem::create_directories(scratch);
    const char* old = ::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", scratch.c_str(), 1);
    const DocumentBytes text = body::Join({
        B({0x41}),
        body::Anchor(),
        body::AnnotationStart("x"),
        B({0x44}),
        body::AnnotationEnd(),
    });
    const Bytes out = Convert(text, false, true);
    if (old) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    EXPECT_FALSE(out.empty());
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

TEST_F(ZarnegarRoute, DocumentModeEndsWithTheRun) {
    ConversionEngine engine;
    const auto doc = Write("in.zar", testing::Document(body::Join({B({0x41})})));
    ASSERT_TRUE(engine.ConvertFile(doc, dir_ / "a", kZ2D2, {}).ok());
    // The same engine reads import text next.
    ASSERT_TRUE(engine.ConvertFile(Write("in.txt", B({0x92, 0x20})), dir_ / "b", kZ2D2, {}).ok());
    EXPECT_EQ(Hex(Read(dir_ / "b")), Hex(B({0x8D, 0x20})));
}

// ---------------------------------------------------------------------------------------------
// The fixtures under tests/fixtures/zarnegar, made by the script beside them.
// ---------------------------------------------------------------------------------------------

std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(DALU_SOURCE_DIR) / "tests" / "fixtures" / "zarnegar" / name;
}

TEST_F(ZarnegarRoute, FixturesConvertToTheirDalu2Text) {
    struct Case {
        const char* input;
        bool tags;
        bool atEnd;
        const char* expected;
    };
    const Case cases[] = {
        {"letter.zar", false, false, "letter.d2"},
        {"letter.zar", true, false, "letter-tags.d2"},
        {"notes.zar", false, false, "notes-inline.d2"},
        {"notes.zar", false, true, "notes-end.d2"},
        {"import.txt", false, false, "import.d2"},
    };
    for (const Case& c : cases) {
        ConversionOptions options;
        options.formatTags = c.tags;
        options.annotationsAtEnd = c.atEnd;
        ConversionEngine engine;
        ASSERT_TRUE(engine.ConvertFile(Fixture(c.input), dir_ / "out", kZ2D2, options).ok())
            << c.input;
        EXPECT_EQ(Hex(Read(dir_ / "out")), Hex(Read(Fixture(c.expected))))
            << c.input << " " << c.expected;
    }
}

// Documents and import text reach every coding, through Dalu2 where there is no converter of
// their own.
TEST_F(ZarnegarRoute, FixturesConvertIntoEveryCoding) {
    for (const char* input : {"letter.zar", "notes.zar", "import.txt"}) {
        for (const Encoding& target : kEncodings) {
            if (target.index == kZarnegar) continue;
            const ConversionPlan plan = PlanForPair(kZarnegar, target.index);
            if (UnavailableReason(plan.first) ||
                (plan.TwoPasses() && UnavailableReason(plan.second))) {
                continue;  // a converter this build does not have yet
            }
            ConversionEngine engine;
            const platform::Status result = RunPlan(engine, plan, Fixture(input), dir_ / "out", {});
            EXPECT_TRUE(result.ok()) << input << " into " << target.name << ": " << result;
            EXPECT_FALSE(Read(dir_ / "out").empty()) << input << " into " << target.name;
        }
    }
}

// A document of random pieces: paragraph heads of both kinds, Persian and Latin fonts and the
// symbol fonts, annotations with their anchors, hidden stretches, counters, the digit zero,
// paragraph ends, and text of every byte, often the same few bytes again (so that their
// neighbours repeat).
DocumentBytes RandomDocumentText(unsigned seed, std::size_t pieces) {
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    DocumentBytes text;
    const auto add = [&](const DocumentBytes& piece) {
        text.insert(text.end(), piece.begin(), piece.end());
    };
    static constexpr int kFonts[] = {1, 7, 14, 23, 24, 29, 30};
    static constexpr Byte kFew[] = {0x41, 0x42, 0x4A, 0x74, 0xB0, 0xBA, 0xBF, 0xC7, 0xD1, 0xD8,
                                    0xD2, 0xE3, 0xE4, 0xE5, 0x20, 0x31, 0x3A, 0x26, 0xA8, 0x13};
    for (std::size_t i = 0; i < pieces; ++i) {
        switch (pick(12)) {
            case 0: add(body::LineHead(1 + pick(2))); break;
            case 1: add(body::Font(kFonts[pick(static_cast<int>(std::size(kFonts)))])); break;
            case 2: add(body::ParagraphEnd()); break;
            case 3: add(body::Join({body::Anchor(), body::AnnotationStart("n"), body::LineHead(),
                                    body::Bytes({0x41 + pick(60), 0x20}), body::AnnotationEnd()}));
                    break;
            case 4:
                // A hidden stretch, now and then longer than a chunk.
                add(body::SkipMark());
                text.insert(text.end(), pick(20) == 0 ? 5000 + pick(5000) : pick(8), 0x41);
                text.push_back(0x0E);
                break;
            case 5: add(body::Bytes({0x19})); break;
            default:
                for (int n = pick(40); n > 0; --n) {
                    text.push_back(pick(4) == 0 ? static_cast<Byte>(random())
                                                : kFew[pick(static_cast<int>(std::size(kFew)))]);
                }
        }
    }
    return text;
}

// The plain bytes and the neighbour cache answer in a document only where the reader takes the
// byte for text, the symbol font is off and no Latin stretch waits: with and without them, every
// converter out of Zarnegar writes the same, on the fixtures and on random documents, with and
// without tags and with the annotations inline or at the end.
TEST_F(ZarnegarRoute, DocumentTablesWriteWhatTheConverterWrites) {
    std::vector<std::filesystem::path> inputs = {Fixture("letter.zar"), Fixture("notes.zar")};
    // Fonts 29 and 30 are the symbol font, whose characters stand for phrases, in the Persian
    // and in the Latin script.
    testing::DocumentShape shape;
    shape.fonts[28] = {"SMB", 1, 'R', 280};
    shape.fonts[29] = {"SMB", 0, 'R', 280};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        inputs.push_back(Write("random-" + std::to_string(seed) + ".zar",
                               testing::Document(RandomDocumentText(seed, 3000), shape)));
    }
    // Chunks of 4 KiB, so that hidden stretches and Latin stretches cross their ends.
    constexpr std::size_t kChunk = 4096;
    ConversionEngine general;
    general.SetTuning({.chunkSize = kChunk, .plainBytes = false, .neighbourCache = false});
    ConversionEngine fast;
    fast.SetTuning({.chunkSize = kChunk});
    int documentProbes = 0;
    for (const ConverterDescriptor& entry : kConverters) {
        if (!entry.documentProbe) continue;
        ++documentProbes;
        for (const auto& input : inputs) {
            for (int k = 0; k < 4; ++k) {
                const ConversionOptions options{.formatTags = (k & 1) != 0,
                                                .annotationsAtEnd = (k & 2) != 0};
                ASSERT_TRUE(general.ConvertFile(input, dir_ / "general", entry.id, options).ok());
                ASSERT_TRUE(fast.ConvertFile(input, dir_ / "fast", entry.id, options).ok());
                EXPECT_EQ(Read(dir_ / "fast"), Read(dir_ / "general"))
                    << entry.code << " on " << input.filename() << ", options " << k;
            }
        }
    }
    EXPECT_GT(documentProbes, 0);
}

}  // namespace
}  // namespace dalu
