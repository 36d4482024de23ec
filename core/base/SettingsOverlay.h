#pragma once
// Settings tried out without storing them: a store laid over another one, and
// the installation of a store for a scope. How the command line applies its
// export options and how an export format is checked before it is stored.

#include "core/base/SettingsStore.h"

namespace ombrix {

// What is written goes to the overlay and is read back from it; everything
// else comes from the store below, which is never written.
class OverlaySettingsStore : public SettingsStore {
public:
    explicit OverlaySettingsStore(SettingsStore& base) : m_base(base) {}
    std::optional<std::string> ReadString(const std::string& name) override;
    std::optional<int> ReadInt(const std::string& name) override;
    void WriteString(const std::string& name, const std::string& value) override;
    void WriteInt(const std::string& name, int value) override;

private:
    SettingsStore& m_base;
    MemorySettingsStore m_overrides;
};

// Installs a store for its lifetime and puts the one before it back.
class ScopedSettingsStore {
public:
    explicit ScopedSettingsStore(SettingsStore& store);
    ~ScopedSettingsStore();
    ScopedSettingsStore(const ScopedSettingsStore&) = delete;
    ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;

private:
    SettingsStore& m_previous;
};

} // namespace ombrix
