/*
 * Keeps settings in a memory store whose values, looked up by name, are either text or integers,
 * and sends the global read and write helpers through one installable store. Settings() returns
 * the installed store, or a process-wide memory store while none is installed; installing nullptr
 * goes back to that one. The helpers forward to whatever Settings() returns at each call.
 */
#include "core/base/SettingsStore.h"

#include "core/base/NumberFormat.h"

namespace ombrix {

std::optional<std::string> MemorySettingsStore::ReadString(const std::string& name) {
    auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    // An integer value read as text gives its decimal form; 42 gives "42".
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::to_string(std::get<int>(it->second));
}

std::optional<int> MemorySettingsStore::ReadInt(const std::string& name) {
    auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    if (auto* number = std::get_if<int>(&it->second)) return *number;
    int value = 0;
    // A text value read as an integer goes through TryParseInt, and text it refuses gives nothing,
    // so the caller's default applies.
    if (TryParseInt(std::get<std::string>(it->second), value)) return value;
    return std::nullopt;
}

void MemorySettingsStore::WriteString(const std::string& name, const std::string& value) {
    // A write replaces any earlier value of the name, even one of the other kind.
    m_values[name] = value;
}

void MemorySettingsStore::WriteInt(const std::string& name, int value) {
    m_values[name] = value;
}

namespace {
MemorySettingsStore& FallbackStore() {
    static MemorySettingsStore store;
    return store;
}
// Not owned; a store must stay alive while it is installed.
SettingsStore* g_store = nullptr;
} // namespace

SettingsStore& Settings() {
    return g_store ? *g_store : FallbackStore();
}

void InstallSettingsStore(SettingsStore* store) {
    g_store = store;
}

std::string ReadRegString(const std::string& name, const std::string& defaultValue) {
    return Settings().ReadString(name).value_or(defaultValue);
}

int ReadRegInt(const std::string& name, int defaultValue) {
    return Settings().ReadInt(name).value_or(defaultValue);
}

void WriteRegInt(const std::string& name, int value) {
    Settings().WriteInt(name, value);
}

void WriteRegString(const std::string& name, const std::string& value) {
    Settings().WriteString(name, value);
}

} // namespace ombrix
