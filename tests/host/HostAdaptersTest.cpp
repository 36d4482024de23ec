#include "core/base/DateTime.h"
#include "core/base/NumberFormat.h"
#include "core/host/LocaleFormatSettings.h"
#include "core/host/QtSettingsStore.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ombrix;

namespace {

TEST(QtSettingsStore, StoresUnderTheSettingsGroupAndKeepsLatin1) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Ombrix.conf");
    QtSettingsStore store(file);
    EXPECT_FALSE(store.ReadString("COMPort").has_value());
    EXPECT_FALSE(store.ReadInt("Baudrate").has_value());

    store.WriteInt("Baudrate", 9600);
    store.WriteString("COMPort", "COM3");
    store.WriteString("DateFormat", "");
    store.WriteString("Note", "10 \xB5T");
    EXPECT_EQ(store.ReadInt("Baudrate"), 9600);
    EXPECT_EQ(store.ReadString("COMPort"), "COM3");
    EXPECT_EQ(store.ReadString("DateFormat"), ""); // empty is not missing
    EXPECT_EQ(store.ReadString("Note"), "10 \xB5T");
    EXPECT_FALSE(store.ReadInt("COMPort").has_value());

    // A second store on the same file sees the values: nothing is cached.
    QtSettingsStore other(file);
    EXPECT_EQ(other.ReadString("COMPort"), "COM3");
    QSettings raw(file, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Settings/Baudrate").toInt(), 9600);
}

// Whatever the locale, a date and time written with its conventions reads back.
TEST(LocaleFormats, EveryLocaleWritesTextsThatReadBack) {
    const DateTime moment = EncodeDate(2024, 11, 3) + EncodeTime(17, 45, 12, 0);
    for (const char* name : {"C", "en_US", "de_DE", "fr_FR", "en_GB", "ja_JP", "fi_FI", "ar_EG"}) {
        const FormatSettings fs = FormatSettingsFromQLocale(QLocale(QString::fromLatin1(name)));
        const std::string date = FormatDateTime(fs.ShortDateFormat, moment, fs);
        const std::string time = FormatDateTime(fs.LongTimeFormat, moment, fs);
        EXPECT_EQ(date.find(' '), std::string::npos) << name << ": " << date;
        EXPECT_EQ(time.find(' '), std::string::npos) << name << ": " << time;
        EXPECT_NE(date.find(fs.DateSeparator), std::string::npos) << name;
        EXPECT_NE(fs.DateSeparator, fs.ListSeparator) << name;
        EXPECT_NEAR(StrToDateTime(date + " " + time, fs), moment, 1e-8)
            << name << ": " << date << " " << time;
        EXPECT_EQ(ParseFloat(FloatToStr(1234.5, fs.DecimalSeparator), fs.DecimalSeparator), 1234.5)
            << name;
    }
    const FormatSettings german = FormatSettingsFromQLocale(QLocale(QString::fromLatin1("de_DE")));
    EXPECT_EQ(german.DecimalSeparator, ',');
    EXPECT_EQ(german.DateSeparator, '.');
    EXPECT_EQ(german.ListSeparator, ';');
    const FormatSettings american =
        FormatSettingsFromQLocale(QLocale(QString::fromLatin1("en_US")));
    EXPECT_EQ(american.ShortDateFormat, "m/d/yy");
    EXPECT_EQ(american.LongTimeFormat, "h:nn:ss");
}

} // namespace

// The README tells users where their settings are; the store must keep them
// there. Run in a process of its own (ctest runs each test alone), so the
// settings folder is read from the environment set here.
TEST(QtSettingsStore, TheUsersSettingsFileIsTheOneTheReadmeNames) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    ombrix::QtSettingsStore store;
    store.WriteString("ExportDateFormat", "dd.mm.yyyy");
    const QString file = home.path() + QStringLiteral("/Velmora GmbH/Ombrix.ini");
    EXPECT_TRUE(QFile::exists(file)) << file.toStdString();

    QFile readme(QStringLiteral(OMBRIX_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QByteArray text = readme.readAll();
    EXPECT_TRUE(text.contains("~/.config/Velmora GmbH/Ombrix.ini"));
    EXPECT_FALSE(text.contains("Ombrix.conf"));
}
