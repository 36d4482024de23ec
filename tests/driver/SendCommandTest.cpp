/*
 * Drives sendCommand end to end against the analyser that DriverTest's Connect sets up. The tests
 * cover the line that goes out, how the answer text becomes a result code, and the 50 ms gap kept
 * after each reply. They also cover the read waits and what happens on hang-up, stale, late,
 * endless, long and binary replies. Each test first scripts the analyser's answer to a command
 * line with On, then sends that command. The Command helper returns both code and text, while
 * sendCommand is called directly where the caller's buffer itself is under test.
 */
#include <cstring>
#include <memory>
#include <sys/resource.h>

#include "AnalyserErrors.h"
#include "DriverTestSupport.h"

namespace orvdrv_test {
namespace {

class SendCommand : public DriverTest {};

// The most memory this process has held so far, in KiB.
long PeakMemoryKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(SendCommand, WritesNumberedAndPlainLinesEndedByALineFeed) {
    auto& analyser = Connect();
    struct LineCase {
        int command;
        int sub;
        const char* argument;
        const char* line;
    };
    // A command of -1 sends the argument alone and a sub of -1 leaves the sub number out; each
    // line ends in one LF.
    for (const auto& c : {LineCase{140, -1, "3", "C140 3\n"}, LineCase{132, 2, "50", "C132 2 50\n"},
                          LineCase{-1, -1, "REMOTE?", "REMOTE?\n"}}) {
        EXPECT_EQ(Command(c.command, c.sub, c.argument).code, ORVDRV_OK) << c.line;
        EXPECT_EQ(analyser.ReceivedTexts().back(), c.line);
    }
    EXPECT_EQ(Command(-1, -1, "REMOTE?").text, "REMOTE 1") << "the reply comes without CR LF";
}

TEST_F(SendCommand, TurnsTheAnalysersAnswersIntoResultCodes) {
    auto& analyser = Connect();
    struct AnswerCase {
        const char* answer;
        int code;
    };
    // "FAILED: battery low" still gives ORVDRV_OK, so the code depends on the text after FAILED.
    // In every case the answer text is handed back unchanged.
    const AnswerCase answers[] = {
        {"OK", ORVDRV_OK}, {"FAILED: arg out of range", 103},  {"ERROR CMD", 100},
        {"ERROR", 101},    {"FAILED: battery low", ORVDRV_OK},
    };
    // A fresh argument per case gives each answer its own line to match, so no earlier rule
    // answers a later case.
    int argument = 0;
    for (const auto& c : answers) {
        const std::string arg = std::to_string(++argument);
        analyser.On("C300 " + arg, Response::Line(c.answer));
        const auto reply = Command(300, -1, arg.c_str());
        EXPECT_EQ(reply.code, c.code) << c.answer;
        EXPECT_EQ(reply.text, c.answer);
    }
    // Every error the analyser's firmware knows, end to end.
    for (int code = orvsim::kFirstErrorCode; code <= orvsim::kLastErrorCode; ++code) {
        analyser.On("C301 " + std::to_string(code), Response::Line(*orvsim::ErrorAnswer(code)));
        EXPECT_EQ(Command(301, -1, std::to_string(code).c_str()).code, code);
    }
}

TEST_F(SendCommand, KeepsEveryLineAtLeast50msAfterTheReplyBeforeIt) {
    auto& analyser = Connect();
    ASSERT_EQ(Command(140, -1, "3").code, ORVDRV_OK);
    ASSERT_EQ(Command(132, 2, "50").code, ORVDRV_OK);
    const auto received = analyser.Received();
    // Two commands give only two lines, so at least five means lines from before them are compared
    // as well.
    ASSERT_GE(received.size(), 5u);
    for (std::size_t i = 1; i < received.size(); ++i) {
        ASSERT_TRUE(received[i - 1].answerStarted) << received[i - 1].text;
        // A line's arrival is measured from the moment the analyser began answering the line
        // before it.
        EXPECT_GE(received[i].arrived - *received[i - 1].answerStarted, 50ms) << received[i].text;
    }
}

TEST_F(SendCommand, Gives10WhenNoAnswerComesWithinTheReadTimeout) {
    auto& analyser = Connect();
    analyser.On("C1 1", Response::Silence());

    ASSERT_NE(SetTimeout(300), 0);
    auto start = Clock::now();
    EXPECT_EQ(Command(1, -1, "1").code, ORVDRV_TIMEOUT);
    EXPECT_GE(Since(start), 300ms);
    // The upper bound shows the shortened wait applied instead of the full 4.5 s.
    EXPECT_LT(Since(start), 4000ms);

    // A shortened wait holds for one reply only; then the analyser gets its full 4.5 s again.
    start = Clock::now();
    EXPECT_EQ(Command(1, -1, "1").code, ORVDRV_TIMEOUT);
    EXPECT_GE(Since(start), 4500ms);

    // A later command still succeeds, so a time-out leaves the line usable.
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_OK) << "the line stays usable";
}

TEST_F(SendCommand, Gives10WhenTheAnswerNeverEndsItsLine) {
    auto& analyser = Connect();
    analyser.On("C1 1", Response::Unterminated("OK"));
    const auto start = Clock::now();
    const auto reply = Command(1, -1, "1");
    EXPECT_EQ(reply.code, ORVDRV_TIMEOUT);
    EXPECT_EQ(reply.text, "OK") << "what arrived is handed over";
    // After "OK" arrives, the reader waits one more second for the next byte before giving up,
    // which sets this lower bound.
    EXPECT_GE(Since(start), 1000ms);
    EXPECT_LT(Since(start), 4000ms) << "after the first character the wait is one second";
}

TEST_F(SendCommand, WaitsASecondForEachCharacterAfterTheFirstWhateverTheFirstWait) {
    auto& analyser = Connect();
    // The pause is longer than the first wait, and short of a second with room to spare.
    analyser.On("C1 1", Response::Split("O", 550ms, "K"));
    ASSERT_NE(SetTimeout(450), 0);
    const auto reply = Command(1, -1, "1");
    EXPECT_EQ(reply.code, ORVDRV_OK);
    EXPECT_EQ(reply.text, "OK");
}

TEST_F(SendCommand, Gives6WhenTheAnalyserHangsUp) {
    auto& analyser = Connect();
    analyser.On("C1 1", Response::HangUp());
    EXPECT_EQ(Command(1, -1, "1").code, ORVDRV_IO_FAILED);
    EXPECT_TRUE(analyser.HungUp());
    // After the hang-up, writes fail as well as reads, until CancelRemote closes the port; after
    // that, commands find no port.
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_IO_FAILED) << "the write fails too";
    EXPECT_EQ(CancelRemote(), ORVDRV_OK) << "the port itself closes normally";
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_NO_PORT);
}

