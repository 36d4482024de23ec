/*
 * Decides which folder holds the shipped data files and which holds the user's files, and hands
 * out paths in them. GatherFolderFacts reads the environment and the disk. DecideProgramFolders
 * turns those facts into a choice without touching anything, so the choice can be checked with
 * made-up facts. ProgramFolder and UserFolder resolve on their first call and keep the result in
 * one static slot, which SetProgramFolders or SetProgramFolder replace; a Set call made before the
 * first call means the environment is never read.
 */
#include "core/base/ProgramFolder.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace ombrix {

namespace fs = std::filesystem;

namespace {

// A function-local static, so the slot exists on first use; it stays empty until a resolve or a
// Set call fills it.
std::optional<ProgramFolders>& Chosen() {
    static std::optional<ProgramFolders> folders;
    return folders;
}

fs::path ExecutableFolder() {
    std::error_code ec;
    // /proc/self/exe links to the running program; when the link cannot be read, the current
    // working folder stands in.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

// Asks the system whether this process may write into the folder; any error counts as not
// writable.
bool Writable(const fs::path& folder) {
    return ::access(folder.c_str(), W_OK) == 0;
}

// An empty XDG_DATA_HOME or HOME counts as unset; with neither, the user files go to a subfolder
// of the temporary folder.
fs::path UserDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "Ombrix";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/Ombrix";
    return fs::temp_directory_path() / "Ombrix";
}

} // namespace

// Tries the parent first, so /usr/bin gives /usr/share/ombrix, then the grandparent, so
// /usr/libexec/ombrix gives the same folder; an error from is_directory counts as absent.
std::optional<fs::path> InstalledDataFolder(const fs::path& executableFolder) {
    std::error_code ec;
    // bin/ beside share/, or libexec/ombrix/ for the programs that others start.
    for (const fs::path& prefix :
         {executableFolder.parent_path(), executableFolder.parent_path().parent_path()}) {
        const fs::path data = prefix / "share" / "ombrix";
        if (fs::is_directory(data, ec)) return data;
    }
    return std::nullopt;
}

FolderFacts GatherFolderFacts() {
    FolderFacts facts;
    // OMBRIX_HOME set but empty stays empty here, so the decision ignores it.
    if (const char* home = std::getenv("OMBRIX_HOME")) facts.ombrixHome = home;
    facts.executableFolder = ExecutableFolder();
    facts.executableFolderWritable = Writable(facts.executableFolder);
    std::error_code ec;
    // The presence of DemoDat.dat marks a build tree.
    facts.dataBesideExecutable = fs::exists(facts.executableFolder / "DemoDat.dat", ec);
    facts.installedData = InstalledDataFolder(facts.executableFolder);
    facts.userData = UserDataFolder();
    return facts;
}

ProgramFolders DecideProgramFolders(const FolderFacts& facts) {
    if (!facts.ombrixHome.empty()) return {facts.ombrixHome, facts.ombrixHome};
    const fs::path& exe = facts.executableFolder;
    // A build tree holds the data files beside the program and may change them;
    // an installed program's folder does not, even when it is writable.
    if (facts.executableFolderWritable && (!facts.installedData || facts.dataBesideExecutable))
        return {exe, exe};
    // With no install found, the shipped files are still read beside the executable.
    return {facts.installedData.value_or(exe), facts.userData};
}

ProgramFolders ResolveProgramFolders() {
    return DecideProgramFolders(GatherFolderFacts());
}

fs::path ProgramFolder() {
    // The first call of either accessor resolves both folders, so they always come from one
    // decision.
    if (!Chosen()) Chosen() = ResolveProgramFolders();
    return Chosen()->shipped;
}

fs::path UserFolder() {
    if (!Chosen()) Chosen() = ResolveProgramFolders();
    return Chosen()->user;
}

void SetProgramFolders(const ProgramFolders& folders) {
    Chosen() = folders;
}

void SetProgramFolder(const fs::path& folder) {
    Chosen() = ProgramFolders{folder, folder};
}

fs::path ProgramFile(const char* name) {
    return ProgramFolder() / name;
}

// An error from exists counts as no own copy, so the shipped default is read.
fs::path UserFileToRead(const char* name) {
    const fs::path own = UserFolder() / name;
    std::error_code ec;
    return fs::exists(own, ec) ? own : ProgramFile(name);
}

fs::path UserFileToWrite(const char* name) {
    std::error_code ec;
    // An error in making the folder is dropped here; the path is returned all the same.
    fs::create_directories(UserFolder(), ec);
    return UserFolder() / name;
}

} // namespace ombrix
