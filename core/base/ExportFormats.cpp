/*
 * Answers the four export settings either from the settings store, with the regional conventions
 * filling empty ones, or from a snapshot the calling thread has switched to. UseExportFormatsCopy
 * points a thread-local pointer at an ExportFormatsCopy and restores the earlier pointer when it
 * ends. Guards therefore nest in stack order, and the copy must outlive its guard. The column
 * separator is one process-wide string that SetExportSeparator sets and GetExportSeparator reads.
 */
#include "core/base/ExportFormats.h"

#include "core/base/FormatSettings.h"
#include "core/base/SettingsStore.h"

namespace ombrix {

namespace {

const char* RegistryName(ExportFormatKind kind) {
    switch (kind) {
    case ExportFormatKind::Date:
        return reg::kDateFormat;
    case ExportFormatKind::Time:
        return reg::kTimeFormat;
    case ExportFormatKind::ListSeparator:
        return reg::kListSeparator;
    case ExportFormatKind::DecimalSeparator:
        return reg::kDecimalSeparator;
    }
    // Reached only for a value outside the four kinds.
    return reg::kDateFormat;
}

std::string RegionalValue(ExportFormatKind kind) {
    const FormatSettings& regional = RegionalFormat();
    switch (kind) {
    case ExportFormatKind::Date:
        return regional.ShortDateFormat;
    case ExportFormatKind::Time:
        return regional.LongTimeFormat;
    case ExportFormatKind::ListSeparator:
        return std::string(1, regional.ListSeparator);
    case ExportFormatKind::DecimalSeparator:
        return std::string(1, regional.DecimalSeparator);
    }
    return {};
}

thread_local const ExportFormatsCopy* t_formatsCopy = nullptr;
thread_local bool t_writesCells = false;

std::string StoredExportFormat(ExportFormatKind kind) {
    return ReadRegString(RegistryName(kind), "");
}

std::string& ExportSeparator() {
    // Shared by every thread, unlike the copy pointer, which is per thread.
    static std::string separator = ",";
    return separator;
}

} // namespace

std::string GetExportFormat(ExportFormatKind kind, bool fallBack) {
    if (t_formatsCopy) {
        const auto k = static_cast<std::size_t>(kind);
        return fallBack ? t_formatsCopy->withFallBack[k] : t_formatsCopy->stored[k];
    }
    std::string stored = StoredExportFormat(kind);
    if (stored.empty() && fallBack) return RegionalValue(kind);
    return stored;
}

void SetExportFormat(ExportFormatKind kind, const std::string& text) {
    WriteRegString(RegistryName(kind), text);
}

ExportFormatsCopy::ExportFormatsCopy() {
    if (t_formatsCopy) {
        *this = *t_formatsCopy;
        return;
    }
    // Indexes 0 to 3 follow the enum values of the four kinds.
    for (int k = 0; k < 4; ++k) {
        const auto kind = static_cast<ExportFormatKind>(k);
        // As GetExportFormat answers, from one read of each setting.
        stored[k] = StoredExportFormat(kind);
        withFallBack[k] = stored[k].empty() ? RegionalValue(kind) : stored[k];
    }
}

UseExportFormatsCopy::UseExportFormatsCopy(const ExportFormatsCopy& copy, bool writesCells)
    : m_previous(t_formatsCopy), m_bPreviousWritesCells(t_writesCells) {
    t_formatsCopy = &copy;
    t_writesCells = writesCells;
}

UseExportFormatsCopy::~UseExportFormatsCopy() {
    t_formatsCopy = m_previous;
    t_writesCells = m_bPreviousWritesCells;
}

const ExportFormatsCopy* ExportFormatsInUse() {
    return t_formatsCopy;
}

void SetExportSeparator(bool csv) {
    // A helper thread, whose guard was made with writesCells false, leaves the shared separator as
    // it is.
    if (t_formatsCopy && !t_writesCells) return;
    std::string& separator = ExportSeparator();
    if (!csv) {
        separator = " ";
    } else if (t_formatsCopy) {
        separator = t_formatsCopy->withFallBack[static_cast<int>(ExportFormatKind::ListSeparator)];
    } else {
        separator = GetExportFormat(ExportFormatKind::ListSeparator, true);
    }
}

const std::string& GetExportSeparator() {
    return ExportSeparator();
}

char ExportDecimalSeparator() {
    const std::string separator = GetExportFormat(ExportFormatKind::DecimalSeparator, true);
    // An empty text falls back to the current conventions' decimal mark; otherwise its first
    // character is used.
    return separator.empty() ? CurrentFormat().DecimalSeparator : separator.front();
}

} // namespace ombrix
