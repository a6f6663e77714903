// Pictures in Zarnegar documents: the notes halvocon writes for them, and the files it writes for
// the pictures embedded in a document, under names the document gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "halvocon/document_converter.h"
#include "tests/halvocon_test_support.h"

namespace dalu {
namespace {

namespace body = testing::body;
using testing::ConvertToHtml;
using testing::DocumentBytes;
using testing::OnlyElements;

// A picture embedded in the body: record 226 with the name and the sizes, then the data, then
// the trailer's bytes (whose size the record gives as `trailerSize`).
DocumentBytes Embedded(const std::string& name, const std::string& data, int trailerSize,
                       const std::string& trailer = "") {
    const auto size = static_cast<std::uint32_t>(data.size());
    DocumentBytes payload = {255, 0, 0, 0, 0,
                             static_cast<Byte>(size), static_cast<Byte>(size >> 8),
                             static_cast<Byte>(size >> 16), static_cast<Byte>(size >> 24),
                             static_cast<Byte>(name.size())};
    payload.insert(payload.end(), name.begin(), name.end());
    for (int i = 0; i < 4; ++i) payload.push_back(static_cast<Byte>(trailerSize >> (8 * i)));
    return body::Join({body::Record(226, payload), body::Text(data), body::Text(trailer)});
}

class HalvoPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("halvocon-pictures-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    struct Warnings : ConverterHost {
        std::vector<std::string> texts;
        void Warning(const std::string& text) override { texts.push_back(text); }
    };

    std::string Convert(const DocumentBytes& body,
                        const OptionSet& options = OnlyElements({Option::Picture})) {
        return ConvertToHtml(testing::Document(body), options, &warnings_, 0, folder_).html;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder_;
    Warnings warnings_;
};

TEST_F(HalvoPicturesTest, APictureNamedByTheDocumentGetsANote) {
    EXPECT_EQ(Convert(body::Picture("a.pcx")), "<Img: \"a.pcx\">\r\n");
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(Convert(body::Picture("a.pcx"), OnlyElements({})), "");
}

TEST_F(HalvoPicturesTest, EmbeddedPictures) {
    // Without a trailer: the note, and the data in a file of the record's name with ".Pcx".
    EXPECT_EQ(Convert(body::Join({Embedded("PIC", "data", 0), body::Bytes({0x41})})),
              "<Img: \"PIC.Pcx\">\r\n\xC7");
    EXPECT_EQ(Read("PIC.Pcx"), "data");

    // A trailer that is not followed by the document's own structure is skipped; the picture is
    // a numbered form picture, with no note.
    EXPECT_EQ(Convert(body::Join({Embedded("F", "form", 3, "xyz"), body::Bytes({0x41}),
                                  Embedded("G", "form2", 2, "uv"), body::Bytes({0x41})})),
              "\xC7\xC7");
    EXPECT_EQ(Read("Form001.Pcx"), "form");
    EXPECT_EQ(Read("Form002.Pcx"), "form2");

    // A trailer size, but the body goes on with a line head: the picture keeps its name and
    // gets a note with Src after its data.
    EXPECT_EQ(Convert(body::Join({Embedded("S", "src", 3), body::LineHead(), body::Bytes({0x41})})),
              "<Img Src=\"S.Pcx\">\r\n\xC7");
    EXPECT_EQ(Read("S.Pcx"), "src");

    // With "Picture" off: no note, no file, and the data is passed over.
    EXPECT_EQ(Convert(body::Join({Embedded("OFF", "x", 0), body::Bytes({0x41})}), OnlyElements({})),
              "\xC7");
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"Form001.Pcx", "Form002.Pcx", "PIC.Pcx", "S.Pcx"}));
    EXPECT_TRUE(warnings_.texts.empty());
}

TEST_F(HalvoPicturesTest, ANameThatIsNotAPlainFileNameWritesNoFile) {
    std::filesystem::create_directories(folder_ / "sub");
    // The name, and how the note writes it (a "/" would begin an attribute in the note's tag).
    const std::pair<std::string, std::string> names[] = {
        {"../up", "..&#47;up"}, {"sub/x", "sub&#47;x"}, {"C:\\PIC", "C:\\PIC"},
        {"C:X", "C:X"},         {"a..b", "a..b"},        {std::string("a\x01", 2), std::string("a\x01", 2)}};
    for (const auto& [name, inNote] : names) {
        warnings_.texts.clear();
        EXPECT_EQ(Convert(Embedded(name, "data", 0)), "<Img: \"" + inNote + ".Pcx\">\r\n") << name;
        ASSERT_EQ(warnings_.texts.size(), 1u) << name;
        EXPECT_NE(warnings_.texts[0].find("not a plain file name"), std::string::npos);
        // A control character of the document never reaches the terminal.
        EXPECT_EQ(warnings_.texts[0].find('\x01'), std::string::npos);
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "sub"));
    EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "up.Pcx"));
}

TEST_F(HalvoPicturesTest, AFileThatIsThereIsNeverReplaced) {
    std::ofstream(folder_ / "PIC.Pcx") << "mine";
    std::filesystem::create_symlink(folder_ / "elsewhere", folder_ / "L.Pcx");
    Convert(body::Join({Embedded("PIC", "data", 0), Embedded("L", "data", 0)}));
    EXPECT_EQ(Read("PIC.Pcx"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));
}

TEST_F(HalvoPicturesTest, APictureCutShortByTheEndOfTheFileIsNotWritten) {
    DocumentBytes cut = body::Join({body::Bytes({0x41}), Embedded("CUT", "0123456789", 0)});
    cut.resize(cut.size() - 4);
    EXPECT_EQ(Convert(cut), "\xC7<Img: \"CUT.Pcx\">\r\n");
    DocumentBytes trailer = body::Join({body::Bytes({0x41}), Embedded("T", "data", 10, "abc")});
    EXPECT_EQ(Convert(trailer), "\xC7");
    EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace dalu