TEST_F(SendCommand, DropsWhatIsLeftOfAnEarlierAnswerBeforeSending) {
    auto& analyser = Connect();
    // Two lines arrive at once. The second command must not get "STALE", because what is waiting
    // is dropped before its line is written.
    analyser.On("C1 1", Response::Bytes("OK\r\nSTALE\r\n"));
    EXPECT_EQ(Command(1, -1, "1").text, "OK");
    EXPECT_EQ(Command(2, -1, "2").text, "OK");
}

TEST_F(SendCommand, TakesNoLateReplyForTheAnswerToTheNextCommand) {
    auto& analyser = Connect();
    // The answer comes 20 ms after the host has given up: within the gap the host keeps
    // before its next line.
    constexpr auto kWait = 300ms;
    analyser.On("C1*", Response::Late("FAILED: matrix empty", kWait + 20ms));
    analyser.On("C2*", Response::Line("FAILED: not running"));

    // Scheduling may move the late answer out of the gap; only a run where it fell into the
    // gap says anything, and a few runs make sure one does.
    int telling = 0;
    // The loop stops after two telling runs or after five runs.
    for (int run = 1; run <= 5 && telling < 2; ++run) {
        const std::string argument = std::to_string(run);
        ASSERT_NE(SetTimeout(static_cast<int>(kWait.count())), 0);
        const auto late = Command(1, -1, argument.c_str());
        const auto gaveUp = Clock::now();
        const auto next = Command(2, -1, argument.c_str());
        const auto received = analyser.Received();
        ASSERT_GE(received.size(), 2u);
        // The second-last line received is this run's C1 line, whose answer came late.
        const auto& lateLine = received[received.size() - 2];
        // A run counts only if the first command timed out and the late answer began within 30 ms
        // of giving up, which falls inside the gap before the C2 line.
        if (late.code != ORVDRV_TIMEOUT || !lateLine.answerStarted ||
            *lateLine.answerStarted >= gaveUp + 30ms)
            continue;
        ++telling;
        // In such a run the C2 reply must be the C2 answer itself and not the late C1 answer.
        EXPECT_EQ(next.code, ORVDRV_FAILED_NOT_RUNNING) << "run " << run;
        EXPECT_EQ(next.text, "FAILED: not running") << "run " << run;
    }
    EXPECT_GT(telling, 0) << "the late answer never came within the gap";
}

