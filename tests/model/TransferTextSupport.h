#pragma once
// Transfer texts as the analyser sends a memory, ';' between columns, for the
// tests of reading and exporting data lists.

#include "core/base/TransferLines.h"

#include <string>
#include <vector>

namespace ombrix::test {

using Lines = std::vector<std::string>;

// The seven header lines of the analyser.
inline const Lines kAnalyserHeader = {
    "Device:;    LF-Analyser", "SN:;        A-0042",   "CAL-DATE:;  24-05-12", "HW-Version:;2.1",
    "SW-Version:;1.23",        "SW-Date:;   24-06-01", "SW-Time:;   10:20:30",
};

// A single value of memory number `mem` that names every column.
inline Lines NormalRecord(int mem, const char* mode = "FST", const char* time = "08:05:09") {
    return {"MEM#;D;PROBE;CHN;MODE;DATE;TIME;FILTER;DET;MAX;VALUE[T];VALID",
            std::to_string(mem) + ";N;INT_PRB;ALL;" + mode + ";24-05-07;" + time +
                ";5Hz..2KHz;RMS;LIVE;1.2345E-05;OK"};
}

inline void Add(Lines& to, const Lines& record) {
    to.insert(to.end(), record.begin(), record.end());
}

// The analyser's header, then the lines of the records.
inline TransferLines TransferOf(const Lines& records) {
    Lines all = kAnalyserHeader;
    Add(all, records);
    return TransferLines(all);
}

} // namespace ombrix::test
