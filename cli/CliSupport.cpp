/*
 * Turns command-line words into options and positional arguments, reads a transfer file into a
 * data list, and ends the process when a mapped file's pages vanish. LoadTransferFile maps the
 * file, so a file shortened while it is read raises SIGBUS; the handler set up by
 * InstallFileChangeGuard turns that signal into an exit with kExitUsage, which is why the guard
 * must be installed before any load. Usage problems leave as a thrown UsageError, and Utf8
 * converts Code Page 1252 text to UTF-8.
 */
#include "cli/CliSupport.h"

#include "core/base/CodePage1252.h"
#include "core/base/SafeFile.h"
#include "link/DemoSections.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <unistd.h>

namespace ombrix::cli {

// A word is checked against value options first, then flags. A value option takes the next word
// even when it starts with '-', and a lone "-" stays positional. Example: {"-o", "a", "-o", "b",
// "x"} with value option "-o" gives Value "b", Values {"a", "b"} and positional {"x"}.
Arguments::Arguments(const std::vector<std::string>& words,
                     const std::vector<std::string>& valueOptions,
                     const std::vector<std::string>& flagOptions) {
    auto known = [](const std::vector<std::string>& list, const std::string& w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (known(valueOptions, w)) {
            // A value option given as the last word has no value to take.
            if (i + 1 >= words.size()) throw UsageError{w + " needs a value"};
            m_values[w] = words[++i];
            m_repeated[w].push_back(words[i]);
        } else if (known(flagOptions, w)) {
            m_flags[w] = true;
        } else if (w.size() > 1 && w[0] == '-') {
            throw UsageError{"unknown option " + w};
        } else {
            m_positional.push_back(w);
        }
    }
}

std::string Arguments::Value(const std::string& name, const std::string& fallBack) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? fallBack : it->second;
}

std::vector<std::string> Arguments::Values(const std::string& name) const {
    auto it = m_repeated.find(name);
    return it == m_repeated.end() ? std::vector<std::string>{} : it->second;
}

// Throws when the file cannot be read, and returns false when its text does not parse.
bool LoadTransferFile(const std::filesystem::path& file, OrvDataList& list) {
    // A command reads its file once and ends: the file's pages are mapped, and
    // a file shortened meanwhile stops the command (InstallFileChangeGuard).
    std::optional<TransferLines> read =
        TransferLines::FromFile(file, TransferLines::FileAccess::Map);
    if (!read) throw UsageError{"cannot read " + file.string()};
    TransferLines& lines = *read;
    // When both markers are present, only the datalog section is kept before parsing.
    if (FindMarkerLine(lines, kDatalogMarker) >= 0 && FindMarkerLine(lines, kRemoteMarker) >= 0)
        KeepDatalogSection(lines);
    if (!list.ParseTransfer(lines)) return false;
    // Told once per file, beside the output and without failing the command.
    if (!list.GetReadNotice().empty()) std::cerr << "ombrix-cli: " << list.GetReadNotice() << "\n";
    return true;
}

namespace {

// Runs inside a signal handler, so it calls only write and _exit: nothing is flushed and no
// destructor runs.
void StopOnLostFilePages(int) {
    static const char kMessage[] =
        "ombrix-cli: a file changed while it was being read; nothing was written\n";
    const ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    (void)written;
    ::_exit(kExitUsage);
}

} // namespace

void InstallFileChangeGuard() {
    // The empty mask and zero flags replace the default SIGBUS action, which ends the process
    // abnormally.
    struct sigaction action {};
    action.sa_handler = StopOnLostFilePages;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

std::string Utf8(const std::string& text) {
    return Cp1252ToUtf8(text);
}

} // namespace ombrix::cli
