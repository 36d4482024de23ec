/*
 * Runs a program through the shell inside a temporary folder that each CliRunner makes and removes
 * again. RunProgram builds one env command line with the runner's locale and settings paths. It
 * sends standard output and standard error to files in that folder and reads them back. Write and
 * Read exchange files with the same folder.
 */
#include "CliRunner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace ombrix::test {

namespace fs = std::filesystem;

namespace {
// Wraps a word in single quotes for the shell; each quote inside becomes '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace

CliRunner::CliRunner() {
    std::string pattern = (fs::temp_directory_path() / "ombrix-cli-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the pattern is passed as a writable buffer.
    m_folder = ::mkdtemp(pattern.data());
}

CliRunner::~CliRunner() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing.
    fs::remove_all(m_folder, ec);
}

CliResult CliRunner::Run(const std::vector<std::string>& args) const {
    return RunProgram(OMBRIX_CLI, args, {});
}

CliResult CliRunner::RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& environment) const {
    // env takes its -u options before the assignments.
    std::string unset;
    std::string assignments;
    for (const auto& variable : environment) {
        if (variable.front() == '-')
            unset += " -u " + Quote(variable.substr(1));
        else
            assignments += " " + Quote(variable);
    }
    // The caller's assignments come after LANG, LC_ALL, OMBRIX_SETTINGS and OMBRIX_HOME, so env
    // lets them override those.
    std::string command = "cd " + Quote(m_folder.string()) + " && env" + unset +
                          " LANG=" + m_locale + " LC_ALL=" + m_locale +
                          " OMBRIX_SETTINGS=" + Quote((m_folder / "settings.conf").string()) +
                          " OMBRIX_HOME=" + Quote(m_folder.string()) + assignments;
    command += " " + Quote(program);
    for (const auto& a : args)
        command += " " + Quote(a);
    command += " > out.txt.log 2> err.txt.log";
    const int status = std::system(command.c_str());
    CliResult result;
    // A program ended by a signal gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Read("out.txt.log");
    result.err = Read("err.txt.log");
    return result;
}

void CliRunner::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(m_folder / name, std::ios::binary) << bytes;
}

// A file that does not exist reads as an empty string.
std::string CliRunner::Read(const std::string& name) const {
    std::ifstream in(m_folder / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace ombrix::test
