/*
 * Keeps the regional conventions in one process-wide object and the current ones in another,
 * unless the calling thread has installed its own through ThreadFormatSettings.
 */
#include "core/base/FormatSettings.h"

namespace ombrix {

namespace {
FormatSettings& RegionalStorage() {
    static FormatSettings regional;
    return regional;
}
} // namespace

namespace {
thread_local FormatSettings* t_threadFormat = nullptr;
} // namespace

FormatSettings& CurrentFormat() {
    if (t_threadFormat) return *t_threadFormat;
    static FormatSettings current;
    return current;
}

ThreadFormatSettings::ThreadFormatSettings(const FormatSettings& settings)
    : m_own(settings), m_previous(t_threadFormat) {
    // Guards stack: each restores the pointer it replaced, so they must end in reverse order.
    t_threadFormat = &m_own;
}

ThreadFormatSettings::~ThreadFormatSettings() {
    t_threadFormat = m_previous;
}

const FormatSettings& RegionalFormat() {
    return RegionalStorage();
}

void SetRegionalFormat(const FormatSettings& regional) {
    RegionalStorage() = regional;
}

void InstallFormatSettings(const FormatSettings& settings) {
    SetRegionalFormat(settings);
    CurrentFormat() = settings;
}

} // namespace ombrix
