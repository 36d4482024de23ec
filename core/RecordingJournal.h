#pragma once
// A safety copy of what the program would lose if it ended without saving
// (killed, crashed, power lost): the running recording and every stored
// dataset not yet exported. Each program run keeps it in a folder of its own
// below the journal folder of the user's data folder, as transfer texts that
// any reader of exported files reads:
// - "list-<n>.txt": the device header and the unexported datasets of one data
//   list; a newly stored dataset is appended, the file is written afresh when
//   datasets leave the list or become exported;
// - "recording.txt": the device header and the series being recorded; every
//   new sample is appended as one line.
// Every append is flushed to the disk before the journal returns, so at most
// the sample of the current tick is at risk. A run that ends normally removes
// its folder; a folder whose run is gone is what the next start can recover.

#include "core/base/DateTime.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ombrix {

class OrvAutoDataset;
class OrvDataList;

// The journal folder below the user's data folder.
std::filesystem::path JournalRoot();

class RecordingJournal {
public:
    // Makes this run's folder below `root` and holds its lock while alive.
    explicit RecordingJournal(const std::filesystem::path& root);
    // Closes the files and leaves them on the disk (see Discard).
    ~RecordingJournal();
    RecordingJournal(const RecordingJournal&) = delete;
    RecordingJournal& operator=(const RecordingJournal&) = delete;

    // Brings the copy up to the state of `lists` and of the series being
    // recorded (none when no recording runs; `recordingList` holds it).
    void Sync(const std::vector<std::unique_ptr<OrvDataList>>& lists,
              const OrvDataList* recordingList, OrvAutoDataset* recording);
    // The run ends normally: its folder goes.
    void Discard();

    const std::filesystem::path& Folder() const { return m_folder; }
    // The reason of the last write that failed; empty while all went well.
    const std::string& LastError() const { return m_lastError; }

private:
    struct ListCopy {
        int count = 0;              // datasets of the list looked at
        unsigned long removals = 0; // the list's removal count then
        bool hasFile = false;
        bool failed = false;
    };
    struct RecordingCopy {
        const OrvAutoDataset* series = nullptr;
        DateTime start = 0;
        int memNumber = 0;
        int samples = 0;
        int fd = -1;
    };

    void SyncList(const OrvDataList& list, bool exportMarksChanged);
    void WriteList(const OrvDataList& list, ListCopy& copy);
    void AppendToList(const OrvDataList& list, ListCopy& copy);
    void SyncRecording(const OrvDataList* list, OrvAutoDataset* series);
    void StartRecordingFile(const OrvDataList& list, OrvAutoDataset& series);
    void EndRecordingFile();
    std::filesystem::path ListFile(unsigned long serial) const;
    bool Append(int fd, const std::string& text);
    void Fail(const std::string& what);

    std::filesystem::path m_folder;
    int m_lockFd = -1;
    unsigned long m_exportMarks = 0;
    std::map<unsigned long, ListCopy> m_lists; // by the list's serial
    RecordingCopy m_recording;
    std::string m_lastError;
};

// The journals of runs that ended without saving, found at a start. Their
// folders stay locked while this object lives, so that a second program
// started meanwhile does not offer them too.
class JournalRecovery {
public:
    // Looks below `root` for folders whose run is gone and reads them; none
    // when there is nothing to recover.
    static std::unique_ptr<JournalRecovery> Find(const std::filesystem::path& root);
    ~JournalRecovery();
    JournalRecovery(const JournalRecovery&) = delete;
    JournalRecovery& operator=(const JournalRecovery&) = delete;

    int DatasetCount() const;
    // The date-time of the earliest dataset.
    DateTime Earliest() const;
    // The recovered data lists, one per analyser, each dataset unexported.
    std::vector<std::unique_ptr<OrvDataList>> TakeLists();
    // The recovered journals are deleted (once their data are safe elsewhere).
    void Remove();

private:
    JournalRecovery() = default;
    struct Found {
        std::filesystem::path folder;
        int lockFd = -1;
    };
    std::vector<Found> m_found;
    std::vector<std::unique_ptr<OrvDataList>> m_lists;
};

// One journal file read as a data list: a last line cut short by the end of
// the run is left out. False when the file holds no readable transfer text.
bool ReadJournalFile(const std::filesystem::path& file, OrvDataList& list);

} // namespace ombrix
