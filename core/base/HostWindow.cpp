/*
 * Holds the installed window, which it does not own; Host answers with a silent window when none
 * is installed.
 */
#include "core/base/HostWindow.h"

namespace ombrix {

namespace {
HostWindow* g_host = nullptr;
}

HostWindow& Host() {
    static SilentHostWindow silent;
    return g_host ? *g_host : silent;
}

void InstallHost(HostWindow* host) {
    g_host = host;
}

} // namespace ombrix