TEST_F(SendCommand, GivesUpOnAPeerThatTalksWithoutEndingItsLine) {
    auto& analyser = Connect();
    // 32 MiB without a line end, at whatever pace the host reads.
    const std::string piece = "0123456789ABCDEF";
    // A 16-byte piece repeated 2 Mi times makes 32 MiB with no line end.
    analyser.On("C1 1", Response::Stream(piece, 2 * 1024 * 1024));
    const long memoryBefore = PeakMemoryKiB();
    const auto start = Clock::now();
    const auto reply = Command(1, -1, "1", 40);
    EXPECT_EQ(reply.code, ORVDRV_TIMEOUT);
    EXPECT_LT(Since(start), 5s) << "the read ends at the length limit, not with the peer";
    // A 40-byte buffer holds 39 characters from the start of the stream plus the NUL.
    EXPECT_EQ(reply.text, (piece + piece + piece).substr(0, 39));
    // Peak memory may grow by less than 2048 KiB, far under the 32 MiB sent.
    EXPECT_LT(PeakMemoryKiB() - memoryBefore, 2048) << "the reply is kept only up to the limit";
}

TEST_F(SendCommand, ReadsALongReplyToItsEndAndHandsOverWhatFits) {
    auto& analyser = Connect();
    analyser.On("C1 1", Response::Line(std::string(20000, 'x') + " FAILED: not running"));
    const auto reply = Command(1, -1, "1", 8);
    // 113 comes from the FAILED text at the far end of the 20000-character reply, while the 8-byte
    // buffer keeps only seven x's.
    EXPECT_EQ(reply.code, 113) << "the code is decided on the whole reply";
    EXPECT_EQ(reply.text, "xxxxxxx");
    ASSERT_NE(SetTimeout(200), 0);
    char rest[16] = "#";
    // With the wait shortened to 200 ms, an empty read shows the whole long reply was consumed.
    EXPECT_EQ(LeseComm(rest, sizeof rest), ORVDRV_TIMEOUT) << "nothing of the reply is left";
    EXPECT_STREQ(rest, "");
}

TEST_F(SendCommand, TakesRepliesOfAnyBytesWithoutWritingPastTheBuffer) {
    auto& analyser = Connect();
    const auto garbage = Response::Garbage(5000);
    analyser.On("C1 1", garbage);
    analyser.On("C2 2", Response::Bytes(std::string("A\0\xB5\xFF"
                                                    "B\r\n",
                                                    7)));

    // Exactly as large as the caller says, so the sanitizer sees any byte written past it.
    constexpr int kSize = 32;
    const auto buffer = std::make_unique<char[]>(kSize);
    sendCommand(1, -1, "1", buffer.get(), kSize);
    const std::string sent = garbage.chunks.front().bytes;
    // The buffer keeps the shorter of what was sent and 31 bytes, followed by the NUL.
    const std::size_t kept = std::min(sent.size(), std::size_t{kSize - 1});
    EXPECT_EQ(std::memcmp(buffer.get(), sent.data(), kept), 0);
    EXPECT_EQ(buffer[kept], '\0');

    EXPECT_EQ(sendCommand(2, -1, "2", buffer.get(), kSize), ORVDRV_OK);
    // The CR LF is removed and a NUL added, while the embedded NUL and the bytes 0xB5 and 0xFF are
    // kept; six bytes are compared.
    EXPECT_EQ(std::string(buffer.get(), 6), std::string("A\0\xB5\xFF"
                                                        "B\0",
                                                        6));
}

TEST_F(SendCommand, ReadsTheReplyEvenWithoutABufferForIt) {
    Connect();
    // The reply is read and its code decided even with a null buffer.
    EXPECT_EQ(sendCommand(140, -1, "3", nullptr, 64), ORVDRV_OK);
    char one[1] = {'#'};
    EXPECT_EQ(sendCommand(140, -1, "3", one, 0), ORVDRV_OK);
    // With size 0 the buffer is not touched.
    EXPECT_EQ(one[0], '#');
    EXPECT_EQ(sendCommand(140, -1, "3", one, 1), ORVDRV_OK);
    // With size 1 only the terminator fits.
    EXPECT_EQ(one[0], '\0');
    // A null argument together with a null buffer still gives ORVDRV_OK.
    EXPECT_EQ(sendCommand(140, -1, nullptr, nullptr, 0), ORVDRV_OK);
}

} // namespace
} // namespace orvdrv_test
