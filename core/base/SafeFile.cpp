/*
 * Whole-file reading and writing with POSIX calls, plus splitting text into lines and joining them
 * with CR LF. WriteFileSafely creates a hidden, uniquely named temporary file beside the target,
 * writes it and flushes it to disk, gives it the target's permission bits and renames it over the
 * target; once the temporary exists, each failure removes it. A process-wide fault setting,
 * checked at the create, write and replace steps, makes any of them fail with a chosen errno.
 */
#include "core/base/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix {

namespace fs = std::filesystem;

namespace {

// Relaxed ordering, because only the value matters and nothing else is ordered by it.
std::atomic<SafeWriteFault> g_fault{SafeWriteFault::eNone};

// True when the put-in fault is at `step`; errno then tells the reason.
bool FaultAt(SafeWriteFault step, int reason) {
    // Sets errno, so Fail reports the made-up reason just as it would a real one.
    if (g_fault.load(std::memory_order_relaxed) != step) return false;
    errno = reason;
    return true;
}

bool Fail(std::string* error, const std::string& what) {
    // Must run while errno still holds the failing call's code; the callers restore errno after
    // close or unlink for that reason.
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked; the loop goes on from where it stopped and
        // retries after a signal interruption.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool WriteFileSafely(const fs::path& target, const std::string& bytes, std::string* error) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A dot-prefixed name in the same folder keeps the temporary file hidden and on the same file
    // system as the target, so the rename replaces the target in one step; data/OrvConf.dat gives
    // data/.OrvConf.dat.XXXXXX, whose X's mkstemp replaces in place.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = FaultAt(SafeWriteFault::eCreate, EACCES) ? -1 : ::mkstemp(pattern.data());
    if (fd < 0) return Fail(error, "cannot create a file in " + folder.string());
    const bool ok = !FaultAt(SafeWriteFault::eWrite, ENOSPC) &&
                    WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close may change errno, so the reason of the failed write is kept first.
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(pattern.c_str());
        errno = savedErrno;
        return Fail(error, "cannot write " + target.string());
    }
    // Keep the permissions of the file being replaced, else the usual ones.
    struct stat st {};
    ::chmod(pattern.c_str(), ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    if (FaultAt(SafeWriteFault::eReplace, EACCES) ||
        ::rename(pattern.c_str(), target.c_str()) != 0) {
        // unlink may overwrite errno, so the reason of the failed rename is kept first.
        const int renameErrno = errno;
        ::unlink(pattern.c_str());
        errno = renameErrno;
        return Fail(error, "cannot replace " + target.string());
    }
    return true;
}

void SetSafeWriteFault(SafeWriteFault fault) {
    g_fault.store(fault, std::memory_order_relaxed);
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string bytes;
    // The size is reserved only for regular files, since st_size tells nothing for pipes or
    // devices.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        // read returning 0 marks the end of the file.
        if (got == 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Example: "a\r\nb\n" gives a and b, "a\n\nb" gives a, an empty line and b, and an empty text
    // gives no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        size_t stop = end;
        // Only one CR directly before the LF, or before the end of the text, is removed.
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text, start, stop - start);
        start = last ? text.size() : end + 1;
    }
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    size_t total = 0;
    // Two extra bytes per line for CR LF.
    for (const auto& l : lines)
        total += l.size() + 2;
    std::string text;
    text.reserve(total);
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return text;
}

} // namespace ombrix
