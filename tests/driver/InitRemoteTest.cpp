/*
 * Drives the library's InitRemote against a simulated analyser and checks the exact text lines it
 * sends, the baud rates on both sides, the result codes and how the serial port is held. A port
 * counts as held when the library keeps the tty's exclusive flag and an flock on it, and other
 * openers are refused. Command(140, -1, "3") serves as a probe after each attempt: it returns
 * ORVDRV_OK while the library has a working connection and ORVDRV_NO_PORT once the library has
 * closed the port.
 */
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "DriverTestSupport.h"

namespace orvdrv_test {
namespace {

using Lines = std::vector<std::string>;

// Whether someone else could take the port now.
bool PortIsFree(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on modem lines, and O_NOCTTY keeps the port from
    // becoming this process's terminal; a refused open counts as held.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    // The tty refuses a second opener, except a privileged one; the lock stops that one too.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    // Closing drops the probe's lock, so the check leaves the port as it found it.
    return free;
}

// InitRemote in a process of its own, as a second host on the same machine runs it; its result
// code, or -1 when the process did not end normally.
int InitRemoteInAnotherProcess(const std::string& port) {
    // The helper is given the port as its only argument.
    const char* argv[] = {ORVDRV_SECOND_HOST, port.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, ORVDRV_SECOND_HOST, nullptr, nullptr, const_cast<char**>(argv),
                      environ) != 0)
        return -1;
    int status = 0;
    // A signal or stop gives -1, which no exit status (0..255) can be mistaken for.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class InitRemote : public DriverTest {};

TEST_F(InitRemote, WakesTheAnalyserAndTakesItIntoRemoteAt9600) {
    auto& analyser = StartAnalyser();
    ASSERT_EQ(::InitRemote(analyser.PortName().c_str(), 9600), ORVDRV_OK);
    // The wake line and the question come first; "REMOTE" follows only because the analyser starts
    // outside remote.
    EXPECT_EQ(analyser.ReceivedTexts(), (Lines{" \n", "REMOTE?\n", "REMOTE\n"}));
    EXPECT_TRUE(analyser.State().remote);
    const auto settings = analyser.HostSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(cfgetospeed(&*settings), B9600);
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_OK);
}

TEST_F(InitRemote, SendsNoRemoteToAnAnalyserThatIsAlreadyRemote) {
    auto& analyser = StartAnalyser({.remote = true});
    ASSERT_EQ(::InitRemote(analyser.PortName().c_str(), 9600), ORVDRV_OK);
    EXPECT_EQ(analyser.ReceivedTexts(), (Lines{" \n", "REMOTE?\n"}));
}

TEST_F(InitRemote, SwitchesBothSidesTo19200WhenAsked) {
    auto& analyser = StartAnalyser();
    ASSERT_EQ(::InitRemote(analyser.PortName().c_str(), 19200), ORVDRV_OK);
    const auto received = analyser.Received();
    ASSERT_EQ(analyser.ReceivedTexts(),
              (Lines{" \n", "REMOTE?\n", "REMOTE\n", "C100 1\n", " \n", "REMOTE?\n"}));
    for (const auto& line : received)
        EXPECT_TRUE(line.heard) << line.text;
    EXPECT_EQ(received[3].hostBaud, 9600);
    EXPECT_EQ(received[4].hostBaud, 19200);
    // The analyser needs its second to switch before the host talks at the new rate.
    EXPECT_GE(received[4].arrived - received[3].arrived, 500ms);
    EXPECT_EQ(analyser.State().baud, 19200);
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_OK);
}

TEST_F(InitRemote, FindsAnAnalyserLeftAt19200WithoutSwitchingIt) {
    auto& analyser = StartAnalyser({.baud = 19200});
    ASSERT_EQ(::InitRemote(analyser.PortName().c_str(), 19200), ORVDRV_OK);
    const auto received = analyser.Received();
    // The first pair goes out at 9600 and is lost; the repeat at 19200 is heard. No "C100 1" is
    // sent because the analyser already runs at 19200.
    ASSERT_EQ(analyser.ReceivedTexts(),
              (Lines{" \n", "REMOTE?\n", " \n", "REMOTE?\n", "REMOTE\n"}));
    EXPECT_FALSE(received[1].heard) << "the first question goes out at 9600";
    EXPECT_TRUE(received[3].heard);
    EXPECT_EQ(received[4].hostBaud, 19200);
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_OK);
}

TEST_F(InitRemote, Gives4AndClosesThePortWhenTheAnalyserStaysOutOfRemote) {
    struct Refusal {
        const char* line;
        const char* answer;
    };
    // A refused "REMOTE", and an analyser that answers "REMOTE?" with an error at 9600 and
    // cannot be heard at 19200.
    for (const Refusal refusal :
         {Refusal{"REMOTE", "FAILED: command ignored"}, Refusal{"REMOTE?", "ERROR"}}) {
        auto& analyser = StartAnalyser();
        // Only the named line gets the refusing answer; the other lines keep their normal replies.
        analyser.On(refusal.line, Response::Line(refusal.answer));
        EXPECT_EQ(::InitRemote(analyser.PortName().c_str(), 9600), ORVDRV_NO_REMOTE)
            << refusal.line;
        // NO_PORT together with a free port shows that a failed attempt leaves neither the
        // connection nor the lock behind.
        EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_NO_PORT) << refusal.line;
        EXPECT_TRUE(PortIsFree(analyser.PortName())) << refusal.line;
    }
}

