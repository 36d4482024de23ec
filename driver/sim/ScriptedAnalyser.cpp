/*
 * Runs the analyser's side of the pseudo-terminal. Run polls the master together with a stop pipe,
 * Receive cuts the bytes that arrive into lines at each line feed, and Answer records each line,
 * gets a Response from the script (or the misheard one when the host's rate differs) and sends its
 * chunks with their pauses. Every wait also polls the stop pipe, so RequestStop, which only writes
 * one byte into it, ends any read wait, pause or blocked send. The script, state, received lines
 * and hang-up flag are shared with the caller's thread under m_mutex, and m_lineArrived wakes
 * WaitForLines after each line.
 */
#include "ScriptedAnalyser.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <ostream>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace orvsim {
namespace {

constexpr char kXon = 0x11;
constexpr char kXoff = 0x13;

struct Rate {
    speed_t speed;
    int baud;
};
// BaudOf looks a speed_t code up in this table; a code outside it gives 0, which ReceivedLine
// records as a rate that is not a usual one.
constexpr Rate kRates[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
                           {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};

int BaudOf(speed_t speed) {
    for (const auto& rate : kRates)
        if (rate.speed == speed) return rate.baud;
    return 0;
}

// Used for the log: CR and LF show as \r and \n, other control bytes and bytes from 0x7F up as
// \xHH (a NUL shows as \x00), and the rest as they are.
std::string Printable(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n";
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

ScriptedAnalyser::ScriptedAnalyser(Options options) : m_options(options) {
    m_state.baud = options.baud;
    m_state.remote = options.remote;
    int stop[2];
    // The pipe is non-blocking, so RequestStop's write can never block. Its byte is never read
    // back, so once written it stays readable and every later poll sees the stop.
    if (::pipe2(stop, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    m_nStopRead = stop[0];
    m_nStopWrite = stop[1];
}

ScriptedAnalyser::~ScriptedAnalyser() {
    Stop();
    ::close(m_nStopRead);
    ::close(m_nStopWrite);
}

void ScriptedAnalyser::On(std::string pattern, Response response) {
    std::lock_guard lock(m_mutex);
    m_script.On(std::move(pattern), std::move(response));
}

void ScriptedAnalyser::Start() {
    // The joinable check makes a second Start while the thread is running do nothing.
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
}

void ScriptedAnalyser::RequestStop() noexcept {
    const char wake = 1;
    // Only write is called, which may be used inside a signal handler; a failed write is ignored.
    [[maybe_unused]] const auto ignored = ::write(m_nStopWrite, &wake, 1);
}

void ScriptedAnalyser::Stop() {
    RequestStop();
    if (m_thread.joinable()) m_thread.join();
}

void ScriptedAnalyser::Run() {
    char buffer[4096];
    // The loop also ends when a hang-up in Answer has closed the master.
    while (m_pty.Master() >= 0) {
        pollfd waits[] = {{m_nStopRead, POLLIN, 0}, {m_pty.Master(), POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The stop is checked before the data, so a stop wins even while host bytes are waiting.
        if (waits[0].revents != 0) return;
        if (waits[1].revents == 0) continue;
        // The pause comes after data has arrived but before the read, so lines the host sends
        // meanwhile pile up and are taken in by a single read.
        if (!Pause(m_options.readPause)) return;
        const ssize_t got = ::read(m_pty.Master(), buffer, sizeof buffer);
        if (got > 0) {
            Receive({buffer, static_cast<std::size_t>(got)});
        } else if (got < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        }
    }
}

void ScriptedAnalyser::Receive(std::string_view bytes) {
    for (const char byte : bytes) {
        // The host's XON/XOFF flow control is no text; the analyser's output is paced by the
        // pseudo-terminal itself.
        if (byte == kXon || byte == kXoff) continue;
        m_sPending += byte;
        if (byte != '\n') continue;
        std::string line;
        // The swap hands the finished line, LF included, to Answer and leaves m_sPending empty for
        // the next line.
        line.swap(m_sPending);
        Answer(std::move(line));
        // After a hang-up, any bytes left over from this read are dropped.
        if (m_pty.Master() < 0) return;
    }
}

int ScriptedAnalyser::HostBaud() const {
    const auto settings = m_pty.PortSettings();
    return settings ? BaudOf(::cfgetospeed(&*settings)) : 0;
}

void ScriptedAnalyser::Answer(std::string line) {
    // The host's rate is read before the lock is taken. A line counts as heard only when the
    // host's output speed equals the analyser's own rate at this moment.
    const int hostBaud = HostBaud();
    Response response;
    std::size_t index = 0;
    {
        std::lock_guard lock(m_mutex);
        const bool heard = hostBaud == m_state.baud;
        std::string_view command = line;
        // Receive calls Answer only at a line feed, so the last character is always LF. A CR
        // before it is removed as well, so "C100 1\r\n" reaches the script as "C100 1".
        command.remove_suffix(1);
        if (command.ends_with('\r')) command.remove_suffix(1);
        response = heard ? m_script.Respond(command, m_state) : AnalyserScript::Misheard();
        // The line is recorded before any answer is sent, so WaitForLines can see it while the
        // answer's pauses are still running.
        m_received.push_back({line, hostBaud, heard, Clock::now(), std::nullopt});
        index = m_received.size() - 1;
    }
    m_lineArrived.notify_all();
    if (m_options.log) *m_options.log << "<- " << Printable(line) << std::endl;

    if (response.hangUp) {
        if (m_options.log) *m_options.log << "-- hanging up" << std::endl;
        std::lock_guard lock(m_mutex);
        // The master is closed under the mutex, so HostSettings and PortHeldExclusively, which
        // take the same lock, never read it while it is being closed.
        m_pty.Close();
        m_bHungUp = true;
        return;
    }
    for (const auto& chunk : response.chunks) {
        // A stop during a chunk's pause drops the rest of the answer.
        if (!Pause(chunk.pause)) return;
        {
            std::lock_guard lock(m_mutex);
            // This is set only once, right after the first chunk's pause, so for a Late answer it
            // marks the end of the pause and not the time the line arrived.
            if (!m_received[index].answerStarted) m_received[index].answerStarted = Clock::now();
        }
        for (std::size_t i = 0; i < chunk.times; ++i)
            if (!Send(chunk.bytes)) return;
        if (m_options.log) {
            *m_options.log << "-> " << Printable(chunk.bytes);
            if (chunk.times != 1) *m_options.log << " (" << chunk.times << " times)";
            *m_options.log << std::endl;
        }
    }
}

bool ScriptedAnalyser::Pause(std::chrono::milliseconds pause) {
    if (pause.count() <= 0) return true;
    pollfd stop{m_nStopRead, POLLIN, 0};
    return ::poll(&stop, 1, static_cast<int>(pause.count())) == 0;
}

bool ScriptedAnalyser::Send(const std::string& bytes) {
    std::string_view left = bytes;
    while (!left.empty()) {
        // A partial write removes what was written from the front, and the loop retries with the
        // rest.
        const ssize_t written = ::write(m_pty.Master(), left.data(), left.size());
        if (written > 0) {
            left.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
        // The host has not read enough yet; wait for room, or for a stop.
        pollfd waits[] = {{m_nStopRead, POLLIN, 0}, {m_pty.Master(), POLLOUT, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR) return false;
        // A stop that comes while the host is not reading ends the send, and Answer then drops the
        // remaining chunks.
        if (waits[0].revents != 0) return false;
    }
    return true;
}

std::vector<ReceivedLine> ScriptedAnalyser::Received() const {
    std::lock_guard lock(m_mutex);
    // The list is copied under the lock, so the caller can read the copy while the thread keeps
    // appending.
    return m_received;
}

std::vector<std::string> ScriptedAnalyser::ReceivedTexts() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const auto& line : m_received)
        texts.push_back(line.text);
    return texts;
}

bool ScriptedAnalyser::WaitForLines(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // The predicate is checked before waiting, so this returns true at once when count lines are
    // already in. It counts every line since construction, whether heard or not.
    return m_lineArrived.wait_for(lock, timeout, [&] { return m_received.size() >= count; });
}

AnalyserState ScriptedAnalyser::State() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

std::optional<termios> ScriptedAnalyser::HostSettings() const {
    std::lock_guard lock(m_mutex);
    return m_pty.PortSettings();
}

bool ScriptedAnalyser::PortHeldExclusively() const {
    std::lock_guard lock(m_mutex);
    return m_pty.PortExclusive();
}

bool ScriptedAnalyser::HungUp() const {
    std::lock_guard lock(m_mutex);
    return m_bHungUp;
}

} // namespace orvsim
