/*
 * Checks the driver's reply handling without a port. ReadReplyLine pulls bytes one at a time from
 * a callable line until CR LF, a failure, a time-out or the length limit. DeleteFirstCrLf strips
 * the line end, and CopyReply moves the result into a caller's C buffer. ScriptedLine plays the
 * port: it hands out a fixed string, then answers every further call with a chosen end. It also
 * records each wait it was asked for, so the limit and timing rules can be checked against how
 * many bytes were consumed and how long each read might wait.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ReplyReader.h"

namespace {

using orvdrv::ReadOutcome;

// A line that delivers bytes and then ends the way the test asks; it remembers how long each
// read was allowed to wait.
struct ScriptedLine {
    // A line ends in a time-out unless the test says otherwise, and the limit and timing tests
    // rely on that default.
    explicit ScriptedLine(std::string delivered, ReadOutcome end = ReadOutcome::TimedOut)
        : bytes(std::move(delivered)), atEnd(end) {}

    std::string bytes;
    ReadOutcome atEnd;
    // This is the index of the next byte to hand out; tests read it to see how many bytes the
    // reader took.
    std::size_t at = 0;
    std::vector<int> waits;

    // Once the string is used up, each call returns atEnd and leaves byte untouched.
    ReadOutcome operator()(int timeoutMs, char& byte) {
        waits.push_back(timeoutMs);
        if (at == bytes.size()) return atEnd;
        byte = bytes[at++];
        return ReadOutcome::Byte;
    }
};

struct ReadCase {
    std::string bytes;
    ReadOutcome atEnd;
    int result;
    std::string reply;
};

TEST(ReplyReader, ReadsUpToTheFirstCrLfAndKeepsWhatArrivedOnFailure) {
    // Only CR directly followed by LF ends a line; a lone CR or LF counts as data. Bytes after the
    // first CR LF stay unread, NUL and 0xFF pass through, and a time-out or failure keeps whatever
    // arrived before it.
    const ReadCase cases[] = {
        {"OK\r\n", ReadOutcome::TimedOut, ORVDRV_OK, "OK\r\n"},
        {"OK\r\nNEXT\r\n", ReadOutcome::TimedOut, ORVDRV_OK, "OK\r\n"},
        {"\r\n", ReadOutcome::TimedOut, ORVDRV_OK, "\r\n"},
        {"A\rB\nC\n\r\n", ReadOutcome::TimedOut, ORVDRV_OK, "A\rB\nC\n\r\n"},
        {std::string("\0\xFF\r\n", 4), ReadOutcome::TimedOut, ORVDRV_OK,
         std::string("\0\xFF\r\n", 4)},
        {"", ReadOutcome::TimedOut, ORVDRV_TIMEOUT, ""},
        {"OK", ReadOutcome::TimedOut, ORVDRV_TIMEOUT, "OK"},
        {"OK\r", ReadOutcome::TimedOut, ORVDRV_TIMEOUT, "OK\r"},
        {"", ReadOutcome::Failed, ORVDRV_IO_FAILED, ""},
        {"OK\n", ReadOutcome::Failed, ORVDRV_IO_FAILED, "OK\n"},
    };
    for (const auto& c : cases) {
        ScriptedLine line{c.bytes, c.atEnd};
        std::string reply;
        EXPECT_EQ(orvdrv::ReadReplyLine(line, 4500, reply), c.result) << c.bytes;
        EXPECT_EQ(reply, c.reply) << c.bytes;
    }
}

TEST(ReplyReader, GivesUpOnALineThatReachesTheLengthLimitWithoutItsEnd) {
    const std::size_t limit = orvdrv::kMaxReplyLength;
    struct LimitCase {
        std::string bytes;
        int result;
        std::size_t kept; // bytes taken from the line
    };
    // With a limit of L, a reply of L-2 bytes plus CR LF just fits. One byte more and the reader
    // stops after L bytes with a time-out, even though the LF would come next. An end within the
    // limit gives a time-out with everything kept.
    const LimitCase cases[] = {
        {std::string(limit - 2, 'x') + "\r\n", ORVDRV_OK, limit},
        {std::string(limit - 1, 'x') + "\r\n", ORVDRV_TIMEOUT, limit},
        {std::string(limit - 1, 'x') + "\n", ORVDRV_TIMEOUT, limit},
        {std::string(3 * limit, 'x') + "\r\n", ORVDRV_TIMEOUT, limit},
        {std::string(limit - 1, 'x'), ORVDRV_TIMEOUT, limit - 1},
    };
    for (const auto& c : cases) {
        ScriptedLine line{c.bytes};
        std::string reply;
        EXPECT_EQ(orvdrv::ReadReplyLine(line, 4500, reply), c.result) << c.bytes.size();
        EXPECT_EQ(reply, c.bytes.substr(0, c.kept)) << c.bytes.size();
        // at equal to kept shows that the reader never asks for a byte past the limit.
        EXPECT_EQ(line.at, c.kept) << "nothing past the limit is read: " << c.bytes.size();
    }
}

TEST(ReplyReader, WaitsTheGivenTimeForTheFirstCharacterAndOneSecondForEachFurther) {
    ScriptedLine line{"OK"};
    std::string reply;
    EXPECT_EQ(orvdrv::ReadReplyLine(line, 200, reply), ORVDRV_TIMEOUT);
    // "OK" takes three calls: 200 ms for the first byte, then 1000 ms each for the second byte and
    // for the final call that finds nothing.
    EXPECT_EQ(line.waits, (std::vector<int>{200, 1000, 1000}));
}

TEST(ReplyReader, DeletesOnlyTheFirstCrLf) {
    const std::pair<std::string, std::string> cases[] = {
        {"OK\r\n", "OK"}, {"A\r\nB\r\n", "AB\r\n"}, {"\r\n", ""}, {"OK", "OK"}, {"\n\r", "\n\r"},
    };
    for (auto [reply, expected] : cases) {
        orvdrv::DeleteFirstCrLf(reply);
        EXPECT_EQ(reply, expected);
    }
}

TEST(ReplyReader, CopiesTheReplyCutToTheBufferAndNeverBeyondIt) {
    struct CopyCase {
        std::string reply;
        int size;
        std::string written; // what the buffer holds afterwards, terminator included
    };
    // The size counts the terminator: with size n, at most n-1 bytes are copied and then a NUL.
    // Size 1 writes only the NUL, size 0 or less writes nothing, and an embedded NUL is copied as
    // data.
    const CopyCase cases[] = {
        {"OK", 8, std::string("OK\0", 3)},
        {"OKAY", 5, std::string("OKAY\0", 5)},
        {"OKAY", 4, std::string("OKA\0", 4)},
        {"OKAY", 1, std::string("\0", 1)},
        {"OKAY", 0, ""},
        {"OKAY", -3, ""},
        {std::string("A\0B", 3), 8, std::string("A\0B\0", 4)},
    };
    for (const auto& c : cases) {
        std::array<char, 16> buffer;
        // Filling with '#' lets the loop below find any byte written past the given size.
        buffer.fill('#');
        orvdrv::CopyReply(c.reply, buffer.data(), c.size);
        EXPECT_EQ(std::string(buffer.data(), c.written.size()), c.written) << c.reply << c.size;
        for (std::size_t i = c.written.size(); i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '#') << "written past the buffer: " << c.reply << " " << c.size;
    }
    // A null buffer with size 8 must return without writing anything.
    orvdrv::CopyReply("OK", nullptr, 8); // no buffer: nothing to do, nothing to crash
}

} // namespace
