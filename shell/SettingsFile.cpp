#include "shell/SettingsFile.h"

#include "platform/files/CheckedFile.h"
#include "platform/ui/Numbers.h"
#include "platform/ui/StringTable.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

constexpr int kSettingsNameId = 7; // "\VUZEV.ini"

// The value of the first line whose name equals key, without regard to case; empty when none.
QString ValueOf(const QStringList& lines, const QString& key) {
    for (const auto& line : lines) {
        const auto equals = line.indexOf('=');
        if (equals < 0) continue;
        if (line.left(equals).compare(key, Qt::CaseInsensitive) == 0) return line.mid(equals + 1);
    }
    return {};
}

} // namespace

QString SettingsFilePath(const QString& startDir) {
    // The name begins with the original's separator; on this system it is a "/".
    QString name = LoadStr(kSettingsNameId);
    if (name.startsWith('\\')) name[0] = '/';
    return startDir + name;
}

Settings ReadSettingsFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (QString line : QString::fromLatin1(file.readAll()).split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        lines << line;
    }
    const auto port = ParseInt(ValueOf(lines, QStringLiteral("iPort")));
    const auto hi = ParseFloat(ValueOf(lines, QStringLiteral("fHiLimit")));
    const auto low = ParseFloat(ValueOf(lines, QStringLiteral("fLowLimit")));
    // A limit that is no finite number does not convert either.
    if (!port || !hi || !low || !std::isfinite(*hi) || !std::isfinite(*low)) return {};
    return {*port, *hi, *low};
}

QByteArray FormatSettings(const Settings& settings) {
    const QString text = QStringLiteral("iPort=%1\r\nfHiLimit=%2\r\nfLowLimit=%3\r\n")
                             .arg(settings.port)
                             .arg(FloatToStr(settings.hiLimit), FloatToStr(settings.lowLimit));
    return text.toLatin1();
}

bool WriteSettingsFile(const QString& path, const Settings& settings) {
    return WriteWholeFile(path, FormatSettings(settings));
}
