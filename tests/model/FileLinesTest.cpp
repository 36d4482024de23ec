// A transfer file read as lines, copied piece by piece or mapped: the same
// lines as splitting its whole text and trimming them, also where a line runs
// across the pieces the file is read in, and lines changed afterwards live
// beside the file's own.

#include "core/base/LargeMemory.h"
#include "core/base/TransferLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

using namespace ombrix;

namespace {

namespace fs = std::filesystem;

// Writes texts to temporary files and deletes each written file after the test.
class FileLines : public ::testing::Test {
protected:
    fs::path Write(const std::string& text) {
        // The process id and a per-fixture counter keep the file names apart within a run and
        // between concurrent runs.
        const fs::path file =
            fs::temp_directory_path() / ("ombrix-file-lines-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(m_nFiles++) + ".txt");
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before it is read. Binary mode keeps "\r\n" exactly as given.
        std::ofstream(file, std::ios::binary) << text;
        m_Files.push_back(file);
        return file;
    }
    void TearDown() override {
        for (const fs::path& file : m_Files)
            fs::remove(file);
    }
    // The reference result: the lines of the whole text split at once and then trimmed, which
    // every file read must reproduce.
    static std::vector<std::string> Expected(const std::string& text) {
        TransferLines lines = TransferLines::FromText(text);
        lines.TrimAll();
        return lines.ToVector();
    }

private:
    int m_nFiles = 0;
    std::vector<fs::path> m_Files;
};

TEST_F(FileLines, CopiedAndMappedFilesGiveTheTrimmedLinesOfTheirText) {
    // A fixed seed makes the random texts the same on every run.
    std::mt19937 random(11);
    // Separators, blanks, tabs, CR, LF, a digit and one byte outside ASCII, so random texts hit
    // every trimming and line-break case.
    const char alphabet[] = {'a', ';', ' ', '\t', '\r', '\n', '5', static_cast<char>(0xB5)};
    // Covers an empty text, a lone newline, a text without a final newline, CRLF with blanks
    // around the words, and runs of blank lines.
    std::vector<std::string> texts = {
        "", "\n", "a", "  a  \r\n b\t\r\n", "a\r\nb", "\n\n x \n\n", "MEM#;A\r\n1;2"};
    // Over two megabytes: lines cross the one-megabyte pieces of the reading.
    std::string large;
    // Numbered lines of a few dozen bytes each, appended until the text passes 2.3 MB.
    while (large.size() < 2'300'000)
        large += std::to_string(large.size()) + ";2.5E-06; OK \r\n";
    // Adding a line without an end makes the last read piece stop mid-line.
    texts.push_back(large + "last without an end");
    // 200 random texts of 0 to 199 characters.
    for (int n = 0; n < 200; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % sizeof alphabet];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const fs::path file = Write(text);
        const std::vector<std::string> expected = Expected(text);
        for (const auto access :
             {TransferLines::FileAccess::Copy, TransferLines::FileAccess::Map}) {
            const std::optional<TransferLines> lines = TransferLines::FromFile(file, access);
            // A failed read would make the dereference below invalid, so the test stops here.
            ASSERT_TRUE(lines) << file;
            EXPECT_EQ(lines->ToVector(), expected) << text.substr(0, 60);
        }
    }
}

TEST_F(FileLines, LinesAddedOrReplacedAfterReadingKeepTheFileLines) {
    std::optional<TransferLines> lines = TransferLines::FromFile(Write(" one \ntwo\r\nthree"));
    ASSERT_TRUE(lines);
    // A line added with push_back is kept untrimmed, as the copy below shows.
    lines->push_back("  four ");
    lines->Replace(1, "TWO");
    // The final newline does not create an empty line; the resize below adds the only empty one.
    lines->AppendText("five\n six \n");
    lines->resize(lines->size() + 1);
    const TransferLines copy = *lines; // shares the file's bytes
    EXPECT_EQ(copy.ToVector(),
              (std::vector<std::string>{"one", "TWO", "three", "  four ", "five", " six ", ""}));
    lines->TrimAll(); // the added lines were not trimmed yet
    EXPECT_EQ(lines->ToVector(),
              (std::vector<std::string>{"one", "TWO", "three", "four", "five", "six", ""}));
    // Erasing every line must leave a container that accepts new lines again.
    lines->erase(lines->begin(), lines->end());
    EXPECT_TRUE(lines->empty());
    lines->push_back("again");
    EXPECT_EQ(lines->ToVector(), std::vector<std::string>{"again"});
}

TEST_F(FileLines, LinesOfSixteenMegabytesAndMoreKeepTheirLength) {
    // The index holds a line's length in 24 bits; longer lines (hostile or
    // not) must come back whole, read, trimmed, added and replaced alike.
    const std::size_t limit = (std::size_t{1} << 24) - 1;
    const std::string atLimit(limit, 'x');
    const std::string longer = std::string(limit + 5, 'y');
    // Lines at the limit, above it by 5 and just below it, with blanks around them, so trimming
    // must also work past the limit.
    const std::string text =
        "a\n  " + atLimit + " \r\nb\n\t" + longer + "\n" + std::string(limit - 1, 'z') + "\nend";
    const std::vector<std::string> expected = {
        "a", atLimit, "b", longer, std::string(limit - 1, 'z'), "end"};
    const fs::path file = Write(text);
    for (const auto access : {TransferLines::FileAccess::Copy, TransferLines::FileAccess::Map}) {
        std::optional<TransferLines> lines = TransferLines::FromFile(file, access);
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ((*lines)[i], expected[i]) << i;
        lines->push_back(" " + longer);
        lines->Replace(0, longer + "  ");
        lines->AppendText("\t" + atLimit + "\n");
        lines->TrimAll();
        EXPECT_EQ((*lines)[0], longer);
        EXPECT_EQ((*lines)[3], longer);
        EXPECT_EQ(lines->back(), atLimit);
        EXPECT_EQ((*lines)[lines->size() - 2], longer);
        const TransferLines copy = *lines;
        EXPECT_TRUE(copy == *lines);
    }
    // FromText does not trim, so the first line keeps its two blanks until TrimAll.
    TransferLines text2 = TransferLines::FromText(" " + longer + " \n" + longer);
    EXPECT_EQ(text2[0].size(), longer.size() + 2);
    text2.TrimAll();
    EXPECT_EQ(text2.ToVector(), (std::vector<std::string>{longer, longer}));
}

TEST_F(FileLines, FirstCharactersSeenLetRareLinesBeSkipped) {
    std::optional<TransferLines> lines = TransferLines::FromFile(Write("MEM#;A\n1;2\n  x\n"));
    ASSERT_TRUE(lines);
    // A false answer promises that no line starts with the character; true answers are checked
    // only where such a line exists.
    EXPECT_TRUE(lines->MayHoldLineStartingWith('M'));
    EXPECT_TRUE(lines->MayHoldLineStartingWith('x')); // trimmed as read
    EXPECT_FALSE(lines->MayHoldLineStartingWith('<'));
    // Adding a line must update what the check knows.
    lines->push_back("<DATALOG DEMO DATA>");
    EXPECT_TRUE(lines->MayHoldLineStartingWith('<'));

    // Untrimmed lines count the character trimming leaves first.
    TransferLines text = TransferLines::FromText("a\n");
    text.AppendText("  \t<REMOTE DEMO DATA>\n");
    text.TrimAll();
    EXPECT_TRUE(text.MayHoldLineStartingWith('<'));
    // clear forgets every first character seen, not only the lines.
    text.clear();
    EXPECT_FALSE(text.MayHoldLineStartingWith('a'));
}

// A missing file and a folder both give no lines, with either access mode.
TEST_F(FileLines, MissingFilesAndFoldersDoNotRead) {
    const fs::path missing = fs::temp_directory_path() / "ombrix-no-such-file.txt";
    for (const auto access : {TransferLines::FileAccess::Copy, TransferLines::FileAccess::Map}) {
        EXPECT_FALSE(TransferLines::FromFile(missing, access));
        // The temp folder itself stands in as a path that exists but is not a readable file.
        EXPECT_FALSE(TransferLines::FromFile(fs::temp_directory_path(), access));
    }
}

} // namespace
