#pragma once

// Hand-made zip bytes for the archive tests. Deliberately independent of the
// library's own record code, so a shared misunderstanding cannot hide.

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <zlib.h>

namespace ziptest {

inline quint32 crcOf(const QByteArray& data)
{
    return quint32(crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
}

inline QByteArray rawDeflate(const QByteArray& data)
{
    z_stream zs {};
    deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out;
    out.resize(int(deflateBound(&zs, uLong(data.size()))));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

inline void put16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}

inline void put32(QByteArray& out, quint32 v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

inline void patch16(QByteArray& bytes, int at, quint32 v)
{
    bytes[at] = char(v & 0xff);
    bytes[at + 1] = char((v >> 8) & 0xff);
}

inline void patch32(QByteArray& bytes, int at, quint32 v)
{
    patch16(bytes, at, v & 0xffff);
    patch16(bytes, at + 2, v >> 16);
}

inline quint32 get16(const QByteArray& bytes, int at)
{
    return quint32(uchar(bytes.at(at))) | (quint32(uchar(bytes.at(at + 1))) << 8);
}

inline quint32 get32(const QByteArray& bytes, int at)
{
    return get16(bytes, at) | (get16(bytes, at + 2) << 16);
}

// One entry as it will stand in the archive; sizes and CRC are taken as
// given, so they can lie.
struct RawEntry
{
    QByteArray name;
    QByteArray payload;
    quint32 method = 0;
    quint32 flags = 0x0800;
    quint32 versionMadeBy = 0x0300;
    quint32 externalAttributes = 0100644u << 16;
    quint32 dosDateTime = 0;
    quint32 crc = 0;
    quint32 compressedSize = 0;
    quint32 uncompressedSize = 0;
};

inline RawEntry storedEntry(const QByteArray& name, const QByteArray& data)
{
    RawEntry e;
    e.name = name;
    e.payload = data;
    e.crc = crcOf(data);
    e.compressedSize = quint32(data.size());
    e.uncompressedSize = quint32(data.size());
    return e;
}

inline RawEntry deflatedEntry(const QByteArray& name, const QByteArray& data)
{
    RawEntry e = storedEntry(name, data);
    e.method = 8;
    e.payload = rawDeflate(data);
    e.compressedSize = quint32(e.payload.size());
    return e;
}

struct Layout
{
    QVector<int> local;
    QVector<int> central;
    int endRecord = 0;
};

inline QByteArray buildArchive(const QVector<RawEntry>& entries, const QByteArray& comment = QByteArray(),
                               int commentLengthField = -1, Layout* layout = nullptr)
{
    QByteArray out;
    Layout where;
    for (const RawEntry& e : entries) {
        where.local.append(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, e.flags);
        put16(out, e.method);
        put32(out, e.dosDateTime);
        put32(out, e.crc);
        put32(out, e.compressedSize);
        put32(out, e.uncompressedSize);
        put16(out, quint32(e.name.size()));
        put16(out, 0);
        out += e.name;
        out += e.payload;
    }
    const int centralStart = out.size();
    for (int i = 0; i < entries.size(); ++i) {
        const RawEntry& e = entries.at(i);
        where.central.append(out.size());
        put32(out, 0x02014b50);
        put16(out, e.versionMadeBy);
        put16(out, 20);
        put16(out, e.flags);
        put16(out, e.method);
        put32(out, e.dosDateTime);
        put32(out, e.crc);
        put32(out, e.compressedSize);
        put32(out, e.uncompressedSize);
        put16(out, quint32(e.name.size()));
        put16(out, 0);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0);
        put32(out, e.externalAttributes);
        put32(out, quint32(where.local.at(i)));
        out += e.name;
    }
    where.endRecord = out.size();
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(where.endRecord - centralStart));
    put32(out, quint32(centralStart));
    put16(out, commentLengthField < 0 ? quint32(comment.size()) : quint32(commentLengthField));
    out += comment;
    if (layout)
        *layout = where;
    return out;
}

// What a central record of a finished archive says, plus its local header.
struct CentralRecord
{
    QByteArray central; // the fixed 46 bytes
    QByteArray local;   // the fixed 30 bytes
    QByteArray name;
    QByteArray payload;
    quint32 field(int offset, int size) const
    {
        return size == 2 ? get16(central, offset) : get32(central, offset);
    }
    quint32 versionMadeBy() const { return field(4, 2); }
    quint32 versionNeeded() const { return field(6, 2); }
    quint32 flags() const { return field(8, 2); }
    quint32 method() const { return field(10, 2); }
    quint32 crc() const { return field(16, 4); }
    quint32 compressedSize() const { return field(20, 4); }
    quint32 uncompressedSize() const { return field(24, 4); }
    quint32 extraLength() const { return field(30, 2); }
    quint32 commentLength() const { return field(32, 2); }
    quint32 diskStart() const { return field(34, 2); }
    quint32 internalAttributes() const { return field(36, 2); }
    quint32 externalAttributes() const { return field(38, 4); }
    quint32 localOffset() const { return field(42, 4); }
};

// Parses an archive without a trailing comment; false on anything unexpected.
inline bool parseArchive(const QByteArray& zip, QVector<CentralRecord>* records)
{
    records->clear();
    if (zip.size() < 22)
        return false;
    const int end = zip.size() - 22;
    if (get32(zip, end) != 0x06054b50 || get16(zip, end + 20) != 0)
        return false;
    const int count = int(get16(zip, end + 10));
    if (get16(zip, end + 8) != quint32(count))
        return false;
    int at = int(get32(zip, end + 16));
    if (at + int(get32(zip, end + 12)) != end)
        return false;
    for (int i = 0; i < count; ++i) {
        if (at + 46 > end || get32(zip, at) != 0x02014b50)
            return false;
        CentralRecord r;
        r.central = zip.mid(at, 46);
        const int nameLength = int(get16(zip, at + 28));
        r.name = zip.mid(at + 46, nameLength);
        at += 46 + nameLength + int(r.extraLength()) + int(r.commentLength());
        const int local = int(r.localOffset());
        if (local + 30 > zip.size() || get32(zip, local) != 0x04034b50)
            return false;
        r.local = zip.mid(local, 30);
        const int dataStart = local + 30 + int(get16(zip, local + 26)) + int(get16(zip, local + 28));
        r.payload = zip.mid(dataStart, int(r.compressedSize()));
        records->append(r);
    }
    return at == end;
}

// Collects warnings while alive, so a test can state exactly which ones an
// operation gives (none included).
class WarningCapture
{
public:
    WarningCapture()
        : m_previous(qInstallMessageHandler(&WarningCapture::handle))
        , m_outer(s_active)
    {
        s_active = this;
    }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        s_active = m_outer;
    }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    QStringList zipWarnings() const
    {
        QStringList found;
        for (const QString& m : m_messages) {
            if (m.startsWith(QLatin1String("QZip: ")))
                found.append(m);
        }
        return found;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (s_active && type == QtWarningMsg)
            s_active->m_messages.append(message);
    }

    QtMessageHandler m_previous;
    WarningCapture* m_outer; // captures nest; the innermost one records
    QStringList m_messages;
    static inline WarningCapture* s_active = nullptr;
};

} // namespace ziptest
