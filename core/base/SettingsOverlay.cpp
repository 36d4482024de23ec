/*
 * Implements the overlay store and the scoped installer on top of the global settings accessors.
 * The overlay answers a read from its own memory store first and the base store second, and sends
 * every write to the memory store. The scoped installer keeps whatever Settings() returned at
 * construction and installs it again at destruction, so nested scopes must end in the reverse
 * order of their start.
 */
#include "core/base/SettingsOverlay.h"

namespace ombrix {

// m_previous is bound before the new store is installed, so it refers to the old one.
ScopedSettingsStore::ScopedSettingsStore(SettingsStore& store) : m_previous(Settings()) {
    InstallSettingsStore(&store);
}

// Installing the memory store that serves while none is installed comes to the same.
ScopedSettingsStore::~ScopedSettingsStore() {
    InstallSettingsStore(&m_previous);
}

std::optional<std::string> OverlaySettingsStore::ReadString(const std::string& name) {
    if (auto value = m_overrides.ReadString(name)) return value;
    return m_base.ReadString(name);
}

std::optional<int> OverlaySettingsStore::ReadInt(const std::string& name) {
    if (auto value = m_overrides.ReadInt(name)) return value;
    return m_base.ReadInt(name);
}

void OverlaySettingsStore::WriteString(const std::string& name, const std::string& value) {
    m_overrides.WriteString(name, value);
}

void OverlaySettingsStore::WriteInt(const std::string& name, int value) {
    m_overrides.WriteInt(name, value);
}

} // namespace ombrix
