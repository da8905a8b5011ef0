/*
 * Loads the id-to-text table at the first lookup and keeps it for the life of the process. LoadStr
 * returns an empty string for an unknown id, and FormatStr fills a copy, so the stored text keeps
 * its %d.
 */
#include "platform/ui/StringTable.h"

#include <QFile>
#include <QHash>
#include <mutex>

namespace {

struct Table {
    std::once_flag loaded;
    QHash<int, QString> texts;
};

Table& TheTable() {
    static Table table;
    return table;
}

void Parse(const QString& path, QHash<int, QString>& texts) {
    texts.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString content = QString::fromUtf8(file.readAll());
    for (QString line : content.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        const auto tab = line.indexOf('\t');
        // Skips lines without a tab or with nothing before it. Later tabs stay in the text, and a
        // repeated id replaces the earlier text.
        if (tab <= 0) continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok) texts.insert(id, line.mid(tab + 1).replace(QLatin1String("\\n"), QLatin1String("\n")));
    }
}

// Fills the first %d at or after from; returns where the search for the next one goes on.
qsizetype FillNumber(QString& text, qsizetype from, int number) {
    const QString tag = QStringLiteral("%d");
    const auto at = text.indexOf(tag, from);
    if (at < 0) return text.size();
    const QString digits = QString::number(number);
    text.replace(at, tag.size(), digits);
    return at + digits.size();
}

} // namespace

QString LoadStr(int id) {
    auto& table = TheTable();
    std::call_once(table.loaded, [&] { Parse(QStringLiteral(":/strings.txt"), table.texts); });
    return table.texts.value(id);
}

QString FormatStr(int id, int number) {
    QString text = LoadStr(id);
    FillNumber(text, 0, number);
    return text;
}

QString FormatStr(int id, int first, int second) {
    QString text = LoadStr(id);
    // The second search starts behind the inserted digits: "%d of %d" with 3 and 12 gives "3 of
    // 12".
    FillNumber(text, FillNumber(text, 0, first), second);
    return text;
}

void LoadStringTableFrom(const QString& path) {
    auto& table = TheTable();
    // Uses up the flag, so a later LoadStr does not parse the built-in resource over these texts.
    std::call_once(table.loaded, [] {});
    Parse(path, table.texts);
}
