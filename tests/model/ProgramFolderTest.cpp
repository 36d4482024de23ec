// Where the data files are read and written: shipped files from the build tree
// or the install, user files from the user's own folder once they exist.

#include "TestSupport.h"

#include "config/OrvConfiguration.h"
#include "core/base/HostWindow.h"
#include "core/base/ProgramFolder.h"
#include "core/base/SafeFile.h"
#include "link/OrvCommunication.h"
#include "presentation/ViewSetupStruct.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ombrix {
namespace {

namespace fs = std::filesystem;

// The data folder of the build, from which the shipped files are copied.
const fs::path kShippedData = OMBRIX_DATA_DIR;

// Makes a fresh, uniquely named folder under the system's temporary folder and deletes it with all
// its contents when destroyed.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "ombrix-folders-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the pattern in place, so the string then holds the real
        // path.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }
    fs::path operator/(const std::string& name) const { return m_path / name; }

private:
    fs::path m_path;
};

std::string ReadBytes(const fs::path& file) {
    // A missing or unreadable file gives an empty string, which compares unequal to any real
    // content.
    return ReadWholeFile(file).value_or(std::string());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The file is written in binary mode and truncated first, so the given bytes, \r\n included,
    // become its whole content.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One set of facts given to DecideProgramFolders and the shipped and user folders it must choose.
struct Decision {
    const char* what;
    FolderFacts facts;
    ProgramFolders expected;
};

TEST(ProgramFolders, ShippedAndUserFilesGoWhereTheProgramRuns) {
    const fs::path build = "/src/ombrix/build";
    const fs::path bin = "/opt/ombrix/bin";
    const fs::path share = "/opt/ombrix/share/ombrix";
    const fs::path user = "/home/anna/.local/share/Ombrix";
    // The facts are, in order: an override folder (set in the OMBRIX_HOME cases), the program's
    // folder, two flags, an optional install data folder and the user folder. The build tree
    // inside an install prefix and the user-owned install share the same facts except the program
    // folder and the second flag. With that flag set, both files stay in the program's folder;
    // without it, the install's data folder and the user folder are used.
    const Decision decisions[] = {
        {"build tree", {"", build, true, true, std::nullopt, user}, {build, build}},
        {"build tree without the data copied yet",
         {"", build, true, false, std::nullopt, user},
         {build, build}},
        {"build tree inside a prefix that holds an install",
         {"", build, true, true, share, user},
         {build, build}},
        {"system-wide install", {"", bin, false, false, share, user}, {share, user}},
        {"install to a prefix the user owns", {"", bin, true, false, share, user}, {share, user}},
        {"read-only folder with the data beside the program",
         {"", bin, false, true, std::nullopt, user},
         {bin, user}},
        {"OMBRIX_HOME over an install",
         {"/data/run", bin, false, false, share, user},
         {"/data/run", "/data/run"}},
        {"OMBRIX_HOME over a build tree",
         {"/data/run", build, true, true, std::nullopt, user},
         {"/data/run", "/data/run"}},
    };
    for (const auto& d : decisions) {
        const ProgramFolders folders = DecideProgramFolders(d.facts);
        EXPECT_EQ(folders.shipped, d.expected.shipped) << d.what;
        EXPECT_EQ(folders.user, d.expected.user) << d.what;
    }
}

TEST(ProgramFolders, AnInstallsDataIsFoundFromItsProgramsAndItsHelpers) {
    TempFolder prefix;
    for (const char* folder : {"bin", "libexec/ombrix", "share/ombrix", "elsewhere/deep/down"})
        fs::create_directories(prefix / folder);
    // From bin or libexec/ombrix the data is found in the prefix's share/ombrix. From a folder
    // that is not laid out like an install, nothing is found.
    EXPECT_EQ(InstalledDataFolder(prefix / "bin"), prefix / "share/ombrix");
    EXPECT_EQ(InstalledDataFolder(prefix / "libexec/ombrix"), prefix / "share/ombrix");
    EXPECT_EQ(InstalledDataFolder(prefix / "elsewhere/deep/down"), std::nullopt);
}

// A user folder beside a shipped folder that stands for a read-only install.
class SplitFolders : public test::ModelTest {
protected:
    // The folders in use are saved before any change, so TearDown can restore them. Only two
    // shipped files are copied in. The user folder points into m_root but is not created, because
    // the tests check that it stays absent until something is saved.
    void SetUp() override {
        test::ModelTest::SetUp();
        InstallHost(&m_host);
        m_saved = {ProgramFolder(), UserFolder()};
        for (const char* name : {"OrvConf.dat", "Standard.dat"})
            fs::copy_file(kShippedData / name, m_shipped / name);
        SetProgramFolders({m_shipped.path(), m_root / "user" / "Ombrix"});
    }
    void TearDown() override {
        // Folders are restored and view defaults reset because the tests change the peak count,
        // which would otherwise reach later tests.
        SetProgramFolders(m_saved);
        ViewSetup().SetDefaults();
        InstallHost(nullptr);
        test::ModelTest::TearDown();
    }
    fs::path User(const char* name) const { return UserFolder() / name; }

    // The temporary folders are members, so they are removed only after TearDown has pointed the
    // program away from them.
    TempFolder m_shipped;
    TempFolder m_root;
    SilentHostWindow m_host;
    ProgramFolders m_saved;
};

TEST_F(SplitFolders, NothingIsCopiedToTheUserUntilTheUserChangesIt) {
    // Reading resolves to the shipped copy, and resolving a path must not create the user folder.
    EXPECT_EQ(UserFileToRead("OrvConf.dat"), m_shipped / "OrvConf.dat");
    EXPECT_EQ(ProgramFile("Standard.dat"), m_shipped / "Standard.dat");
    EXPECT_FALSE(fs::exists(UserFolder())) << "resolving a file made the user's folder";

    OrvCommunication link;
    OrvConfiguration config(link);
    ASSERT_TRUE(config.LoadUserSetups());
    EXPECT_EQ(config.UserSetupCount(), OrvConfiguration::kPermanentSetupCount);
    // LoadViewSettings returns false when there is no view file, and the defaults stay in force.
    EXPECT_FALSE(LoadViewSettings()) << "no view settings yet: the defaults";
    EXPECT_GT(ViewSetup().GetStandardCount(), 0) << "the standards come from the shipped file";
    EXPECT_FALSE(fs::exists(UserFolder()));
}

TEST_F(SplitFolders, WhatTheUserChangesIsKeptInTheUsersFolderAndReadFromThere) {
    const std::string shippedSetups = ReadBytes(m_shipped / "OrvConf.dat");
    OrvCommunication link;
    OrvConfiguration config(link);
    ASSERT_TRUE(config.LoadUserSetups());
    ASSERT_TRUE(config.SaveUserSetups());
    ViewSetup().SetPeakCount(4);
    ASSERT_TRUE(SaveViewSettings());

    EXPECT_TRUE(fs::exists(User("OrvConf.dat")));
    // The saved view file has exactly ViewSetupStruct::kSize bytes. Saving touches only the user
    // folder and leaves the shipped files as they were.
    EXPECT_EQ(fs::file_size(User("OrvView.dat")), ViewSetupStruct::kSize);
    EXPECT_EQ(ReadBytes(m_shipped / "OrvConf.dat"), shippedSetups) << "the shipped file changed";
    EXPECT_FALSE(fs::exists(m_shipped / "OrvView.dat"));
    EXPECT_FALSE(fs::exists(User("Standard.dat"))) << "a shipped file was copied";

    // A newer version ships other defaults: the user's own files stay in force.
    WriteBytes(m_shipped / "OrvConf.dat", "damaged\r\n");
    // Once the user has a copy, it is read in place of the shipped file, even though the shipped
    // file is now damaged.
    EXPECT_EQ(UserFileToRead("OrvConf.dat"), User("OrvConf.dat"));
    ASSERT_TRUE(config.LoadUserSetups());
    EXPECT_EQ(config.UserSetupCount(), OrvConfiguration::kPermanentSetupCount);
    // The peak count is set to 1 first, so reading back 4 proves the user's file was loaded.
    ViewSetup().SetPeakCount(1);
    EXPECT_TRUE(LoadViewSettings());
    EXPECT_EQ(ViewSetup().GetPeakCount(), 4);
}

TEST_F(SplitFolders, ANewerShippedFileReachesAUserWhoHasAnOlderCopy) {
    // A folder filled by an earlier version with copies of every shipped file.
    fs::create_directories(UserFolder());
    WriteBytes(User("Standard.dat"), "Old\r\na\r\nb\r\nc\r\n50;0.0001;5000\r\n-\r\n");
    WriteBytes(User("DemoDat.dat"), "old demo\r\n");
    // The result is ignored; only the standards that are read matter here.
    LoadViewSettings();
    ASSERT_GT(ViewSetup().GetStandardCount(), 0);
    // An old user copy of Standard.dat is not used: the first standard does not come from it.
    // ProgramFile also points to the shipped folder, even though only the user folder holds
    // DemoDat.dat.
    EXPECT_NE(ViewSetup().GetStandard(0)->GetName(), "Old");
    EXPECT_EQ(ProgramFile("DemoDat.dat"), m_shipped / "DemoDat.dat");
}

} // namespace
} // namespace ombrix
