#include "mainwindow/views/LogAxisTicks.h"

#include "mainwindow/views/AxisNumberFormat.h"

#include <cmath>

namespace ombrix {

namespace {

constexpr double kFirstStep = 0.0001;
constexpr double kLastStep = 100000.0;
constexpr double kRoomFactor = 1.3; // label extents between two labels
constexpr int kMultiplesPerDecade = 6;
constexpr double kLargestMultiple = 7.0;
// Rounding in the sums of steps must not drop a label at an axis end.
constexpr double kEndTolerance = 1e-9;
// A guard against a range so wide that its labels would never end.
constexpr std::size_t kMostTicks = 1000;
// The label at the axis end gives the end as a reader takes it in.
constexpr int kEndLabelDigits = 4;

bool SameMark(double a, double b) {
    return std::fabs(a - b) <= kEndTolerance * std::fabs(b);
}

// The marks every logarithmic axis carries whatever the room: each power of
// ten inside the range, and the range's end, ascending.
struct FixedMark {
    double value = 0;
    bool decade = false;
};

std::vector<FixedMark> FixedMarks(AxisRange range) {
    std::vector<FixedMark> marks;
    const int first = static_cast<int>(std::ceil(std::log10(range.min * (1 - kEndTolerance))));
    const int last = static_cast<int>(std::floor(std::log10(range.max * (1 + kEndTolerance))));
    for (int exponent = first; exponent <= last && marks.size() < kMostTicks; ++exponent)
        marks.push_back({std::pow(10.0, exponent), true});
    if (marks.empty() || !SameMark(marks.back().value, range.max))
        marks.push_back({range.max, false});
    return marks;
}

std::string EndLabel(double value) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(value)) - (kEndLabelDigits - 1));
    return FormatAxisNumber(std::round(value / magnitude) * magnitude);
}

} // namespace

LogLabelSteps::LogLabelSteps(AxisRange range, double lengthPixels, LabelExtent extent)
    : m_range(range), m_lengthPixels(lengthPixels), m_extent(std::move(extent)) {}

double LogLabelSteps::PixelOf(double value) const {
    return (std::log10(value) - std::log10(m_range.min)) /
           (std::log10(m_range.max) - std::log10(m_range.min)) * m_lengthPixels;
}

bool LogLabelSteps::Crowds(double before, double value, const std::string& label) const {
    return std::fabs(PixelOf(value) - PixelOf(before)) <= kRoomFactor * m_extent(label);
}

double LogLabelSteps::First() {
    m_step = kFirstStep;
    return std::pow(10.0, std::floor(std::log10(m_range.min)));
}

void LogLabelSteps::RestartAtDecade(double decade) {
    m_step = decade;
}

std::optional<double> LogLabelSteps::Next(double value) {
    if (!(value > 0)) return std::nullopt;
    const double p0 = PixelOf(value);
    double a = value;
    int n = 0;
    while (m_step < kLastStep) {
        a += m_step;
        ++n;
        if (n > kMultiplesPerDecade || a > kLargestMultiple * m_step) {
            n = 0;
            m_step *= 10;
            a = std::trunc((value + m_step) / m_step) * m_step;
        }
        if (std::fabs(PixelOf(a) - p0) > kRoomFactor * m_extent(FormatAxisNumber(a))) break;
    }
    // Past the largest step the rule has no further label to give.
    if (!std::isfinite(a) || a <= value) return std::nullopt;
    return a;
}

std::vector<AxisTick> LogAxisTicks(AxisRange range, double lengthPixels,
                                   const LabelExtent& extent) {
    struct Label {
        AxisTick tick;
        bool fixed = false;
    };
    std::vector<Label> labels;
    if (!(range.min > 0) || !(range.max > range.min) || !std::isfinite(range.max)) return {};
    LogLabelSteps steps(range, lengthPixels, extent);
    const std::vector<FixedMark> marks = FixedMarks(range);
    std::size_t nextMark = 0;
    const double low = range.min * (1 - kEndTolerance);

    // The labels between the fixed marks follow the steps of the rule; a step
    // that would pass over a fixed mark lands on it, and labels that would
    // crowd a fixed mark give way to it.
    std::optional<double> value = steps.First();
    while (nextMark < marks.size() && labels.size() < kMostTicks) {
        const FixedMark& mark = marks[nextMark];
        if (!value || *value > mark.value || SameMark(*value, mark.value)) {
            const std::string text =
                mark.decade ? FormatAxisNumber(mark.value) : EndLabel(mark.value);
            while (!labels.empty() && !labels.back().fixed &&
                   steps.Crowds(labels.back().tick.value, mark.value, text))
                labels.pop_back();
            const bool endCrowdsDecade = !mark.decade && !labels.empty() &&
                                         steps.Crowds(labels.back().tick.value, mark.value, text);
            if (!endCrowdsDecade) labels.push_back({{mark.value, text}, true});
            // A step that leapt over the power of ten goes on from there; one
            // that reached it holds the step the rule gives there.
            if (mark.decade && value && *value > mark.value && !SameMark(*value, mark.value))
                steps.RestartAtDecade(mark.value);
            value = mark.value;
            ++nextMark;
        } else if (*value >= low) {
            labels.push_back({{*value, FormatAxisNumber(*value)}, false});
        }
        value = steps.Next(*value);
    }

    std::vector<AxisTick> ticks;
    ticks.reserve(labels.size());
    for (Label& label : labels)
        ticks.push_back(std::move(label.tick));
    return ticks;
}

} // namespace ombrix
