#pragma once
// The program folder: where the data files live. Two kinds of them:
// - shipped files, read and never written ("DemoDat.dat", "Standard.dat", the
//   help file, the sample current table and picture, the default "OrvConf.dat");
// - user files, written when the user changes them (the user setups
//   "OrvConf.dat", the view settings "OrvView.dat"); the user's copy is read
//   once there is one, the shipped default before.
// In a build tree both kinds live beside the executable, and OMBRIX_HOME puts
// both in the folder it names. An installed program reads the shipped files
// from the install's share/ombrix, so a newer version's files reach every
// user, and keeps user files in $XDG_DATA_HOME/Ombrix (~/.local/share/Ombrix).

#include <filesystem>
#include <optional>
#include <string>

namespace ombrix {

struct ProgramFolders {
    std::filesystem::path shipped;
    std::filesystem::path user;
};

// What the choice of the folders depends on, gathered from the environment and
// the disk.
struct FolderFacts {
    std::string ombrixHome; // OMBRIX_HOME; empty when not set
    std::filesystem::path executableFolder;
    bool executableFolderWritable = false;
    bool dataBesideExecutable = false;                  // "DemoDat.dat" beside the executable
    std::optional<std::filesystem::path> installedData; // the install's share/ombrix
    std::filesystem::path userData; // $XDG_DATA_HOME/Ombrix or ~/.local/share/Ombrix
};

ProgramFolders DecideProgramFolders(const FolderFacts& facts);
FolderFacts GatherFolderFacts();
// The share/ombrix of an install that holds a program in executableFolder
// (bin/, or libexec/ombrix/ for the helper programs), when there is one.
std::optional<std::filesystem::path>
InstalledDataFolder(const std::filesystem::path& executableFolder);
// Decides the folders from the environment and the executable's location.
ProgramFolders ResolveProgramFolders();

// The folder of the shipped files.
std::filesystem::path ProgramFolder();
// The folder of the user files.
std::filesystem::path UserFolder();
// Fixes both (tests, and the program once it has decided).
void SetProgramFolders(const ProgramFolders& folders);
// Fixes both to one folder.
void SetProgramFolder(const std::filesystem::path& folder);

// A shipped file.
std::filesystem::path ProgramFile(const char* name);
// A user file to read: the user's own copy, else the shipped default.
std::filesystem::path UserFileToRead(const char* name);
// A user file to write; its folder is made when missing.
std::filesystem::path UserFileToWrite(const char* name);

} // namespace ombrix
