/*
 * Keeps a folder per run that mirrors, as transfer texts, the unexported datasets and the series
 * being recorded, and reads such folders back at a later start. Sync is the single entry for
 * writing: it compares each list with its ListCopy (dataset count, removal count, the global
 * export-mark count) to choose between a whole rewrite and an append, deletes the files of lists
 * that are gone, then brings the recording file up to date. The recording file's descriptor stays
 * open in m_recording between calls, so each new sample costs one append and one fdatasync. An
 * flock on the folder's lock file marks the run as alive; JournalRecovery::Find takes it without
 * waiting to pick only folders of ended runs, merges their files by header and holds those locks
 * until Remove or destruction. Failures are only recorded for LastError, and a failed file is
 * rewritten whole at a later sync.
 */
#include "core/RecordingJournal.h"

#include "core/base/LineList.h"
#include "core/base/ProgramFolder.h"
#include "core/base/SafeFile.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "export/ExportDataList.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ombrix {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLockName = "lock";
constexpr const char* kRecordingName = "recording.txt";

// A journal file has no line limit: a recording runs for days.
LineList UnboundedLines() {
    return LineList(std::numeric_limits<std::size_t>::max());
}

int OpenForAppend(const fs::path& file) {
    // O_APPEND sends every write to the end of the file; without O_CREAT the file must already
    // exist, so it is always written whole first.
    return ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

// Setting fd to -1 makes a second call harmless, which the destructor relies on after Discard has
// already closed both descriptors.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Unique to the run: the process number alone comes back after a restart,
// and a program may keep more than one journal (tests).
std::string RunFolderName() {
    // The counter tells apart journals made in the same millisecond by the same process, giving
    // names such as "run-<pid>-<ms>-0" and "run-<pid>-<ms>-1".
    static std::atomic<unsigned> journals{0};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return "run-" + std::to_string(::getpid()) + "-" + std::to_string(ms) + "-" +
           std::to_string(journals++);
}

// The lock of a run's folder: held by the run while it lives, so a folder
// whose lock can be taken belongs to a run that is gone.
int TakeLock(const fs::path& folder, bool wait) {
    const fs::path file = folder / kLockName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // With wait the call blocks until the lock is granted; without it flock fails at once while
    // another open descriptor holds the lock, and the descriptor is closed so the caller keeps
    // nothing.
    if (::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The record of a series being recorded, without its comment: sample lines are
// appended behind it, and behind a comment they would read as more comment.
void AddRecordingRecord(OrvAutoDataset& series, LineList& lines) {
    // The comment is taken out and put back on both paths, so the series ends as it began even
    // when ExportTo throws.
    std::string comment = series.GetComment();
    series.SetComment({});
    try {
        series.ExportTo(lines, false);
    } catch (...) {
        series.SetComment(std::move(comment));
        throw;
    }
    series.SetComment(std::move(comment));
}

} // namespace

fs::path JournalRoot() {
    return UserFolder() / "journal";
}

// ---- writing ---------------------------------------------------------------------

RecordingJournal::RecordingJournal(const fs::path& root)
    : m_folder(root / RunFolderName()), m_exportMarks(OrvDataset::ExportMarkCount()) {
    // m_exportMarks starts at the present count, so only marks set after this point make the first
    // Sync rewrite every list.
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    // On either failure m_lockFd stays -1, and Sync then writes nothing for this journal's whole
    // life; the reason stays in LastError.
    if (ec) {
        Fail("cannot make " + m_folder.string() + ": " + ec.message());
        return;
    }
    m_lockFd = TakeLock(m_folder, true);
    if (m_lockFd < 0) Fail("cannot lock " + m_folder.string() + ": " + std::strerror(errno));
}

RecordingJournal::~RecordingJournal() {
    CloseFd(m_recording.fd);
    CloseFd(m_lockFd);
}

void RecordingJournal::Discard() {
    // The folder is removed while its lock is still held, so a Find in another program cannot take
    // it for a dead run's folder halfway through the removal.
    CloseFd(m_recording.fd);
    m_recording = {};
    m_lists.clear();
    std::error_code ec;
    fs::remove_all(m_folder, ec);
    CloseFd(m_lockFd);
    // The journal folder itself goes once no run keeps one there: the user's
    // folder holds nothing but the user's files after a normal end.
    fs::remove(m_folder.parent_path(), ec);
}

// Failures never throw; each one overwrites the reason kept before.
void RecordingJournal::Fail(const std::string& what) {
    m_lastError = what;
}

fs::path RecordingJournal::ListFile(unsigned long serial) const {
    // Serial 7 gives "list-7.txt" inside this run's folder.
    return m_folder / ("list-" + std::to_string(serial) + ".txt");
}

bool RecordingJournal::Append(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    // Short writes are continued: if 120 bytes are asked and write returns 80, the loop writes the
    // last 40; an interrupted write is retried, and a result of 0 or a real error ends the append
    // as failed.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Fail("cannot append to the journal: " + std::string(std::strerror(errno)));
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // On the disk before the tick ends: power may go at any moment.
    if (::fdatasync(fd) != 0) {
        Fail("cannot flush the journal: " + std::string(std::strerror(errno)));
        return false;
    }
    return true;
}

void RecordingJournal::Sync(const std::vector<std::unique_ptr<OrvDataList>>& lists,
                            const OrvDataList* recordingList, OrvAutoDataset* recording) {
    // No lock means the constructor failed, so no file is touched.
    if (m_lockFd < 0) return;
    const unsigned long marks = OrvDataset::ExportMarkCount();
    // Export marks can change on datasets already in a file, so any change of the global count
    // makes every list rewritten below.
    const bool exportMarksChanged = marks != m_exportMarks;
    m_exportMarks = marks;

    std::set<unsigned long> present;
    for (const auto& list : lists) {
        present.insert(list->Serial());
        SyncList(*list, exportMarksChanged);
    }
    // Lists no longer present lose their file and their copy; erase hands back the next element so
    // the loop goes on.
    for (auto it = m_lists.begin(); it != m_lists.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        std::error_code ec;
        fs::remove(ListFile(it->first), ec);
        it = m_lists.erase(it);
    }
    // After the lists: a series that has just become a stored dataset is in
    // its list's file before its own file goes.
    SyncRecording(recordingList, recording);
}

void RecordingJournal::SyncList(const OrvDataList& list, bool exportMarksChanged) {
    const auto found = m_lists.find(list.Serial());
    // A new serial gets a default ListCopy through operator[] and is written whole.
    if (found == m_lists.end()) {
        WriteList(list, m_lists[list.Serial()]);
        return;
    }
    ListCopy& copy = found->second;
    // A rewrite is needed when marks changed, the last write failed, datasets were removed or the
    // list shrank; with copy.count 3, a list of 5 and the same removal count, only datasets 3 and
    // 4 are appended; with equal counts nothing happens.
    if (exportMarksChanged || copy.failed || copy.removals != list.RemovalCount() ||
        list.GetCount() < copy.count) {
        WriteList(list, copy);
    } else if (list.GetCount() > copy.count) {
        AppendToList(list, copy);
    }
}

void RecordingJournal::WriteList(const OrvDataList& list, ListCopy& copy) {
    // The copy takes the list's state before writing; a failed write is caught by the failed flag,
    // which forces the next rewrite.
    copy.count = list.GetCount();
    copy.removals = list.RemovalCount();
    copy.failed = false;
    std::vector<OrvDataset*> unexported;
    for (int i = 0; i < list.GetCount(); ++i)
        if (!list.GetDataset(i)->GetExported()) unexported.push_back(list.GetDataset(i));
    const fs::path file = ListFile(list.Serial());
    // A list with every dataset exported has no file; one written earlier is removed.
    if (unexported.empty()) {
        if (copy.hasFile) {
            std::error_code ec;
            fs::remove(file, ec);
        }
        copy.hasFile = false;
        return;
    }
    LineList lines = UnboundedLines();
    {
        const ExportWriting writing(false);
        const KeepExportMarks keep;
        AddExportHeader(list, lines, writing.Decimal());
        for (OrvDataset* dataset : unexported)
            dataset->ExportTo(lines, false);
    }
    std::string error;
    // The file is replaced as a whole through WriteFileSafely; on failure the copy is marked
    // failed and the next Sync writes it again.
    if (!WriteFileSafely(file, lines.Text(), &error)) {
        Fail(error);
        copy.failed = true;
        return;
    }
    copy.hasFile = true;
}

void RecordingJournal::AppendToList(const OrvDataList& list, ListCopy& copy) {
    // With no file yet, appending would leave out the header and the open would fail, so the list
    // is written whole.
    if (!copy.hasFile) {
        WriteList(list, copy);
        return;
    }
    LineList lines = UnboundedLines();
    {
        const ExportWriting writing(false);
        const KeepExportMarks keep;
        // Only datasets added since the last look are appended, and exported ones among them are
        // skipped.
        for (int i = copy.count; i < list.GetCount(); ++i)
            if (!list.GetDataset(i)->GetExported()) list.GetDataset(i)->ExportTo(lines, false);
    }
    // The count advances even when the append fails, because the failed flag makes the next Sync
    // rewrite the whole file anyway.
    copy.count = list.GetCount();
    if (lines.Count() == 0) return;
    int fd = OpenForAppend(ListFile(list.Serial()));
    if (fd < 0 || !Append(fd, lines.Text())) {
        if (fd < 0) Fail("cannot open the journal: " + std::string(std::strerror(errno)));
        copy.failed = true; // written afresh at the next sync
    }
    CloseFd(fd);
}

void RecordingJournal::SyncRecording(const OrvDataList* list, OrvAutoDataset* series) {
    // A series without samples gets no file yet; an existing recording file is removed when no
    // recording with samples is left.
    if (!list || !series || series->GetSampleCount() == 0) {
        EndRecordingFile();
        return;
    }
    RecordingCopy& copy = m_recording;
    // The open file belongs to this series only if the object, its start time and its memory
    // number match and the series has not fewer samples than written; otherwise the file is
    // started afresh.
    const bool same =
        copy.fd >= 0 && copy.series == series && copy.start == series->GetDateTime() &&
        copy.memNumber == series->GetMemNumber() && copy.samples <= series->GetSampleCount();
    if (!same) {
        StartRecordingFile(*list, *series);
        return;
    }
    // No new samples, nothing to append.
    if (series->GetSampleCount() == copy.samples) return;
    LineList lines = UnboundedLines();
    {
        const ExportWriting writing(false);
        // Only sample lines from copy.samples on are asked for: with 10 already written and 12
        // now, the two newest lines are appended.
        series->ExportSampleLines(lines, copy.samples);
    }
    if (!Append(copy.fd, lines.Text())) {
        CloseFd(copy.fd); // the file is written whole at the next sync
        return;
    }
    copy.samples = series->GetSampleCount();
}

void RecordingJournal::StartRecordingFile(const OrvDataList& list, OrvAutoDataset& series) {
    // m_recording is filled only after the whole file is written and reopened, so any failure
    // leaves fd at -1 and the next Sync tries again.
    CloseFd(m_recording.fd);
    m_recording = {};
    LineList lines = UnboundedLines();
    {
        const ExportWriting writing(false);
        const KeepExportMarks keep;
        AddExportHeader(list, lines, writing.Decimal());
        AddRecordingRecord(series, lines);
    }
    const fs::path file = m_folder / kRecordingName;
    std::string error;
    if (!WriteFileSafely(file, lines.Text(), &error)) {
        Fail(error);
        return;
    }
    m_recording.fd = OpenForAppend(file);
    if (m_recording.fd < 0) {
        Fail("cannot open the journal: " + std::string(std::strerror(errno)));
        return;
    }
    m_recording.series = &series;
    m_recording.start = series.GetDateTime();
    m_recording.memNumber = series.GetMemNumber();
    m_recording.samples = series.GetSampleCount();
}

void RecordingJournal::EndRecordingFile() {
    // Returns at once when nothing is open or recorded, so calling it on every Sync without a
    // recording costs nothing.
    if (m_recording.fd < 0 && !m_recording.series) return;
    CloseFd(m_recording.fd);
    m_recording = {};
    std::error_code ec;
    fs::remove(m_folder / kRecordingName, ec);
}

// ---- recovery --------------------------------------------------------------------------

bool ReadJournalFile(const fs::path& file, OrvDataList& list) {
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return false;
    // The run may have ended in the middle of a line: only whole lines count.
    const auto lastEnd = bytes->find_last_of('\n');
    // "a\nb\nc" is cut to "a\nb\n"; text without any newline becomes empty.
    bytes->resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    // The first attempt reads all whole lines; the second drops the last line, but only when more
    // than the header and one line remain.
    for (int attempt = 0; attempt < 2; ++attempt) {
        TransferLines lines = TransferLines::FromText(*bytes);
        if (attempt == 1) {
            // A last line that the disk kept only in part: without it.
            if (lines.size() <= OrvDataList::kHeaderLines + 1) return false;
            lines.resize(lines.size() - 1);
        }
        if (list.ParseTransfer(lines)) return true;
    }
    return false;
}

std::unique_ptr<JournalRecovery> JournalRecovery::Find(const fs::path& root) {
    std::error_code ec;
    // No journal folder at all: nothing to recover.
    if (!fs::is_directory(root, ec)) return nullptr;
    std::unique_ptr<JournalRecovery> recovery(new JournalRecovery);
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
        if (!entry.is_directory(ec)) continue;
        // Taken without waiting: a lock held by a live run makes the folder skipped, and a lock
        // taken stays open in m_found.
        const int lock = TakeLock(entry.path(), false);
        if (lock < 0) continue; // its run is alive
        recovery->m_found.push_back({entry.path(), lock});

        std::vector<fs::path> files;
        for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), ec))
            if (file.path().extension() == ".txt") files.push_back(file.path());
        // The stored datasets first: a series whose run ended just as it was
        // stored is in both files and is then taken once.
        std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
            const bool aRecording = a.filename() == kRecordingName;
            const bool bRecording = b.filename() == kRecordingName;
            // The recording file sorts after every other file, and the others sort by path, e.g.
            // "list-1.txt", "list-2.txt", "recording.txt".
            return aRecording != bRecording ? bRecording : a < b;
        });
        for (const fs::path& file : files) {
            auto list = std::make_unique<OrvDataList>();
            // An unreadable or empty file is skipped, though its folder is still removed by
            // Remove.
            if (!ReadJournalFile(file, *list) || list->GetCount() == 0) continue;
            // Recovered datasets are marked unexported so they count as unsaved again.
            list->SetAllExported(false);
            // Files with the same header, from one run folder or several, end in one list.
            const auto twin = std::find_if(
                recovery->m_lists.begin(), recovery->m_lists.end(),
                [&](const std::unique_ptr<OrvDataList>& l) { return l->SameHeader(*list); });
            if (twin != recovery->m_lists.end())
                (*twin)->MergeFrom(*list);
            else
                recovery->m_lists.push_back(std::move(list));
        }
    }
    if (recovery->m_found.empty()) return nullptr;
    if (recovery->DatasetCount() == 0) {
        // Runs that ended before anything was stored: nothing to offer.
        recovery->Remove();
        return nullptr;
    }
    return recovery;
}

// Only the locks are released here; the folders stay for a later start unless Remove ran.
JournalRecovery::~JournalRecovery() {
    for (Found& found : m_found)
        CloseFd(found.lockFd);
}

int JournalRecovery::DatasetCount() const {
    int count = 0;
    for (const auto& list : m_lists)
        count += list->GetCount();
    return count;
}

DateTime JournalRecovery::Earliest() const {
    // With no dataset at all the result stays 0.
    DateTime earliest = 0;
    bool first = true;
    for (const auto& list : m_lists) {
        for (int i = 0; i < list->GetCount(); ++i) {
            const DateTime t = list->GetDataset(i)->GetDateTime();
            if (first || t < earliest) earliest = t;
            first = false;
        }
    }
    return earliest;
}

std::vector<std::unique_ptr<OrvDataList>> JournalRecovery::TakeLists() {
    return std::move(m_lists);
}

void JournalRecovery::Remove() {
    // Each folder is deleted before its lock is released, so no other program can take it up
    // between the two steps.
    for (Found& found : m_found) {
        std::error_code ec;
        fs::remove_all(found.folder, ec);
        CloseFd(found.lockFd);
    }
    m_found.clear();
}

} // namespace ombrix
