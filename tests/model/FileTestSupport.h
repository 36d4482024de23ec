#pragma once
// Files for the model tests: a folder of their own that goes at the end, a
// program folder holding copies of the shipped data files, whole files as
// bytes, and safe writes that fail on purpose.

#include "core/base/ProgramFolder.h"
#include "core/base/SafeFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ombrix::test {

// A fresh folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ombrix-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// A program folder of its own holding copies of the named shipped files; the
// program's folder before comes back at the end.
class TempProgramFolder : public TempFolder {
public:
    explicit TempProgramFolder(const std::vector<std::string>& shipped = {})
        : m_saved(ProgramFolder()) {
        for (const std::string& name : shipped)
            std::filesystem::copy_file(std::filesystem::path(OMBRIX_DATA_DIR) / name, *this / name);
        SetProgramFolder(path());
    }
    ~TempProgramFolder() { SetProgramFolder(m_saved); }

private:
    std::filesystem::path m_saved;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& file) {
    return ReadWholeFile(file).value_or(std::string());
}

// Every safe write fails at `fault` while this lives.
class FailingSafeWrites {
public:
    explicit FailingSafeWrites(SafeWriteFault fault) { SetSafeWriteFault(fault); }
    ~FailingSafeWrites() { SetSafeWriteFault(SafeWriteFault::eNone); }
    FailingSafeWrites(const FailingSafeWrites&) = delete;
    FailingSafeWrites& operator=(const FailingSafeWrites&) = delete;
};

} // namespace ombrix::test
