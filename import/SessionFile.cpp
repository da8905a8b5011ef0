/*
 * Turns sessions into the bytes of a session file and back. Both directions walk the same order:
 * the session count, then each session's sample count and samples, with a sub record just where
 * HasSub is not 0. Parsing goes through one forward Reader, whose reads yield nothing when too few
 * bytes are left; the first such read, or a count out of range, drops the whole result.
 */
#include "import/SessionFile.h"

namespace {

using namespace session_file;

// The low byte goes first, so 0x01020304 is stored as 04 03 02 01. Shifting the unsigned copy
// keeps negative values simple.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

void PutRecord(std::vector<uint8_t>& out, const TRecord& record) {
    const TRecordBytes bytes = SerialiseTRecord(record);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Reads forward through the file; every read is checked against what is left.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Left() const { return bytes_.size() - at_; }
    std::optional<int32_t> Int32() {
        if (Left() < kCountBytes) return std::nullopt;
        uint32_t u = 0;
        for (std::size_t i = 0; i < kCountBytes; ++i) u |= uint32_t{bytes_[at_ + i]} << (8 * i);
        at_ += kCountBytes;
        return static_cast<int32_t>(u);
    }
    std::optional<uint8_t> Byte() {
        if (Left() < 1) return std::nullopt;
        return bytes_[at_++];
    }
    std::optional<TRecord> Record() {
        if (Left() < kTRecordSize) return std::nullopt;
        std::optional<TRecord> record = ParseTRecord(bytes_.subspan(at_, kTRecordSize));
        at_ += kTRecordSize;
        return record;
    }

private:
    std::span<const uint8_t> bytes_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<uint8_t> SerialiseSessionFile(std::span<const TSampleList> sessions) {
    std::vector<uint8_t> out;
    PutInt32(out, static_cast<int32_t>(sessions.size()));
    for (const TSampleList& session : sessions) {
        PutInt32(out, session.Count());
        for (int k = 0; k < session.Count(); ++k) {
            const SampleNode& node = session[k];
            // The byte is written as it stands; any value but 0 announces a sub record, and the
            // parser tests it the same way.
            out.push_back(node.HasSub);
            PutRecord(out, node.Main);
            if (node.HasSub != 0) PutRecord(out, node.Sub);
        }
    }
    return out;
}

std::optional<ImportSessions> ParseSessionFile(std::span<const uint8_t> bytes,
                                               const SessionFileProgress& progress) {
    Reader in(bytes);
    const std::optional<int32_t> n = in.Int32();
    // Checked before the reserve, so a negative or huge count never reaches it.
    if (!n || *n < 0 || *n > kMaxSessions) return std::nullopt;
    ImportSessions sessions;
    sessions.reserve(static_cast<std::size_t>(*n));
    for (int32_t i = 0; i < *n; ++i) {
        // With 154 bytes left a count of 2 passes and 3 is refused, before any sample is read. Sub
        // records are checked one by one later.
        const std::optional<int32_t> m = in.Int32();
        // Every sample takes at least a HasSub byte and a main record.
        if (!m || *m < 0 || static_cast<std::size_t>(*m) > in.Left() / kMainSampleBytes) return std::nullopt;
        TSampleList& session = sessions.emplace_back();
        if (progress.session) progress.session(*m);
        for (int32_t j = 0; j < *m; ++j) {
            SampleNode node{};
            const std::optional<uint8_t> hasSub = in.Byte();
            const std::optional<TRecord> main = in.Record();
            if (!hasSub || !main) return std::nullopt;
            node.HasSub = *hasSub;
            // Assigns through the TRecord part, so anything the type of Main adds stays as node{}
            // made it.
            static_cast<TRecord&>(node.Main) = *main;
            if (node.HasSub != 0) {
                const std::optional<TRecord> sub = in.Record();
                if (!sub) return std::nullopt;
                static_cast<TRecord&>(node.Sub) = *sub;
            }
            session.Add(node);
            if (progress.sample) progress.sample(j + 1, *m);
        }
    }
    // Bytes left over after the last session do not fail the parse.
    return sessions;
}
