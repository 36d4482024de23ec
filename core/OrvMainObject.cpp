/*
 * Owns the program's data lists, the analyser connection with its configuration and service
 * objects, and the storing schedule. Complete must run before any method that uses the connection,
 * since the constructor creates none of them. Each LiveTick decides between reading a live value,
 * storing one when due, or only reporting FFT progress; Acquire reads a block under the analyser's
 * transfer conventions, and FileBlock files it into the current list, creating that list from the
 * device header if none exists. After most changes to lists or storing state, SyncJournal passes
 * the lists, the current list and any running series to the recording journal.
 */
#include "core/OrvMainObject.h"

#include "config/OrvConfiguration.h"
#include "core/RecordingJournal.h"
#include "core/base/Clock.h"
#include "core/base/FormatSettings.h"
#include "core/base/HostWindow.h"
#include "core/base/Ombrix.h"
#include "core/base/SettingsStore.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "link/DeviceInfoLines.h"
#include "link/OrvCommunication.h"
#include "link/OrvService.h"
#include "presentation/ViewSetupStruct.h"

#include <algorithm>

namespace ombrix {

namespace {

// DateTime counts days, so one second is 1/86400.
constexpr DateTime kOneSecond = 1.0 / 86400.0;
constexpr DateTime kOneMinute = 60.0 / 86400.0;
constexpr DateTime kStoreAllowance = 0.9 / 86400.0; // a tick may come 100 ms early

// Set and cleared only through SetMainObject and the destructor; it does not own the object.
OrvMainObject* g_mainObject = nullptr;

bool IsSpectrumMode(int mode) {
    return mode == eFFT || mode == eHAR;
}

// The conventions of the analyser's transfer text while a block is read;
// the user's come back on every path.
class TransferConventions {
public:
    // Saves the user's formats, then imposes the analyser's: '.' decimals, "yy-mm-dd" dates with
    // '-', ':' times. The destructor restores them even when reading throws; copying is deleted so
    // the restore runs exactly once.
    TransferConventions() {
        SaveNumberFormats();
        FormatSettings& fs = CurrentFormat();
        fs.DecimalSeparator = '.';
        fs.ShortDateFormat = "yy-mm-dd";
        fs.DateSeparator = '-';
        fs.TimeSeparator = ':';
    }
    ~TransferConventions() { RestoreNumberFormats(); }
    TransferConventions(const TransferConventions&) = delete;
    TransferConventions& operator=(const TransferConventions&) = delete;
};

} // namespace

OrvMainObject* MainObject() {
    return g_mainObject;
}
void SetMainObject(OrvMainObject* object) {
    g_mainObject = object;
}

// Start and stop both begin at now; intervals default to one minute for FFT, ten seconds for HAR,
// one second for value modes.
OrvMainObject::OrvMainObject()
    : m_dtStoreStart(CurrentClock().Now()), m_dtStoreStop(m_dtStoreStart),
      m_dtFFTInterval(kOneMinute), m_dtHarInterval(10 * kOneSecond), m_dtValueInterval(kOneSecond) {
}

void OrvMainObject::Complete() {
    m_bCompleted = true;
    LoadViewSettings();
    // The communication object is made first because the configuration and service hold references
    // to it.
    m_pCommunication = std::make_unique<OrvCommunication>();
    m_pConfiguration = std::make_unique<OrvConfiguration>(*m_pCommunication);
    m_pConfiguration->SetDiscardLiveHandler([this] { DiscardLive(); });
    m_pService = std::make_unique<OrvService>(*m_pCommunication);
    m_bLoadFFTCont = ReadRegInt(reg::kLoadFFTCont, reg::kLoadFFTContDefault) != 0;
    m_bAlarmAct = ReadRegInt(reg::kAlarmAct, reg::kAlarmActDefault) != 0;
}

OrvMainObject::~OrvMainObject() {
    // The configuration and the device information only refer to the
    // connection; the connection leaves remote operation when it goes.
    m_pService.reset();
    m_pConfiguration.reset();
    m_pCommunication.reset();
    // The current-list pointer is cleared before the lists it points into are destroyed.
    m_pCurrentList = nullptr;
    m_pDataLists.clear();
    // The run ends normally: nothing is left to recover.
    if (m_pJournal) m_pJournal->Discard();
    // Only a completed object loaded the view settings, so only it writes them back.
    if (m_bCompleted && m_bSaveViewSettingsOnExit) SaveViewSettings();
    if (g_mainObject == this) g_mainObject = nullptr;
}

// ---- data lists ---------------------------------------------------------------

bool OrvMainObject::LoadDatasets() {
    auto list = std::make_unique<OrvDataList>();
    // A cancelled wizard or an empty list adds nothing; the result says whether any list exists,
    // not whether this load added one.
    if (Host().RunLoadWizard(*list, *m_pCommunication) && list->GetCount() > 0)
        AddDataList(std::move(list));
    return !m_pDataLists.empty();
}

void OrvMainObject::AddDataList(std::unique_ptr<OrvDataList> list) {
    const auto twin =
        std::find_if(m_pDataLists.begin(), m_pDataLists.end(),
                     [&](const auto& existing) { return existing->SameHeader(*list); });
    // No list with the same header: the new list is simply added.
    if (twin == m_pDataLists.end()) {
        m_pDataLists.push_back(std::move(list));
        SyncJournal();
        return;
    }
    const MessageAnswer answer = Host().ShowMessage(kWarningCaption, kMergeQuestion,
                                                    MessageButtons::YesNo, MessageKind::Warning);
    if (answer == MessageAnswer::Yes) {
        (*twin)->MergeFrom(*list);
        SyncJournal();
        return;
    }
    // If the twin holds the running recording, RemoveDataList keeps it and the new list is added
    // beside it.
    RemoveDataList(twin->get());
    m_pDataLists.push_back(std::move(list));
    SyncJournal();
}

void OrvMainObject::ClearDataLists() {
    m_pCurrentList = nullptr;
    m_pDataLists.clear();
    // A series recorded into a list that is gone has nothing left to store:
    // the next stored value starts a new one.
    m_bPreviousStored = false;
    SyncJournal();
}

void OrvMainObject::RemoveDataList(OrvDataList* list) {
    // The series being recorded lives in its list: the list stays while it runs.
    if (HoldsRecording(list)) return;
    if (m_pCurrentList == list) m_pCurrentList = nullptr;
    std::erase_if(m_pDataLists, [&](const auto& l) { return l.get() == list; });
    SyncJournal();
}

bool OrvMainObject::AllExported() const {
    return !RecordingRuns() && std::all_of(m_pDataLists.begin(), m_pDataLists.end(),
                                           [](const auto& l) { return l->AllExported(); });
}

OrvDataset* OrvMainObject::CurrentDataset() const {
    return m_pCurrentList ? m_pCurrentList->GetCurrent() : nullptr;
}

bool OrvMainObject::SelectDataList(OrvDataset* dataset) {
    for (const auto& list : m_pDataLists) {
        if (list->Select(dataset)) {
            m_pCurrentList = list.get();
            return true;
        }
    }
    // When no list accepts the dataset, the first list, or none, becomes current and false is
    // returned.
    m_pCurrentList = m_pDataLists.empty() ? nullptr : m_pDataLists.front().get();
    return false;
}

void OrvMainObject::SetCurrentDataList(OrvDataList* list) {
    const bool known = std::any_of(m_pDataLists.begin(), m_pDataLists.end(),
                                   [&](const auto& l) { return l.get() == list; });
    // A pointer not owned here clears the selection instead of being kept.
    m_pCurrentList = known ? list : nullptr;
}

int OrvMainObject::CurrentMode() const {
    // Before Complete there is no configuration, and the mode reads as 0, the FST mode.
    return m_pConfiguration ? m_pConfiguration->GetMODE() : 0;
}

// ---- REMOTE ---------------------------------------------------------------------

bool OrvMainObject::StartRemote() {
    // Remote operation is entered only if not already active; then the device options decide how
    // the configuration is initialised.
    if (!m_pCommunication->IsRemote() && !m_pCommunication->StartRemote()) return false;
    bool std = false, fft = false, extFrq = false;
    DeviceOptions(std, fft, extFrq);
    return m_pConfiguration->Initialise(std, fft, extFrq);
}

DateTime OrvMainObject::IntervalOf(int mode) const {
    if (mode == eFFT) return m_dtFFTInterval;
    if (mode == eHAR) return m_dtHarInterval;
    return m_dtValueInterval;
}

bool OrvMainObject::StoringIsOn(DateTime now) const {
    if (m_nStoringState == eStoringStopped) return false;
    // A programmed period is on from start until one second past stop: with stop at 12:00:00, a
    // tick at 12:00:00.5 still stores, one at 12:00:01 does not. Any state other than stopped or
    // programmed is always on.
    if (m_nStoringState == eStoringProgrammed &&
        (now < m_dtStoreStart || !(now - kOneSecond < m_dtStoreStop)))
        return false;
    return true;
}

bool OrvMainObject::StoreIsDue(DateTime now, int mode) const {
    // "As soon as possible" in a value mode is every tick, the one second
    // the stored series names as its step.
    const DateTime interval = !IsSpectrumMode(mode) && m_bASAP ? kOneSecond : IntervalOf(mode);
    // Due once now + 0.9 s reaches the last store plus the interval; with a one-minute interval
    // and the last store at 0 s, ticks from 59.1 s on are due.
    bool due = !(now + kStoreAllowance < m_dtLastStore + interval);
    if (IsSpectrumMode(mode)) {
        if (m_bASAP) due = true;
        // While the analyser is still computing an FFT no spectrum is stored, even in ASAP mode.
        if (m_pCommunication->MeasuringState() == eFftProcessing) due = false;
    }
    return due;
}

void OrvMainObject::LiveTick() {
    Clock& clock = CurrentClock();
    if (!m_bFirstTickDone) {
        // The first tick counts as a store, so the first stored value waits one interval unless
        // SetStoringState reset the time.
        m_dtLastStore = clock.Now();
        m_bFirstTickDone = true;
    }
    if (!m_pCommunication->IsRemote()) {
        // While not remote the configuration is marked unread; in the datalog or database tab no
        // connection is attempted.
        m_pConfiguration->MarkUnread();
        if (Host().IsDatalogOrDatabaseTab()) return;
        if (!StartRemote()) return;
    }
    // A changed configuration makes the live data stale, so it is dropped before reading.
    if (m_pConfiguration->IsChanged()) DiscardLive();

    const DateTime now = clock.Now();
    if (now - kOneMinute > m_dtLastBatteryCheck) {
        m_dtLastBatteryCheck = now;
        // The battery is checked at most once a minute; a low battery skips this tick's
        // acquisition, alarm and journal work.
        if (!m_pCommunication->BatteryOk()) {
            Host().ShowMessage(kWarningCaption, kLowBatteryText, MessageButtons::Ok,
                               MessageKind::Warning);
            return;
        }
    }

    const int mode = CurrentMode();
    if (!StoringIsOn(now)) {
        // Outside storing, value modes always read live; spectrum modes read only with continuous
        // loading on and no FFT in progress, otherwise only the FFT state is shown.
        if (!IsSpectrumMode(mode)) {
            Acquire(false);
        } else if (m_bLoadFFTCont && m_pCommunication->MeasuringState() != eFftProcessing) {
            Acquire(false);
        } else {
            Host().SetFftState(m_pCommunication->MeasuringState());
        }
    } else if (StoreIsDue(now, mode)) {
        // The store time is taken before acquiring, so a slow read does not shift the schedule.
        m_dtLastStore = now;
        Acquire(true);
    }
    HandleAlarm();
    // Datasets exported since the last tick leave the journal.
    SyncJournal();
}

void OrvMainObject::HandleAlarm() {
    HostWindow& host = Host();
    // With the alarm off, the timer stops and an alarm status tag goes back to the first activity
    // tag.
    if (!m_bAlarmAct) {
        host.SetAlarmTimer(false, kAlarmIntervalMs);
        if (host.StatusTag() == kAlarmTag) host.SetStatusTag(kFirstActivityTag);
        host.RepaintStatus();
        return;
    }
    if (!m_pCurrentList) return;
    OrvDataset* live = m_pCurrentList->GetLive();
    // Only an auto (series) dataset that is live in the current list can raise the alarm.
    if (!live || live->GetDataType() != eAuto) return;
    if (!static_cast<OrvAutoDataset*>(live)->LastSampleExceeds(ViewSetup())) return;
    host.SetStatusTag(kAlarmTag);
    host.RepaintStatus();
    host.SetAlarmTimer(true, kAlarmIntervalMs);
    host.Beep();
}

void OrvMainObject::Acquire(bool store) {
    const bool refresh = AcquireInTransferConventions(store);
    // Under the user's conventions again: the journal is written as an export
    // is, and the window's texts (tree, information box) never show the
    // analyser's pictures.
    SyncJournal();
    if (refresh) Host().RefreshTreeAndView();
}

bool OrvMainObject::AcquireInTransferConventions(bool store) {
    TransferConventions conventions;
    const int mode = CurrentMode();
    const bool spectrum = IsSpectrumMode(mode);
    bool newDataset = false;
    std::string stepText;
    if (!store || !spectrum) {
        // Switching from live to storing in a value mode starts a fresh series; switching back
        // moves the recorded series into the list as a stored dataset.
        if (store && !m_bPreviousStored) {
            DiscardLive();
            newDataset = true;
            m_pConfiguration->SetLIVE(0); // stored series record live values
        } else if (!store && m_bPreviousStored) {
            if (m_pCurrentList) m_pCurrentList->MoveLiveToList();
            newDataset = true;
        }
        // The step text names the series' interval: live or ASAP is one second, otherwise the
        // value interval, e.g. ten seconds gives "00:00:10".
        stepText = (!store || m_bASAP) ? "00:00:01" : FormatDateTime("hh:nn:ss", m_dtValueInterval);
    } else {
        // Every stored spectrum is its own dataset, so the live one is always dropped first.
        DiscardLive();
        newDataset = true;
    }
    m_bPreviousStored = store;
    // Without a list or a live dataset, or in a spectrum mode, the block must start a new dataset.
    if (!m_pCurrentList || !m_pCurrentList->GetLive() || spectrum) newDataset = true;

    m_pLines.clear();
    m_pConfiguration->ReadMeasurement(m_pLines, m_nRecordNumber, stepText, newDataset);
    // An empty read files nothing; the lines are cleared afterwards so no block is filed twice.
    const bool refresh = !m_pLines.empty() && FileBlock(store, spectrum);
    m_pLines.clear();
    return refresh;
}

bool OrvMainObject::FileBlock(bool store, bool spectrum) {
    if (!m_pCurrentList) {
        auto list = std::make_unique<OrvDataList>();
        TransferLines header;
        m_pCommunication->ReadDeviceHeader(header);
        // A list whose header cannot be read is not created, and the block is dropped.
        if (!list->ResetAndReadHeader(header)) return false;
        m_pCurrentList = list.get();
        m_pDataLists.push_back(std::move(list));
        // The block that made the list is filed into it too: dropping it would
        // lose the first stored spectrum of a run, measured for 15 seconds.
    }
    if (!store || !spectrum) {
        OrvDataset* live = m_pCurrentList->GetLive();
        // A live series whose memory number is one below the record number continues it: samples
        // are appended and false spares a tree refresh.
        if (live && live->GetMemNumber() == m_nRecordNumber - 1 && live->GetDataType() == eAuto) {
            static_cast<OrvAutoDataset*>(live)->AppendSamples(m_pLines);
            m_pCurrentList->StoreLiveIfAuto(ViewSetup());
            return false;
        }
        // When parsing returns false, the live dataset is stored if it is an auto one.
        if (!m_pCurrentList->ParseTransfer(m_pLines, true))
            m_pCurrentList->StoreLiveIfAuto(ViewSetup());
    } else {
        m_pCurrentList->ParseTransfer(m_pLines, true);
        // A stored spectrum is parsed into live and then stored at once.
        StoreLive();
    }
    return true;
}

// ---- storing ----------------------------------------------------------------------

void OrvMainObject::StoreLive() {
    if (m_pCurrentList) m_pCurrentList->StoreLive(nullptr);
    SyncJournal();
}

OrvAutoDataset* OrvMainObject::RecordingSeries() const {
    // A series is recorded only while storing in a value mode; the unstored live auto dataset of
    // the current list is that series.
    if (!m_bPreviousStored || !m_pCurrentList || !m_pConfiguration || IsSpectrumMode(CurrentMode()))
        return nullptr;
    OrvDataset* live = m_pCurrentList->GetUnstoredLive();
    if (!live || live->GetDataType() != eAuto) return nullptr;
    return static_cast<OrvAutoDataset*>(live);
}

bool OrvMainObject::HoldsRecording(const OrvDataList* list) const {
    return list && list == m_pCurrentList && RecordingRuns();
}

void OrvMainObject::StopStoring() {
    m_nStoringState = eStoringStopped;
    // As the next tick would on its own: the series recorded so far becomes a
    // stored dataset, and the next value starts a new live series.
    if (m_bPreviousStored && m_pCurrentList && !IsSpectrumMode(CurrentMode()))
        m_pCurrentList->MoveLiveToList();
    m_bPreviousStored = false;
    SyncJournal();
}

void OrvMainObject::KeepJournal(const std::filesystem::path& root) {
    // Replaces any journal already kept.
    m_pJournal = std::make_unique<RecordingJournal>(root);
}

void OrvMainObject::SyncJournal() {
    if (m_pJournal) m_pJournal->Sync(m_pDataLists, m_pCurrentList, RecordingSeries());
}

void OrvMainObject::DiscardLive() {
    if (m_pCurrentList) m_pCurrentList->ClearLive();
}

int OrvMainObject::StoringState() {
    // Reading the state also ends a programmed period once now reaches stop plus one second.
    if (m_nStoringState == eStoringProgrammed &&
        !(m_dtStoreStop + kOneSecond > CurrentClock().Now()))
        m_nStoringState = eStoringStopped;
    return m_nStoringState;
}

void OrvMainObject::SetStoringState(int state) {
    // Storing that begins stores at its first tick ("Start IMMD" stores at
    // once, a programmed period at its start), not one interval after the
    // last value stored before.
    if (m_nStoringState == eStoringStopped && state != eStoringStopped) {
        // A last-store time of 0 makes the first tick due at once, and marking the first tick done
        // stops LiveTick from overwriting it with now.
        m_dtLastStore = 0;
        m_bFirstTickDone = true;
    }
    m_nStoringState = static_cast<std::uint8_t>(state);
}

bool OrvMainObject::GetStoringTimes(DateTime& start, DateTime& stop, DateTime& interval,
                                    bool& asap) const {
    start = m_dtStoreStart;
    stop = m_dtStoreStop;
    interval = IntervalOf(CurrentMode());
    asap = m_bASAP;
    // The ASAP flag is returned as well as written to `asap`.
    return m_bASAP;
}

void OrvMainObject::SetStoringTimes(DateTime a, DateTime b, DateTime interval, bool asap) {
    // Times given in either order are stored as start before stop.
    if (a >= b) std::swap(a, b);
    m_dtStoreStart = a;
    m_dtStoreStop = b;
    const int mode = CurrentMode();
    // Only the current mode's interval changes; the others keep theirs.
    if (mode == eFFT)
        m_dtFFTInterval = interval;
    else if (mode == eHAR)
        m_dtHarInterval = interval;
    else
        m_dtValueInterval = interval;
    m_bASAP = asap;
}

void OrvMainObject::SetLoadFFTContinuous(bool on) {
    m_bLoadFFTCont = on;
    // The choice is also written to the settings store, so Complete reads it on the next start.
    WriteRegInt(reg::kLoadFFTCont, on ? 1 : 0);
}

void OrvMainObject::SetAlarmActive(bool on) {
    m_bAlarmAct = on;
    WriteRegInt(reg::kAlarmAct, on ? 1 : 0);
}

bool OrvMainObject::AutoStore() const {
    return m_pCurrentList && m_pCurrentList->GetAutoStore();
}

void OrvMainObject::SetAutoStore(bool on) {
    if (m_pCurrentList) m_pCurrentList->SetAutoStore(on);
}

void OrvMainObject::ResetLiveData() {
    // The next LiveTick sees the change and discards the live data.
    m_pConfiguration->MarkChanged();
}

bool OrvMainObject::DeviceOptions(bool& std, bool& fft, bool& extFrq) {
    // The flags are copied from the service whether or not reading the options succeeded.
    const bool ok = m_pService->ReadOptions();
    std = m_pService->GetOptSTD();
    fft = m_pService->GetOptFFT();
    extFrq = m_pService->GetOptExtFrq();
    return ok;
}

bool OrvMainObject::DeviceInfoLines(std::vector<std::string>& lines) {
    return ombrix::DeviceInfoLines(*m_pCommunication, *m_pService, lines);
}

void OrvMainObject::CommunicationChanged() {
    m_pCommunication->CommunicationChanged();
}

} // namespace ombrix
