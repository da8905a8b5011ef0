#pragma once
// The settings file: three "name=value" lines, CR LF, "." as the decimal separator.
#include <QString>
#include <cstdint>

struct Settings {
    int32_t port = 2;
    double hiLimit = 100.0;
    double lowLimit = 300.0;
};

QString SettingsFilePath(const QString& startDir);
// Missing, unreadable or unconvertible values give all three defaults.
Settings ReadSettingsFile(const QString& path);
QByteArray FormatSettings(const Settings& settings);
// Replaces the file with the three lines; false when it could not be written whole.
bool WriteSettingsFile(const QString& path, const Settings& settings);
