/*
 * Implements SettingsStore on QSettings in INI format. Each read or write opens a fresh QSettings
 * on the given file or the user-scope location, addresses the value under kSettingsGroup, and lets
 * it close when the call returns. Strings pass to and from Qt through the program-text
 * conversions.
 */
#include "core/host/QtSettingsStore.h"

#include "core/host/ProgramText.h"

#include <QSettings>
#include <memory>

namespace ombrix {

namespace {

// Keys take the form group/name, with both parts read as Latin-1.
QString Key(const std::string& name) {
    return QString::fromLatin1(kSettingsGroup) + '/' + QString::fromLatin1(name.c_str());
}

std::unique_ptr<QSettings> Open(const QString& iniFile) {
    // An empty path selects the user-scope location named by organisation and application.
    if (!iniFile.isEmpty()) return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromLatin1(kSettingsOrganisation),
                                       QString::fromLatin1(kSettingsApplication));
}

} // namespace

QtSettingsStore::QtSettingsStore(QString iniFile) : m_iniFile(std::move(iniFile)) {}

std::optional<std::string> QtSettingsStore::ReadString(const std::string& name) {
    auto settings = Open(m_iniFile);
    const QVariant value = settings->value(Key(name));
    // A missing key gives nullopt rather than an empty string or zero.
    if (!value.isValid()) return std::nullopt;
    return ToProgramText(value.toString());
}

std::optional<int> QtSettingsStore::ReadInt(const std::string& name) {
    auto settings = Open(m_iniFile);
    const QVariant value = settings->value(Key(name));
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    // A stored value that is not an integer, such as "abc", also reads as missing.
    if (!ok) return std::nullopt;
    return number;
}

void QtSettingsStore::WriteString(const std::string& name, const std::string& value) {
    auto settings = Open(m_iniFile);
    settings->setValue(Key(name), FromProgramText(value));
}

void QtSettingsStore::WriteInt(const std::string& name, int value) {
    auto settings = Open(m_iniFile);
    settings->setValue(Key(name), value);
}

} // namespace ombrix
