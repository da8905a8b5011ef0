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
        if (tab <= 0) continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok) texts.insert(id, line.mid(tab + 1));
    }
}

} // namespace

QString LoadStr(int id) {
    auto& table = TheTable();
    std::call_once(table.loaded, [&] { Parse(QStringLiteral(":/strings.txt"), table.texts); });
    return table.texts.value(id);
}

QString FormatStr(int id, int number) {
    QString text = LoadStr(id);
    const auto at = text.indexOf(QStringLiteral("%d"));
    if (at >= 0) text.replace(at, 2, QString::number(number));
    return text;
}

void LoadStringTableFrom(const QString& path) {
    auto& table = TheTable();
    std::call_once(table.loaded, [] {});
    Parse(path, table.texts);
}
