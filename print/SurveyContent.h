#pragma once
// The texts of the survey report, made from the datasets without drawing: the
// analyser, one summary row per dataset and each dataset's own page (its
// information block, comment, figures and top lines). Texts are program text
// (code page 1252), as the datasets hold them; the painter converts them.

#include "config/vocabulary/Listendecl.h"
#include "core/base/DateTime.h"

#include <string>
#include <vector>

namespace ombrix {

class OrvDataList;
class OrvDataset;
class OrvStandard;
struct ExposureResult;

enum class SurveyVerdict { Pass, Fail, NotAssessed };

// "PASS", "FAIL" or "n/a": what the report prints for a verdict.
const char* SurveyVerdictText(SurveyVerdict verdict);

struct SurveyAnalyser {
    std::string device;
    std::string serialNumber;
    std::string calibrationDate;
    std::string softwareVersion;
};

struct SurveyRow {
    int memNumber = 0;
    std::string kind;
    std::string mode;
    std::string dateTime;
    std::string probeChannel;
    std::string comment; // the first line of the comment
    std::string keyValue;
    std::string exposure; // the figure in per cent, or "n/a"
    SurveyVerdict verdict = SurveyVerdict::NotAssessed;
};

struct SurveyTopLine {
    std::string frequency;
    std::string value;
    std::string limit;
    std::string share;
};

struct SurveyDatasetText {
    std::vector<std::string> info;
    std::vector<std::string> comment;
    std::vector<std::string> figures;
    std::vector<SurveyTopLine> topLines;
};

struct SurveyDatasetPage {
    SurveyRow row;
    SurveyDatasetText text;
};

struct SurveyReportContent {
    SurveyAnalyser analyser;
    std::string standard; // the standard's name
    std::string method;   // one sentence: how the figure was computed
    std::string printDate;
    std::vector<SurveyDatasetPage> datasets;
};

// The header of the transfer the list was read from.
SurveyAnalyser SurveyAnalyserOf(const OrvDataList& list);

// The row of the summary table, without the exposure figure.
SurveyRow SurveyRowOf(OrvDataset& dataset);

// The exposure figure, verdict, figures and top lines of `exposure` put into
// the dataset's row and page texts; `unit` is the dataset's unit.
void AddExposure(const ExposureResult& exposure, const std::string& unit, SurveyRow& row,
                 SurveyDatasetText& text);

// The key value: the value of a single value, the largest value of a series
// or grid, the largest line of a spectrum, V1 and KT of a harmonics list.
std::string SurveyKeyValue(OrvDataset& dataset);

// The dataset's information block (as the window shows it above the views)
// and its comment, line by line.
SurveyDatasetText SurveyTextOf(const OrvDataList& list, OrvDataset& dataset);

// The whole report of `datasets` (of `list`, in that order) with their
// exposure figures against `standard` (none: no standard chosen; data in per
// cent of the analyser's standard is still assessed), printed at `printed`.
SurveyReportContent MakeSurveyContent(const OrvDataList& list,
                                      const std::vector<OrvDataset*>& datasets,
                                      const OrvStandard* standard, DateTime printed);

// The view a dataset's page shows: the value page of a single value, the time
// graph of a series, the spectrum, the harmonics, the plane of a grid.
int SurveyViewSheet(Code kind);

// Splits a text at its line ends (CR LF or LF); no line for an empty text.
std::vector<std::string> SurveyLines(const std::string& text);

} // namespace ombrix
