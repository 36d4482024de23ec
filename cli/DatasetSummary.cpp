/*
 * Turns datasets and whole data lists into JSON objects and one-line text summaries, and writes
 * decoded date values as ISO 8601 dates and date-times. DatasetJson writes the fields every
 * dataset shares, then switches on the data type and casts to the concrete class, whose helper
 * adds that type's own fields and, on request, every sample, point or element. DataListJson adds
 * the list header, the count per type and one DatasetJson object per dataset, while DatasetLine
 * reads the same figures into a single text line. Every text taken from a dataset or the list
 * passes through Utf8 before it reaches JSON or the terminal.
 */
#include "cli/DatasetSummary.h"

#include "cli/CliSupport.h"
#include "core/base/NumberFormat.h"
#include "datasets/OrvAutoDataset.h"
#include "datasets/OrvDataList.h"
#include "datasets/OrvListDataset.h"
#include "datasets/OrvMatrixDataset.h"
#include "datasets/OrvVectorDataset.h"

#include <charconv>
#include <initializer_list>
#include <string_view>

namespace ombrix::cli {

using nlohmann::json;

namespace {

void AddNormal(json& j, OrvNormalDataset& d) {
    j["value"] = d.GetValue();
    j["frequency"] = d.GetFrequency();
}

// A series: its sample count, its step in seconds and its last point as [number, value]; with
// values, one [number, value, validity text] triple per sample, in index order.
void AddAuto(json& j, OrvAutoDataset& d, bool withValues) {
    j["samples"] = d.GetSampleCount();
    // Multiplying by the 86400 seconds of a day turns a step held as a fraction of a day into
    // seconds: a step of 1/1440 gives 60.
    j["step_s"] = d.GetStep() * 86400.0;
    double number = 0, value = 0;
    d.GetLastPoint(number, value);
    j["last"] = {number, value};
    if (withValues) {
        json values = json::array();
        for (int i = 0; i < d.GetSampleCount(); ++i)
            values.push_back(
                {d.GetSample(i).m_nNumber, d.GetSampleValue(i), ValidText(d.GetSampleValid(i))});
        j["values"] = std::move(values);
    }
}

// A grid: its point count, its extent as [minX, maxX, minY, maxY, minZ, maxZ] and its largest
// value; with values, one [x, y, z, value, validity text] array per point.
void AddMatrix(json& j, OrvMatrixDataset& d, bool withValues) {
    j["points"] = d.GetPointCount();
    int minX, maxX, minY, maxY, minZ, maxZ;
    d.GetExtent(minX, maxX, minY, maxY, minZ, maxZ);
    j["extent"] = {minX, maxX, minY, maxY, minZ, maxZ};
    j["max_value"] = d.GetMaxValue();
    if (withValues) {
        json values = json::array();
        for (int i = 0; i < d.GetPointCount(); ++i) {
            const OrvMatrixList& p = d.GetPoint(i);
            values.push_back({p.m_nX, p.m_nY, p.m_nZ, p.m_dValue, ValidText(p.m_nValid)});
        }
        j["values"] = std::move(values);
    }
}

// Harmonics: F1 and V1, the eight entries GetHarmonic(0) to GetHarmonic(7) in that order under
// "k", then KT and KN.
void AddList(json& j, OrvListDataset& d) {
    j["f1"] = d.GetF1();
    j["v1"] = d.GetV1();
    json k = json::array();
    for (int i = 0; i < 8; ++i)
        k.push_back(d.GetHarmonic(i));
    j["k"] = std::move(k);
    j["kt"] = d.GetKT();
    j["kn"] = d.GetKN();
}

// A spectrum: its element count, its line spacing and the point GetLastPoint gives, under
// "largest"; peaks are added only with withPeaks, as [frequency, peak value] pairs in the order
// FindPeaks returns them.
void AddVector(json& j, OrvVectorDataset& d, bool withValues, bool withPeaks) {
    j["elements"] = d.GetElementCount();
    j["df"] = d.GetDF();
    double frequency = 0, value = 0;
    d.GetLastPoint(frequency, value);
    j["largest"] = {frequency, value};
    if (withPeaks) {
        json peaks = json::array();
        for (const auto& p : d.FindPeaks())
            peaks.push_back({p.m_dFrequency, p.m_dPeakValue});
        j["peaks"] = std::move(peaks);
    }
    if (withValues) {
        json values = json::array();
        for (int i = 0; i < d.GetElementCount(); ++i)
            values.push_back({d.GetElementNumber(i), d.GetElementValue(i)});
        j["values"] = std::move(values);
    }
}

// Every number of a text line is formatted here in one way, general form with 5 and '.' as the
// decimal mark passed explicitly, so the line does not take the locale's mark.
std::string Number(double v) {
    return FormatFloat(v, FloatForm::General, 5, 0, '.');
}

} // namespace

namespace {

// The texts of IsoDate and IsoDateTime appended to `out` from one decoding,
// without a string per part: `info` writes one for each of 100,000 datasets.
void AppendNumber(std::string& out, int n) {
    // Sixteen characters hold the decimal text of any int, sign included, so to_chars always has
    // room here.
    char text[16];
    const char* end = std::to_chars(text, text + sizeof text, n).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
}

void AppendTwo(std::string& out, int n) {
    // Pads a single digit to two: a month of 7 becomes "07", while 12 is written unchanged.
    if (n < 10) out += '0';
    AppendNumber(out, n);
}

// Years shorter than four digits are padded on the left with zeros, so year 987 gives "0987" and
// the date keeps the YYYY-MM-DD shape.
void AppendIsoDate(std::string& out, const DateParts& p) {
    char year[16];
    const char* end = std::to_chars(year, year + sizeof year, p.year).ptr;
    const auto length = static_cast<std::size_t>(end - year);
    if (length < 4) out.append(4 - length, '0');
    out.append(year, length);
    out += '-';
    AppendTwo(out, p.month);
    out += '-';
    AppendTwo(out, p.day);
}

} // namespace

std::string IsoDate(double dateTime) {
    std::string text;
    AppendIsoDate(text, DecodeDateTime(dateTime));
    return text;
}

// Decodes the value once for both the date and the time; the 19 reserved characters are the length
// of YYYY-MM-DDThh:mm:ss with a four-digit year, as in 2026-10-06T10:07:00.
std::string IsoDateTime(double dateTime) {
    const DateParts p = DecodeDateTime(dateTime);
    std::string text;
    text.reserve(19);
    AppendIsoDate(text, p);
    text += 'T';
    AppendTwo(text, p.hour);
    text += ':';
    AppendTwo(text, p.minute);
    text += ':';
    AppendTwo(text, p.second);
    return text;
}

// Shared fields come first; a dataset whose type matches none of the five cases keeps only these
// and gets no unit, valid or type fields.
json DatasetJson(OrvDataset& dataset, bool withValues, bool withPeaks) {
    json j;
    j["mem"] = dataset.GetMemNumber();
    j["kind"] = dataset.FormatDataType(0);
    j["mode"] = ModeText(dataset.GetMode());
    j["probe"] = ProbeText(dataset.GetProbe());
    j["channel"] = ChannelText(dataset.GetChannel());
    j["datetime"] = IsoDateTime(dataset.GetDateTime());
    j["comment"] = Utf8(dataset.GetComment());
    // Each static cast relies on GetDataType naming the dataset's concrete class; the case chosen
    // decides which helper, and so which keys, are added.
    switch (dataset.GetDataType()) {
    case eNormal: {
        auto& d = static_cast<OrvNormalDataset&>(dataset);
        j["unit"] = Utf8(d.GetUnitText());
        j["valid"] = ValidText(d.GetValid());
        AddNormal(j, d);
        break;
    }
    case eAuto: {
        auto& d = static_cast<OrvAutoDataset&>(dataset);
        j["unit"] = Utf8(d.GetUnitText());
        j["valid"] = ValidText(d.GetValid());
        AddAuto(j, d, withValues);
        break;
    }
    case eMatrix: {
        auto& d = static_cast<OrvMatrixDataset&>(dataset);
        j["unit"] = Utf8(d.GetUnitText());
        j["valid"] = ValidText(d.GetValid());
        AddMatrix(j, d, withValues);
        break;
    }
    case eList: {
        auto& d = static_cast<OrvListDataset&>(dataset);
        j["unit"] = Utf8(d.GetUnitText());
        j["valid"] = ValidText(d.GetValid());
        AddList(j, d);
        break;
    }
    case eVector: {
        auto& d = static_cast<OrvVectorDataset&>(dataset);
        j["unit"] = Utf8(d.GetUnitText());
        j["valid"] = ValidText(d.GetValid());
        AddVector(j, d, withValues, withPeaks);
        break;
    }
    default:
        break;
    }
    return j;
}

// Header texts pass through Utf8; the calibration date is written as a date only and the software
// stamp as a date and time.
json DataListJson(OrvDataList& list, bool withValues) {
    json j;
    j["device"] = Utf8(list.GetDevice());
    j["serial"] = Utf8(list.GetSerialNumber());
    j["hw_version"] = Utf8(list.GetHwVersion());
    j["sw_version"] = Utf8(list.GetSwVersion());
    j["cal_date"] = IsoDate(list.GetCalDate());
    j["sw_datetime"] = IsoDateTime(list.GetSwDateTime());
    // The counts of what the list holds: a list filled by storing in REMOTE
    // has no memory directory whose counts it could report.
    int normal = 0, series = 0, matrix = 0, harmonics = 0, spectrum = 0;
    // The list's own datasets are counted here: for 3 series and 2 spectra it reports auto 3,
    // vector 2 and total 5, while a dataset of any other type counts in no field and not in the
    // total.
    for (int i = 0; i < list.GetCount(); ++i) {
        switch (list.GetDataset(i)->GetDataType()) {
        case eNormal:
            ++normal;
            break;
        case eAuto:
            ++series;
            break;
        case eMatrix:
            ++matrix;
            break;
        case eList:
            ++harmonics;
            break;
        case eVector:
            ++spectrum;
            break;
        default:
            break;
        }
    }
    j["counts"] = {
        {"normal", normal},   {"auto", series},
        {"matrix", matrix},   {"list", harmonics},
        {"vector", spectrum}, {"total", normal + series + matrix + harmonics + spectrum}};
    json datasets = json::array();
    for (int i = 0; i < list.GetCount(); ++i)
        datasets.push_back(DatasetJson(*list.GetDataset(i), withValues));
    j["datasets"] = std::move(datasets);
    return j;
}

// Each part goes into one reserved buffer through add, which takes string_views; temporaries such
// as Number(...) or Utf8(...) live until the end of the full expression, so every view stays valid
// while it is appended.
std::string DatasetLine(OrvDataset& dataset) {
    // What the JSON object says, read from the dataset itself and appended to
    // one text: `info` writes a line for each of 100,000 datasets. The line
    // shows the largest peak only.
    std::string line;
    line.reserve(160);
    const auto add = [&line](std::initializer_list<std::string_view> parts) {
        for (std::string_view part : parts)
            line += part;
    };
    add({"#", std::to_string(dataset.GetMemNumber()), "  ", dataset.FormatDataType(0), "  ",
         ModeText(dataset.GetMode()), "  ", IsoDateTime(dataset.GetDateTime()), "  ",
         ProbeText(dataset.GetProbe()), "  ", ChannelText(dataset.GetChannel()), "  "});
    switch (dataset.GetDataType()) {
    case eNormal: {
        auto& d = static_cast<OrvNormalDataset&>(dataset);
        add({Number(d.GetValue()), " ", Utf8(d.GetUnitText()), "  ", ValidText(d.GetValid())});
        break;
    }
    case eAuto: {
        auto& d = static_cast<OrvAutoDataset&>(dataset);
        double number = 0, value = 0;
        d.GetLastPoint(number, value);
        add({std::to_string(d.GetSampleCount()), " samples every ", Number(d.GetStep() * 86400.0),
             " s, last ", Number(value), " ", Utf8(d.GetUnitText()), "  ",
             ValidText(d.GetValid())});
        break;
    }
    case eMatrix: {
        auto& d = static_cast<OrvMatrixDataset&>(dataset);
        add({std::to_string(d.GetPointCount()), " points, max ", Number(d.GetMaxValue()), " ",
             Utf8(d.GetUnitText())});
        break;
    }
    case eList: {
        auto& d = static_cast<OrvListDataset&>(dataset);
        add({"F1 ", Number(d.GetF1()), " Hz, V1 ", Number(d.GetV1()), " ", Utf8(d.GetUnitText()),
             ", KT ", Number(d.GetKT()), " %"});
        break;
    }
    case eVector: {
        auto& d = static_cast<OrvVectorDataset&>(dataset);
        double frequency = 0, value = 0;
        d.GetLastPoint(frequency, value);
        add({std::to_string(d.GetElementCount()), " lines at ", std::to_string(d.GetDF()),
             " Hz, largest ", Number(value), " ", Utf8(d.GetUnitText()), " at ", Number(frequency),
             " Hz"});
        break;
    }
    default:
        break;
    }
    // Newlines in the comment become spaces so that each dataset stays on exactly one output line;
    // the comment then follows two spaces, in double quotes.
    if (!dataset.GetComment().empty()) {
        std::string comment = Utf8(dataset.GetComment());
        for (auto& c : comment)
            if (c == '\n') c = ' ';
        add({"  \"", comment, "\""});
    }
    return line;
}

} // namespace ombrix::cli
