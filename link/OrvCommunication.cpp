/*
 * Implements the analyser connection with nothing behind it but fixed answers and the shared demo
 * analyser. A remote flag is toggled by StartRemote and StopRemote, and each toggle or query
 * writes the matching state text into the host window's status line. The memory reads bracket
 * their work with StartRemote and StopRemote, emit the fixed device header, and then split the
 * request into ranges for ReadMemoryRange. The measurement calls are forwarded to the single
 * DemoAnalyser, which calls TickStatus back to move the status indicator.
 */
#include "link/OrvCommunication.h"

#include "core/base/HostWindow.h"
#include "link/SimulatedAnalyser.h"

#include <algorithm>
#include <array>

namespace ombrix {

namespace {

constexpr const char* kStatePrefix = "Demo mode: ";

// Indexed by the CommState values 0 to 6, so the order must match that enum.
constexpr std::array<const char*, 7> kStateTexts = {
    "Offline",           "Remote mode",        "Start Remote mode",
    "Read configuraton", "Write configuraton", "Read memory",
    "Read meas. data",
};

// The identity of the simulated analyser, as the seven header lines of a
// memory transfer.
constexpr std::array<const char*, 7> kDeviceHeader = {
    "Device: Orv-K7",    "SN: Demo",          "CAL-DATE: 00-01-01", "HW-Version: X",
    "SW-Version: XX.XX", "SW-Date: 00-01-01", "SW-Time: 00:00:00",
};

// These values are passed as the `kind` of SelectMemoryRange and ReadMemoryRange.
enum MemoryKind : int {
    eAllKinds = 0,
    eNormalKind,
    eAutoKind,
    eMatrixKind,
    eListKind,
    eVectorKind
};

} // namespace

OrvCommunication::OrvCommunication() {
    ShowState(eStateOffline);
}

OrvCommunication::~OrvCommunication() {
    // The qualified call always runs this class's version, which is what a virtual call made from
    // a destructor would reach anyway.
    OrvCommunication::StopRemote();
}

bool OrvCommunication::IsRemote() {
    // Each query also rewrites the status text, so calling IsRemote refreshes the display.
    ShowState(m_bRemote ? eStateRemote : eStateOffline);
    return m_bRemote;
}

bool OrvCommunication::StartRemote() {
    if (!m_bRemote) {
        m_bRemote = true;
        m_bLinkReady = false;
    }
    // The result comes from IsRemote, which shows "Remote mode" whether remote operation was just
    // entered or was already on.
    return IsRemote();
}

bool OrvCommunication::StopRemote() {
    if (m_bRemote) {
        m_bRemote = false;
        ShowState(eStateOffline);
        // The host is told about going offline only on a real transition. A second StopRemote
        // changes nothing and still returns true.
        Host().ConfigurationOffline();
    }
    return true;
}

bool OrvCommunication::BatteryOk() {
    return true;
}

int OrvCommunication::MeasuringState() {
    return eFftIdle;
}

bool OrvCommunication::ReadDeviceHeader(TransferLines& lines) {
    lines.insert(lines.end(), kDeviceHeader.begin(), kDeviceHeader.end());
    return true;
}

bool OrvCommunication::ReadMemoryDirectory(TransferLines&) {
    return true;
}

bool OrvCommunication::ReadMemoryByIndex(const std::vector<std::uint16_t>& numbers, int count,
                                         TransferLines& lines) {
    if (!StartRemote()) return false;
    ShowState(eStateReadMemory);
    // A count beyond the numbers given reads only the numbers there are.
    const size_t used = static_cast<size_t>(
        std::clamp<long long>(count, 0, static_cast<long long>(numbers.size())));
    // An empty list or a count of zero or below yields false, and no header is written.
    bool result = used > 0 && ReadDeviceHeader(lines);
    size_t runStart = 0;
    // Consecutive numbers are merged into one range. For example, {3, 4, 5, 9} with count 4 gives
    // the reads 3–5 and 9–9, and with count 10 the same four numbers are used.
    while (result && runStart < used) {
        size_t runEnd = runStart;
        while (runEnd + 1 < used && numbers[runEnd + 1] == numbers[runEnd] + 1)
            ++runEnd;
        result = ReadMemoryRange(eAllKinds, numbers[runStart], numbers[runEnd], lines);
        runStart = runEnd + 1;
    }
    // Reached after every read that got past StartRemote, even a failed one, so the connection
    // never stays remote.
    StopRemote();
    return result;
}

bool OrvCommunication::ReadMemoryByRanges(int allFrom, int allTo, int normalFrom, int normalTo,
                                          int autoFrom, int autoTo, int matrixFrom, int matrixTo,
                                          int listFrom, int listTo, int vectorFrom, int vectorTo,
                                          TransferLines& lines) {
    if (!StartRemote()) return false;
    ShowState(eStateReadMemory);
    if (!ReadDeviceHeader(lines)) {
        StopRemote();
        return false;
    }

    struct Range {
        int kind, from, to;
    };
    // The all-kinds range, when requested, stands for every other one.
    const std::vector<Range> ranges = allTo != 0
                                          ? std::vector<Range>{{eAllKinds, allFrom, allTo}}
                                          : std::vector<Range>{{eNormalKind, normalFrom, normalTo},
                                                               {eAutoKind, autoFrom, autoTo},
                                                               {eMatrixKind, matrixFrom, matrixTo},
                                                               {eListKind, listFrom, listTo},
                                                               {eVectorKind, vectorFrom, vectorTo}};
    bool result = true;
    for (const Range& range : ranges) {
        // A range whose upper bound is 0 was not requested. With every bound at 0, only the header
        // is written and the result is true.
        if (range.to == 0) continue;
        // The read is attempted only when the selection succeeded, and the first failing range
        // stops the loop.
        result = SelectMemoryRange(range.kind, range.from, range.to) &&
                 ReadMemoryRange(range.kind, range.from, range.to, lines);
        if (!result) break;
    }
    StopRemote();
    return result;
}

// This and the next three device operations always succeed and write nothing.
bool OrvCommunication::SelectMemoryRange(int, int, int) {
    return true;
}

bool OrvCommunication::ReadMemoryRange(int, int, int, TransferLines&) {
    return true;
}

bool OrvCommunication::WriteConfigItem(int, int, int) {
    return true;
}

bool OrvCommunication::WriteConfigFrequency(int, int, float) {
    return true;
}

void OrvCommunication::CommunicationChanged() {
    m_bLinkReady = false;
}

void OrvCommunication::ShowState(int state) {
    // A state outside 0 to 6 shows the "Offline" text, but it does not set the offline tag,
    // because only eStateOffline does that.
    const bool known = state >= 0 && state < static_cast<int>(kStateTexts.size());
    HostWindow& host = Host();
    host.SetStatusText(std::string(kStatePrefix) +
                       kStateTexts[known ? static_cast<size_t>(state) : 0]);
    if (state == eStateOffline) host.SetStatusTag(kOfflineTag);
    host.RepaintStatus();
}

void OrvCommunication::TickStatus() {
    HostWindow& host = Host();
    const int tag = host.StatusTag();
    if (tag != kAlarmTag) {
        // Counting up into the alarm mark would show an alarm nobody raised.
        const int next = tag + 1 == kAlarmTag ? kAlarmTag + 1 : tag + 1;
        host.SetStatusTag(next);
    }
    host.RepaintStatus();
}

void OrvCommunication::LoadMeasurementSource(const std::filesystem::path& demoFile) {
    // All connections share DemoAnalyser's single templates, positions and sample counter.
    DemoAnalyser().LoadTemplates(demoFile);
}

void OrvCommunication::RestartMeasurement() {
    DemoAnalyser().RestartSampleCounter();
}

int OrvCommunication::TakeSampleNumber() {
    return DemoAnalyser().TakeSampleNumber();
}

std::optional<std::string> OrvCommunication::ReadValueLine(Code mode) {
    return DemoAnalyser().NextValueLine(mode, *this);
}

std::optional<std::vector<std::string>> OrvCommunication::ReadSpectrum() {
    return DemoAnalyser().NextSpectrum(*this);
}

std::optional<std::vector<std::string>> OrvCommunication::ReadHarmonics() {
    return DemoAnalyser().NextHarmonics(*this);
}

} // namespace ombrix
