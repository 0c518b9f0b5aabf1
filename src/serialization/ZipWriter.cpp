#include "serialization/ZipWriter.h"

#include "serialization/ZipPrivate.h"

#include <QDateTime>
#include <QFile>

#define ZLIB_CONST
#include <zlib.h>

#include <climits>
#include <cstring>

namespace tovk {

class QZipWriterPrivate : public QZipPrivate
{
public:
    using QZipPrivate::QZipPrivate;

    enum EntryType {
        DirectoryEntry = 0,
        FileEntry = 1,
        SymLinkEntry = 2,
    };

    void addEntry(EntryType type, const QString& fileName, const QByteArray& contents);
    void writeDirectory();
    bool writeBytes(const void* bytes, qint64 size);
    void writeFailed();

    QZipWriter::ArchiveStatus status = QZipWriter::StatusOk;
    QFileDevice::Permissions creationPermissionsValue = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QZipWriter::CompressionPolicy policyValue = QZipWriter::DeflateAll;

    // Bytes the central directory will take, known ahead so that an entry
    // which would overflow the 32-bit fields is refused before it is written.
    qint64 centralSize = 0;
    // After a failed write the output is no archive any more; nothing further
    // is written, so the damage cannot pass for a complete archive.
    bool failed = false;
    // The central directory is out; entries added now would land behind it.
    bool finished = false;
};

namespace {

constexpr int MaxEntries = 0xffff;
// 0xffffffff in a size or offset field announces zip64, which is not written.
constexpr qint64 MaxArchiveBytes = qint64(0xffffffff);

QZipWriter::ArchiveStatus statusFromFileError(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::WriteError:
        return QZipWriter::StatusWriteFailure;
    case QFileDevice::OpenError:
        return QZipWriter::StatusOpenFailure;
    case QFileDevice::PermissionsError:
        return QZipWriter::StatusPermissionFailure;
    default:
        return QZipWriter::StatusFileFailure;
    }
}

QString withSlashes(const QString& name)
{
    QString converted = name;
    converted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return converted;
}

quint32 unixMode(QZipWriterPrivate::EntryType type, QFileDevice::Permissions p)
{
    quint32 mode = 0;
    switch (type) {
    case QZipWriterPrivate::DirectoryEntry:
        mode = 0040000;
        break;
    case QZipWriterPrivate::SymLinkEntry:
        mode = 0120000;
        break;
    case QZipWriterPrivate::FileEntry:
        mode = 0100000;
        break;
    }
    if (p & (QFileDevice::ReadOwner | QFileDevice::ReadUser))
        mode |= 0400;
    if (p & (QFileDevice::WriteOwner | QFileDevice::WriteUser))
        mode |= 0200;
    if (p & (QFileDevice::ExeOwner | QFileDevice::ExeUser))
        mode |= 0100;
    if (p & QFileDevice::ReadGroup)
        mode |= 040;
    if (p & QFileDevice::WriteGroup)
        mode |= 020;
    if (p & QFileDevice::ExeGroup)
        mode |= 010;
    if (p & QFileDevice::ReadOther)
        mode |= 04;
    if (p & QFileDevice::WriteOther)
        mode |= 02;
    if (p & QFileDevice::ExeOther)
        mode |= 01;
    return mode;
}

quint32 currentDosDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (!now.isValid())
        return 0;
    const QDate date = now.date();
    const QTime time = now.time();
    // Seven bits of years from 1980; anything else would wrap into garbage.
    if (date.year() < 1980 || date.year() > 1980 + 127)
        return 0;
    const quint32 dosTime = quint32(time.hour() * 2048 + time.minute() * 32 + time.second() / 2);
    const quint32 dosDate = quint32((date.year() - 1980) * 512 + date.month() * 32 + date.day());
    return (dosDate << 16) | dosTime;
}

QByteArray deflateRaw(const QByteArray& input, bool* ok)
{
    *ok = false;
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();

    // deflateBound is enough room for one Z_FINISH call to complete.
    const uLong bound = deflateBound(&zs, uLong(input.size()));
    if (bound > uLong(INT_MAX)) {
        deflateEnd(&zs);
        return QByteArray();
    }
    QByteArray out;
    out.resize(int(bound));
    zs.next_in = reinterpret_cast<const Bytef*>(input.constData());
    zs.avail_in = uInt(input.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(bound);
    const int rc = deflate(&zs, Z_FINISH);
    const uLong produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return QByteArray();
    out.resize(int(produced));
    *ok = true;
    return out;
}

} // namespace

