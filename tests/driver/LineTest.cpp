// The single operations on the line: raw send and read, buffers, rate, time-out, trace, and
// what each does once the port is closed.
#include <regex>

#include "DriverTestSupport.h"

namespace orvdrv_test {
namespace {

class Line : public DriverTest {};

// After CancelRemote has closed the port, each call below is checked against the code it gives
// then. The command calls give ORVDRV_NO_PORT, the raw send and read give ORVDRV_IO_FAILED, the
// rate change gives ORVDRV_PORT_UNAVAILABLE, and the time-out and buffer calls give 0.
TEST_F(Line, EveryCallThatNeedsThePortFailsAfterCancelRemote) {
    auto& analyser = Connect();
    // This first CancelRemote closes the port and sends LOCAL, and every check below depends on it
    // having succeeded.
    ASSERT_EQ(CancelRemote(), ORVDRV_OK);
    EXPECT_EQ(analyser.ReceivedTexts().back(), "LOCAL\n");
    EXPECT_FALSE(analyser.State().remote);

    // Starting with "#" lets the empty-string check below prove that a failing call still wrote an
    // empty string into the buffer.
    char reply[16] = "#";
    struct Call {
        const char* name;
        int result;
        int expected;
    };
    // Aggregate initialisation runs these calls left to right, so the second CancelRemote already
    // meets a closed port.
    const Call calls[] = {
        {"sendCommand", sendCommand(140, -1, "3", reply, sizeof reply), ORVDRV_NO_PORT},
        {"CancelRemote", CancelRemote(), ORVDRV_NO_PORT},
        {"SendeComm", SendeComm("C140 3"), ORVDRV_IO_FAILED},
        {"LeseComm", LeseComm(reply, sizeof reply), ORVDRV_IO_FAILED},
        {"SetBautrate", SetBautrate(9600), ORVDRV_PORT_UNAVAILABLE},
        {"SetTimeout", SetTimeout(100), 0},
        {"ClearCommBuffer", ClearCommBuffer(), 0},
    };
    for (const auto& call : calls)
        EXPECT_EQ(call.result, call.expected) << call.name;
    EXPECT_STREQ(reply, "");
    // The last text the analyser got is still the LOCAL line, so nothing written after closing
    // reached the far end.
    EXPECT_EQ(analyser.ReceivedTexts().back(), "LOCAL\n") << "nothing reached the analyser";
}

TEST_F(Line, SendeCommAndLeseCommExchangeRawLines) {
    auto& analyser = Connect();
    EXPECT_EQ(SendeComm("REMOTE?"), ORVDRV_OK);
    char reply[32];
    EXPECT_EQ(LeseComm(reply, sizeof reply), ORVDRV_OK);
    // A raw read keeps the CR LF that a command reply loses.
    EXPECT_STREQ(reply, "REMOTE 1\r\n") << "a raw read keeps the line end";
    // The raw write appends a single line feed to the text it is given.
    EXPECT_EQ(analyser.ReceivedTexts().back(), "REMOTE?\n");
}

TEST_F(Line, ClearCommBufferDiscardsWhatIsWaiting) {
    auto& analyser = Connect();
    // One answer brings two lines, and the first raw read below takes only the first of them.
    analyser.On("PING", Response::Bytes("A\r\nB\r\n"));
    ASSERT_EQ(SendeComm("PING"), ORVDRV_OK);
    char reply[16];
    ASSERT_EQ(LeseComm(reply, sizeof reply), ORVDRV_OK);
    EXPECT_STREQ(reply, "A\r\n");
    // ClearCommBuffer reports success as 1, and it throws away the "B" line still waiting.
    EXPECT_EQ(ClearCommBuffer(), 1);
    // This shortens the wait so the empty read fails after 200 ms; SetTimeout gives nonzero when
    // it takes the value.
    ASSERT_NE(SetTimeout(200), 0);
    EXPECT_EQ(LeseComm(reply, sizeof reply), ORVDRV_TIMEOUT);
    // The read that times out leaves an empty string, so "B" was really discarded.
    EXPECT_STREQ(reply, "");
}

TEST_F(Line, LinesWrittenInARowReachASlowReaderWhole) {
    // The first line is more than the far end's buffer takes at once; a real line at 9600 baud
    // is as slow with a few bytes. What the host does next must not cut off its tail.
    struct Next {
        const char* name;
        int (*write)();
    };
    // Each entry is what the host does right after the long write. The second entry clears the
    // buffer first and gives -1 if that fails, so the assert below reports it.
    const Next nexts[] = {
        {"SendeComm", [] { return SendeComm("C140 3"); }},
        {"ClearCommBuffer", [] { return ClearCommBuffer() == 1 ? SendeComm("C140 3") : -1; }},
    };
    // This line is 6003 bytes: "C1 " followed by 6000 sevens.
    const std::string first = "C1 " + std::string(6000, '7');
    for (const auto& next : nexts) {
        // Each round gets a fresh connection whose analyser has readPause set to 100 ms, so the
        // long line is still being taken in when the next call comes.
        auto& analyser = Connect({.readPause = 100ms});
        // Counting the lines already received makes the indexes below point at the two lines of
        // this round.
        const std::size_t before = analyser.Received().size();
        ASSERT_EQ(SendeComm(first.c_str()), ORVDRV_OK) << next.name;
        ASSERT_EQ(next.write(), ORVDRV_OK) << next.name;
        ASSERT_TRUE(analyser.WaitForLines(before + 2, 5s)) << next.name;
        const auto texts = analyser.ReceivedTexts();
        // The long line must arrive whole and ahead of the short one.
        EXPECT_EQ(texts[before], first + "\n") << next.name;
        EXPECT_EQ(texts[before + 1], "C140 3\n") << next.name;
    }
}

TEST_F(Line, SetBautrateChangesTheRateAndGivesUpThePortOnARateNoLineKnows) {
    auto& analyser = Connect();
    EXPECT_EQ(SetBautrate(19200), ORVDRV_OK);
    const auto settings = analyser.HostSettings();
    ASSERT_TRUE(settings);
    // cfgetospeed reads the output speed back from the host's termios settings.
    EXPECT_EQ(cfgetospeed(&*settings), B19200);

    // 12345 has no termios speed constant, so the driver gives up the port and the next command
    // finds none.
    EXPECT_EQ(SetBautrate(12345), ORVDRV_PORT_UNAVAILABLE);
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_NO_PORT);
}

TEST_F(Line, SetTimeoutTakesNoNegativeWait) {
    Connect();
    // SetTimeout gives 0 for a value it rejects; zero itself is accepted.
    EXPECT_EQ(SetTimeout(-1), 0);
    EXPECT_NE(SetTimeout(0), 0);
    EXPECT_NE(SetTimeout(250), 0);
}

TEST_F(Line, TracesEachLineWrittenOnlyWhenAsked) {
    Connect();
    ::setenv("ORVDRV_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    Command(140, -1, "3");
    const std::string traced = testing::internal::GetCapturedStderr();
    ::unsetenv("ORVDRV_TRACE");
    // The regex must match all of stderr, so exactly one line is traced: a number, "Write:" and
    // the written line with its line feed.
    EXPECT_TRUE(std::regex_match(traced, std::regex("[0-9]+ Write: C140 3\n"))) << traced;

    testing::internal::CaptureStderr();
    Command(140, -1, "3");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace orvdrv_test