TEST_F(InitRemote, Gives2ForPortsThatCannotBeOpenedOrSetUp) {
    char file[] = "/tmp/orvdrv-not-a-port-XXXXXX";
    const int fd = ::mkstemp(file);
    ASSERT_GE(fd, 0);
    ::close(fd);
    for (const char* port :
         {"/dev/orvdrv-no-such-port", "/dev/null", "", static_cast<const char*>(file)}) {
        EXPECT_EQ(::InitRemote(port, 9600), ORVDRV_PORT_UNAVAILABLE) << port;
        EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_NO_PORT) << port;
    }
    EXPECT_EQ(::InitRemote(nullptr, 9600), ORVDRV_PORT_UNAVAILABLE);
    ::unlink(file);
}

TEST_F(InitRemote, HoldsThePortExclusivelyUntilCancelRemote) {
    auto& analyser = Connect();
    EXPECT_FALSE(PortIsFree(analyser.PortName()));
    ASSERT_EQ(CancelRemote(), ORVDRV_OK);
    EXPECT_TRUE(PortIsFree(analyser.PortName()));
    // ... and the library itself can take it again.
    EXPECT_EQ(::InitRemote(analyser.PortName().c_str(), 9600), ORVDRV_OK);
}

// A privileged process opens past the tty's exclusive flag, so the flag alone does not show who
// may have the line; these hold for every user, root included.
TEST_F(InitRemote, ASecondProcessIsRefusedAndLeavesTheHoldAsItWas) {
    auto& analyser = Connect();
    ASSERT_TRUE(analyser.PortHeldExclusively());
    // The count taken before lets the test check that the refused process sent nothing to the
    // analyser.
    const std::size_t linesBefore = analyser.Received().size();
    EXPECT_EQ(InitRemoteInAnotherProcess(analyser.PortName()), ORVDRV_PORT_UNAVAILABLE);
    EXPECT_TRUE(analyser.PortHeldExclusively()) << "the refused open took the holder's flag away";
    EXPECT_FALSE(PortIsFree(analyser.PortName()));
    EXPECT_EQ(analyser.Received().size(), linesBefore) << "the second host reached the analyser";
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_OK);
}

TEST_F(InitRemote, RefusesAPortThatAnotherProgramHoldsExclusively) {
    auto& analyser = StartAnalyser();
    // A program that holds the line by the tty's flag alone, without the lock.
    const int other =
        ::open(analyser.PortName().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::ioctl(other, TIOCEXCL), 0);
    EXPECT_EQ(::InitRemote(analyser.PortName().c_str(), 9600), ORVDRV_PORT_UNAVAILABLE);
    EXPECT_TRUE(analyser.PortHeldExclusively());
    // The refusal comes before any line is sent.
    EXPECT_TRUE(analyser.ReceivedTexts().empty());

    ::ioctl(other, TIOCNXCL);
    ::close(other);
    EXPECT_EQ(::InitRemote(analyser.PortName().c_str(), 9600), ORVDRV_OK) << "once it lets go";
}

TEST_F(InitRemote, AChildThatInheritedThePortLeavesTheParentsHold) {
    auto& analyser = Connect();
    // The child starts over elsewhere, which first gives up the port it inherited.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips atexit handlers and static destructors, so the child does not run gtest's
    // teardown or flush the parent's copied stdio buffers. Its result code becomes the exit
    // status.
    if (child == 0) ::_exit(::InitRemote("/dev/orvdrv-no-such-port", 9600));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == ORVDRV_PORT_UNAVAILABLE) << status;
    // The flock belongs to the shared open file description, so this checks that the child
    // released its copy without unlocking the parent's port or clearing its exclusive flag.
    EXPECT_TRUE(analyser.PortHeldExclusively());
    EXPECT_FALSE(PortIsFree(analyser.PortName()));
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_OK);
}

TEST_F(InitRemote, ClosesAPortLeftOpenBeforeTakingAnother) {
    auto& first = Connect();
    auto& second = StartAnalyser();
    ASSERT_EQ(::InitRemote(second.PortName().c_str(), 9600), ORVDRV_OK);
    EXPECT_TRUE(PortIsFree(first.PortName()));
    EXPECT_EQ(Command(140, -1, "3").code, ORVDRV_OK);
    // The probe's line reaches the second analyser, so the library now talks on the new port.
    EXPECT_EQ(second.ReceivedTexts().back(), "C140 3\n");
}

TEST_F(InitRemote, SetsTheLineUpAsRawEightBitsNoParityOneStopBit) {
    auto& analyser = Connect();
    const auto settings = analyser.HostSettings();
    ASSERT_TRUE(settings);
    const termios& t = *settings;
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    struct Flag {
        const char* name;
        bool set;
        bool wanted;
    };
    const Flag flags[] = {
        {"PARENB", (t.c_cflag & PARENB) != 0, false},
        {"CSTOPB", (t.c_cflag & CSTOPB) != 0, false},
        {"CRTSCTS", (t.c_cflag & CRTSCTS) != 0, false},
        {"CLOCAL", (t.c_cflag & CLOCAL) != 0, true},
        {"CREAD", (t.c_cflag & CREAD) != 0, true},
        {"INPCK", (t.c_iflag & INPCK) != 0, false},
        {"IXON", (t.c_iflag & IXON) != 0, false},
        {"IXOFF", (t.c_iflag & IXOFF) != 0, true},
        {"ICRNL", (t.c_iflag & ICRNL) != 0, false},
        {"ISTRIP", (t.c_iflag & ISTRIP) != 0, false},
        {"OPOST", (t.c_oflag & OPOST) != 0, false},
        {"ICANON", (t.c_lflag & ICANON) != 0, false},
        {"ECHO", (t.c_lflag & ECHO) != 0, false},
        {"ISIG", (t.c_lflag & ISIG) != 0, false},
    };
    // Each listed flag is reported by name when it is set the wrong way.
    for (const auto& flag : flags)
        EXPECT_EQ(flag.set, flag.wanted) << flag.name;
}

} // namespace
} // namespace orvdrv_test