bool QZipWriterPrivate::writeBytes(const void* bytes, qint64 size)
{
    return size == 0 || device->write(static_cast<const char*>(bytes), size) == size;
}

void QZipWriterPrivate::writeFailed()
{
    if (!failed)
        qWarning("QZip: Failed to write to the device");
    failed = true;
    status = QZipWriter::StatusWriteFailure;
}

void QZipWriterPrivate::addEntry(EntryType type, const QString& fileName, const QByteArray& contents)
{
    if (finished) {
        qWarning("QZip: Cannot add an entry to a closed archive");
        status = QZipWriter::StatusWriteFailure;
        return;
    }
    if (failed)
        return;
    if (!device->isOpen() && !device->open(QIODevice::WriteOnly)) {
        status = QZipWriter::StatusOpenFailure;
        return;
    }
    if (headers.size() >= MaxEntries) {
        qWarning("QZip: Archive limits exceeded (65535 entries or 4 GiB), skipping entry");
        status = QZipWriter::StatusLimitExceeded;
        return;
    }

    bool deflated = false;
    switch (policyValue) {
    case QZipWriter::DeflateAll:
        deflated = true;
        break;
    case QZipWriter::DeflateLarge:
        deflated = contents.size() >= 64;
        break;
    default:
        break;
    }

    QByteArray data = contents;
    if (deflated) {
        bool ok = false;
        data = deflateRaw(contents, &ok);
        if (!ok) {
            qWarning("QZip: Z_MEM_ERROR: Not enough memory to compress file, skipping");
            return;
        }
    }

    QByteArray name = fileName.toUtf8();
    if (name.size() > 0xffff) {
        qWarning("QZip: Filename is too long, chopping it to 65535 bytes");
        // Cut before a character boundary so the name stays valid UTF-8.
        int cut = 0xffff;
        while (cut > 0 && (uchar(name.at(cut)) & 0xc0) == 0x80)
            --cut;
        name.truncate(cut);
    }

    const qint64 entryEnd = qint64(directoryOffset) + qint64(sizeof(LocalEntryHeader)) + name.size()
        + data.size();
    const qint64 newCentralSize = centralSize + qint64(sizeof(CentralFileHeader)) + name.size();
    if (entryEnd + newCentralSize >= MaxArchiveBytes) {
        qWarning("QZip: Archive limits exceeded (65535 entries or 4 GiB), skipping entry");
        status = QZipWriter::StatusLimitExceeded;
        return;
    }

    FileHeader header;
    CentralFileHeader& h = header.h;
    writeUInt(h.signature, CentralHeaderSignature);
    writeUShort(h.version_made, 0x0300);
    writeUShort(h.version_needed, 20);
    writeUShort(h.general_purpose_bits, FlagUtf8Name);
    writeUShort(h.compression_method, deflated ? MethodDeflated : MethodStored);
    writeUInt(h.last_mod_file, currentDosDateTime());
    writeUInt(h.crc_32, quint32(crc32(crc32(0L, Z_NULL, 0),
                                      reinterpret_cast<const Bytef*>(contents.constData()),
                                      uInt(contents.size()))));
    writeUInt(h.compressed_size, quint32(data.size()));
    writeUInt(h.uncompressed_size, quint32(contents.size()));
    writeUShort(h.file_name_length, quint16(name.size()));
    writeUInt(h.external_file_attributes, unixMode(type, creationPermissionsValue) << 16);
    writeUInt(h.offset_local_header, directoryOffset);
    header.file_name = name;

    // Positions are counted rather than asked for, so sequential devices
    // (pipes, sockets) get correct offsets too.
    const LocalEntryHeader local = h.toLocalHeader();
    if ((!device->isSequential() && !device->seek(directoryOffset))
        || !writeBytes(&local, qint64(sizeof local)) || !writeBytes(name.constData(), name.size())
        || !writeBytes(data.constData(), data.size())) {
        writeFailed();
        return;
    }
    headers.append(header);
    directoryOffset = quint32(entryEnd);
    centralSize = newCentralSize;
}

