/*
 * Reads four kinds of recorder file into one sample form and writes the ".g53" kind. The file name
 * picks the kind, which fixes the header size, the record size and the parser. TDataFileReader is
 * used as Open, then Next until it returns false, then Failed to tell the end from an error;
 * ReadDataFile wraps that sequence. Writing gathers the nodes in blocks and ends with a commit.
 */
#include "recorder/DataLoggerFile.h"

#include "link/Getunitfuncstr.h"
#include "platform/files/CheckedFile.h"
#include "recorder/Globalvar.h"
#include "records/FixedText.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kCountSize = 4; // the int32 sample count of a ".g53" file
constexpr std::size_t kBlockSamples = 4096;

struct KindByName {
    const char* tag;
    DataFileKind kind;
};

// First match wins.
constexpr std::array<KindByName, 4> kKindTags = {{
    {".g51", DataFileKind::G51},
    {".g52", DataFileKind::G52},
    {".tmp", DataFileKind::Tmp},
    {".TMP", DataFileKind::Tmp},
}};

// Least significant byte first, whatever the host's byte order: the bytes 2C 01 00 00 give 300.
// PutInt32 is the inverse.
int32_t GetInt32(const uint8_t* p) {
    uint32_t v = 0;
    for (std::size_t i = 0; i < kCountSize; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

void PutInt32(uint8_t* p, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (std::size_t i = 0; i < kCountSize; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

// Only the last path component is tested, so a folder named "x.g51" has no say. A name holding
// both ".g51" and ".g52" counts as ".g51" by table order.
DataFileKind DataFileKindOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    for (const KindByName& k : kKindTags)
        if (name.contains(QLatin1String(k.tag), Qt::CaseSensitive)) return k.kind;
    return DataFileKind::G53;
}

std::size_t SampleSizeOf(DataFileKind kind, const TRecordLayouts& layouts) {
    switch (kind) {
    case DataFileKind::G51:
        return layouts.Record.Size;
    case DataFileKind::G52:
        return layouts.ModeRecord.Size;
    case DataFileKind::G53:
    case DataFileKind::Tmp:
        break;
    }
    return SampleNodeSize(layouts.ModeRecord);
}

std::size_t HeaderSizeOf(DataFileKind kind) {
    return kind == DataFileKind::G53 ? kCountSize : 0;
}

// With 169-byte nodes, a ".g53" file of 561 bytes has 557 after the header, so 3 whole nodes; a
// count of 5 gives 3 and a count of 2 gives 2.
int32_t SamplesInFile(DataFileKind kind, int64_t fileSize, int32_t count, const TRecordLayouts& layouts) {
    const auto header = static_cast<int64_t>(HeaderSizeOf(kind));
    if (fileSize < header) return 0;
    const int64_t whole = (fileSize - header) / static_cast<int64_t>(SampleSizeOf(kind, layouts));
    // Limited to the int32 range before the casts below.
    const int64_t limit = std::min<int64_t>(whole, std::numeric_limits<int32_t>::max());
    if (kind != DataFileKind::G53) return static_cast<int32_t>(limit);
    return count <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(count, limit));
}

SampleNode NodeFromRecord(const TRecord& record) {
    SampleNode node;
    node.HasSub = 0;
    // Copies only the TRecord part of Main; the mode text is then set from the code.
    static_cast<TRecord&>(node.Main) = record;
    SetFixedText(node.Main.ModeStr, MainModeText(record.Code));
    return node;
}

bool TDataFileReader::Open(const QString& path) {
    Close();
    kind_ = DataFileKindOf(path);
    if (!records_.Open(path)) return false;
    QFile& file = records_.File();
    const qint64 size = file.size();
    int32_t headerCount = 0;
    // A ".g53" file shorter than its count field still opens, with 0 samples.
    if (kind_ == DataFileKind::G53 && size >= static_cast<qint64>(kCountSize)) {
        std::array<uint8_t, kCountSize> header{};
        if (file.read(reinterpret_cast<char*>(header.data()), kCountSize) != static_cast<qint64>(kCountSize)) {
            Close();
            return false;
        }
        headerCount = GetInt32(header.data());
    }
    records_.Start(SampleSizeOf(kind_, layouts_),
                   static_cast<std::size_t>(SamplesInFile(kind_, size, headerCount, layouts_)));
    return true;
}

bool TDataFileReader::Next(SampleNode& node) {
    // A failure lasts until Close or the next Open, so later calls cannot resume behind a bad
    // record.
    if (failed_) return false;
    const std::span<const uint8_t> bytes = records_.Next();
    // Empty bytes mean either the end or a read error; records_ tells which.
    if (bytes.empty()) {
        failed_ = records_.Failed();
        return false;
    }
    bool ok = false;
    switch (kind_) {
    case DataFileKind::G53:
    case DataFileKind::Tmp:
        if (auto parsed = ReadSampleNode(layouts_.ModeRecord, bytes)) {
            node = *parsed;
            ok = true;
        }
        break;
    case DataFileKind::G51:
        if (auto parsed = ReadRecord<TRecord>(layouts_.Record, bytes)) {
            node = NodeFromRecord(*parsed);
            ok = true;
        }
        break;
    case DataFileKind::G52:
        if (auto parsed = ReadRecord<TARecord>(layouts_.ModeRecord, bytes)) {
            node = NodeFromRecord(*parsed); // its own mode text is replaced by the code's
            ok = true;
        }
        break;
    }
    // A record that does not parse counts as a failed read and ends the run, even if more records
    // follow.
    failed_ = !ok;
    return ok;
}

void TDataFileReader::Close() {
    records_.Close();
    failed_ = false;
}

bool ReadDataFile(const QString& path, TSampleList& buffer, const TRecordLayouts& layouts) {
    // Cleared before the open, so a file that cannot be opened leaves the buffer empty too.
    buffer.Clear();
    TDataFileReader reader(layouts);
    if (!reader.Open(path)) return false;
    SampleNode node;
    while (reader.Next(node)) buffer.Add(node);
    if (!reader.Failed()) return true;
    buffer.Clear(); // nothing half-loaded
    return false;
}

bool WriteDataLoggerFile(const QString& path, const TSampleList& buffer, QString* error,
                         const TRecordLayouts& layouts) {
    TCheckedFile file(path);
    // Picks up the file's error text at the moment of failure; error may be null.
    const auto fail = [&] {
        if (error) *error = file.ErrorString();
        return false;
    };
    if (!file.Open()) return fail();
    // The count leads the first block, so it goes out with the first nodes. An empty buffer gives
    // a file of four zero bytes.
    std::vector<uint8_t> block(kCountSize);
    PutInt32(block.data(), buffer.Count());
    const std::size_t nodeSize = SampleNodeSize(layouts.ModeRecord);
    // The count and 4096 nodes are the most a block holds before it is written, so the resizes
    // below do not reallocate.
    block.reserve(kCountSize + kBlockSamples * nodeSize);
    for (int32_t i = 0; i < buffer.Count(); ++i) {
        const std::size_t at = block.size();
        block.resize(at + nodeSize);
        WriteSampleNode(layouts.ModeRecord, buffer[i], std::span(block).subspan(at));
        if (block.size() >= kBlockSamples * nodeSize) {
            if (!file.Write(std::span<const uint8_t>(block))) return fail();
            block.clear();
        }
    }
    // Writes the last, partly filled block; there is none when the nodes ended exactly on a block
    // boundary.
    if (!block.empty() && !file.Write(std::span<const uint8_t>(block))) return fail();
    // A failed commit is reported like a failed write, so true means the file is in place.
    return file.Commit() || fail();
}