void QZipWriterPrivate::writeDirectory()
{
    if (!device->isSequential() && !device->seek(directoryOffset)) {
        writeFailed();
        return;
    }
    qint64 size = 0;
    for (const FileHeader& header : qAsConst(headers)) {
        if (!writeBytes(&header.h, qint64(sizeof header.h))
            || !writeBytes(header.file_name.constData(), header.file_name.size())
            || !writeBytes(header.extra_field.constData(), header.extra_field.size())
            || !writeBytes(header.file_comment.constData(), header.file_comment.size())) {
            writeFailed();
            return;
        }
        size += qint64(sizeof header.h) + header.file_name.size() + header.extra_field.size()
            + header.file_comment.size();
    }

    EndOfDirectory eod {};
    writeUInt(eod.signature, EndOfDirectorySignature);
    writeUShort(eod.num_dir_entries_this_disk, quint16(headers.size()));
    writeUShort(eod.num_dir_entries, quint16(headers.size()));
    writeUInt(eod.directory_size, quint32(size));
    writeUInt(eod.dir_start_offset, directoryOffset);
    writeUShort(eod.comment_length, quint16(archiveComment.size()));
    if (!writeBytes(&eod, qint64(sizeof eod))
        || !writeBytes(archiveComment.constData(), archiveComment.size()))
        writeFailed();
}

QZipWriter::QZipWriter(QIODevice* device)
    : d(new QZipWriterPrivate(device, false))
{
}

QZipWriter::QZipWriter(const QString& fileName, QIODevice::OpenMode mode)
{
    auto* file = new QFile(fileName);
    d.reset(new QZipWriterPrivate(file, true));
    if (!file->open(mode))
        d->status = statusFromFileError(file->error());
}

QZipWriter::~QZipWriter()
{
    close();
}

QIODevice* QZipWriter::device() const
{
    return d->device;
}

bool QZipWriter::isWritable() const
{
    return d->device->isWritable();
}

bool QZipWriter::exists() const
{
    if (const auto* file = qobject_cast<const QFile*>(d->device))
        return file->exists();
    return true;
}

QZipWriter::ArchiveStatus QZipWriter::status() const
{
    return d->status;
}

void QZipWriter::setCompressionPolicy(CompressionPolicy policy)
{
    d->policyValue = policy;
}

QZipWriter::CompressionPolicy QZipWriter::compressionPolicy() const
{
    return d->policyValue;
}

void QZipWriter::setCreationPermissions(QFileDevice::Permissions permissions)
{
    d->creationPermissionsValue = permissions;
}

QFileDevice::Permissions QZipWriter::creationPermissions() const
{
    return d->creationPermissionsValue;
}

void QZipWriter::addFile(const QString& fileName, const QByteArray& data)
{
    d->addEntry(QZipWriterPrivate::FileEntry, withSlashes(fileName), data);
}

void QZipWriter::addFile(const QString& fileName, QIODevice* source)
{
    bool openedHere = false;
    if (!(source->openMode() & QIODevice::ReadOnly)) {
        if (!source->open(QIODevice::ReadOnly)) {
            d->status = StatusOpenFailure;
            return;
        }
        openedHere = true;
    }
    const QByteArray data = source->readAll();
    d->addEntry(QZipWriterPrivate::FileEntry, withSlashes(fileName), data);
    if (openedHere)
        source->close();
}

void QZipWriter::addDirectory(const QString& dirName)
{
    QString name = withSlashes(dirName);
    if (!name.endsWith(QLatin1Char('/')))
        name += QLatin1Char('/');
    d->addEntry(QZipWriterPrivate::DirectoryEntry, name, QByteArray());
}

void QZipWriter::addSymLink(const QString& fileName, const QString& destination)
{
    d->addEntry(QZipWriterPrivate::SymLinkEntry, withSlashes(fileName), destination.toLocal8Bit());
}

void QZipWriter::close()
{
    QIODevice* device = d->device;
    if (!device->isOpen())
        return;
    if (device->openMode() & QIODevice::WriteOnly) {
        if (!d->failed && !d->finished)
            d->writeDirectory();
        d->finished = true;
    }
    // A file only learns of most write errors when its buffer is flushed.
    device->close();
    if (const auto* file = qobject_cast<const QFileDevice*>(device)) {
        if (file->error() != QFileDevice::NoError && (d->finished || d->failed))
            d->writeFailed();
    }
}

} // namespace tovk
