#include "serialization/ZipReader.h"

#include "serialization/ZipPrivate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#define ZLIB_CONST
#include <zlib.h>

#include <cstring>

namespace tovk {

class QZipReaderPrivate : public QZipPrivate
{
public:
    using QZipPrivate::QZipPrivate;

    void scanFiles();
    int findEntry(const QString& name) const;
    QByteArray entryData(int index, bool* ok) const;

    QZipReader::ArchiveStatus status = QZipReader::StatusOk;
    // Bytes before the archive proper (a self-extracting stub) that its
    // offsets do not count.
    qint64 prefixLength = 0;
};

namespace {

QZipReader::ArchiveStatus statusFromFileError(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::ReadError:
        return QZipReader::StatusReadFailure;
    case QFileDevice::OpenError:
        return QZipReader::StatusOpenFailure;
    case QFileDevice::PermissionsError:
        return QZipReader::StatusPermissionFailure;
    default:
        return QZipReader::StatusFileFailure;
    }
}

// Raw deflate data into exactly `declared` bytes. The output never grows past
// declared + 1 bytes: reaching that extra byte proves the stream lies about
// its size, so a bomb costs at most the declared size (itself capped).
QByteArray inflateBounded(const QByteArray& compressed, qint64 declared, bool* ok)
{
    *ok = false;
    const qint64 limit = declared + 1;
    // A deflate stream expands at most about 1032:1, so a small stream that
    // claims a huge size does not get the whole claim allocated up front.
    qint64 capacity = qMin(limit, qint64(compressed.size()) * 1032 + 1024);
    QByteArray out;
    out.resize(int(capacity));

    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    int rc = inflateInit2(&zs, -MAX_WBITS);
    if (rc != Z_OK) {
        if (rc == Z_MEM_ERROR)
            qWarning("QZip: Z_MEM_ERROR: Not enough memory");
        else
            qWarning("QZip: Z_DATA_ERROR: Input data is corrupted");
        return QByteArray();
    }
    zs.next_in = reinterpret_cast<const Bytef*>(compressed.constData());
    zs.avail_in = uInt(compressed.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(capacity);

    const char* failure = nullptr;
    for (;;) {
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
            break;
        if (rc == Z_OK || rc == Z_BUF_ERROR) {
            if (zs.avail_out == 0) {
                if (capacity >= limit) {
                    failure = "QZip: Inflated data exceeds the declared size";
                    break;
                }
                capacity = qMin(limit, capacity * 2);
                out.resize(int(capacity));
                zs.next_out = reinterpret_cast<Bytef*>(out.data()) + zs.total_out;
                zs.avail_out = uInt(capacity - qint64(zs.total_out));
                continue;
            }
            // Output room left but no way forward: the input ended early.
            failure = "QZip: Z_DATA_ERROR: Input data is corrupted";
            break;
        }
        failure = rc == Z_MEM_ERROR ? "QZip: Z_MEM_ERROR: Not enough memory"
                                    : "QZip: Z_DATA_ERROR: Input data is corrupted";
        break;
    }
    const qint64 produced = qint64(zs.total_out);
    inflateEnd(&zs);

    if (!failure && produced > declared)
        failure = "QZip: Inflated data exceeds the declared size";
    if (failure) {
        qWarning("%s", failure);
        return QByteArray();
    }
    out.resize(int(produced));
    *ok = true;
    return out;
}

const QFileDevice::Permissions OwnerFullAccess =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString joinPath(const QString& dir, const QString& name)
{
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

QString parentPath(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Where `relative` below the canonical directory `base` really lands once the
// symbolic links already on disk are followed. Empty when a link on the way
// dangles: creating through a dangling link writes wherever it points.
QString landingPath(const QString& base, const QString& relative)
{
    QString current = base;
    const QStringList segments = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& segment : segments) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            current = parentPath(current);
            continue;
        }
        const QString next = joinPath(current, segment);
        const QFileInfo info(next);
        if (info.isSymLink()) {
            current = info.canonicalFilePath();
            if (current.isEmpty())
                return QString();
        } else {
            current = next;
        }
    }
    return current;
}

quint64 readUInt64(const uchar* p)
{
    return quint64(readUInt(p)) | (quint64(readUInt(p + 4)) << 32);
}

constexpr quint32 Zip64EndSignature = 0x06064b50;
constexpr quint32 Zip64LocatorSignature = 0x07064b50;
constexpr qint64 Zip64EndSize = 56;
constexpr qint64 Zip64LocatorSize = 20;

// Central fields too small for their value hold all ones and the value sits
// in the zip64 extra field, in field order; values that fit 32 bits are put
// back, larger ones stay marked and fail later as too large.
void applyZip64Extra(FileHeader* header)
{
    const QByteArray& extra = header->extra_field;
    const uchar* bytes = reinterpret_cast<const uchar*>(extra.constData());
    int at = 0;
    while (at + 4 <= extra.size()) {
        const int id = readUShort(bytes + at);
        const int length = readUShort(bytes + at + 2);
        const int end = qMin(extra.size(), at + 4 + length);
        if (id == 0x0001) {
            int field = at + 4;
            for (uchar* value : { header->h.uncompressed_size, header->h.compressed_size,
                                  header->h.offset_local_header }) {
                if (readUInt(value) != 0xffffffffu)
                    continue;
                if (field + 8 > end)
                    return;
                const quint64 wide = readUInt64(bytes + field);
                field += 8;
                if (wide < 0xffffffffu)
                    writeUInt(value, quint32(wide));
            }
            return;
        }
        at = end;
    }
}

bool isInside(const QString& path, const QString& root)
{
    if (path.isEmpty())
        return false;
    if (root == QLatin1String("/"))
        return true;
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

void QZipReaderPrivate::scanFiles()
{
    if (!indexDirty)
        return;
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) {
        status = QZipReader::StatusOpenFailure;
        return;
    }
    if (!(device->openMode() & QIODevice::ReadOnly)) {
        status = QZipReader::StatusReadFailure;
        return;
    }
    indexDirty = false;
    // Anything below that leaves the index unread is a failure, not an empty archive.
    status = QZipReader::StatusReadFailure;

    // A stub may stand before the first local header, so its absence alone
    // proves nothing; it only names the warning when no end record is found.
    uchar signature[4];
    const bool startsLikeZip = device->seek(0)
        && device->read(reinterpret_cast<char*>(signature), 4) == 4
        && readUInt(signature) == LocalHeaderSignature;

    // The end record sits in the last 22 + 65535 bytes (the longest comment).
    const qint64 size = device->size();
    const qint64 endRecordSize = qint64(sizeof(EndOfDirectory));
    const qint64 tailStart = qMax<qint64>(0, size - endRecordSize - 0xffff);
    QByteArray tail;
    if (size >= endRecordSize && device->seek(tailStart))
        tail = device->read(size - tailStart);
    qint64 found = -1;
    int trailing = 0;
    if (tail.size() == size - tailStart) {
        const uchar* bytes = reinterpret_cast<const uchar*>(tail.constData());
        for (trailing = 0; trailing <= 0xffff; ++trailing) {
            const qint64 at = tail.size() - endRecordSize - trailing;
            if (at < 0)
                break;
            if (readUInt(bytes + at) == EndOfDirectorySignature) {
                found = at;
                break;
            }
        }
    }
    if (found < 0) {
        if (startsLikeZip)
            qWarning("QZip: EndOfDirectory not found");
        else
            qWarning("QZip: not a zip file!");
        return;
    }
    EndOfDirectory eod;
    std::memcpy(&eod, tail.constData() + found, sizeof eod);
    if (readUShort(eod.this_disk) != 0 || readUShort(eod.start_of_directory_disk) != 0) {
        qWarning("QZip: split archives are not supported");
        return;
    }

    const int commentLength = readUShort(eod.comment_length);
    if (commentLength != trailing) {
        qWarning("QZip: failed to parse zip file.");
        trailing = qMin(trailing, commentLength);
    }
    archiveComment = tail.mid(int(found + endRecordSize), trailing);

    qint64 total = readUShort(eod.num_dir_entries);
    qint64 directoryStart = qint64(readUInt(eod.dir_start_offset));
    qint64 directorySize = qint64(readUInt(eod.directory_size));
    // The directory ends where the end record (or its zip64 form) starts; any
    // gap is a prefix the offsets leave out (a stub prepended unadjusted).
    qint64 directoryFollowedBy = tailStart + found;

    // A zip64 locator right before the end record points to the zip64 end
    // record, which holds the real counts and offsets.
    const qint64 locatorAt = tailStart + found - Zip64LocatorSize;
    uchar locator[Zip64LocatorSize];
    if (locatorAt >= 0 && device->seek(locatorAt)
        && device->read(reinterpret_cast<char*>(locator), Zip64LocatorSize) == Zip64LocatorSize
        && readUInt(locator) == Zip64LocatorSignature) {
        if (readUInt(locator + 4) != 0 || readUInt(locator + 16) > 1) {
            qWarning("QZip: split archives are not supported");
            return;
        }
        // The stated offset misses any prefix; the record usually ends at the locator.
        const quint64 stated = readUInt64(locator + 8);
        uchar record[Zip64EndSize];
        bool ok = false;
        for (const qint64 at : { qint64(qMin<quint64>(stated, quint64(size))),
                                 locatorAt - Zip64EndSize }) {
            if (at >= 0 && device->seek(at)
                && device->read(reinterpret_cast<char*>(record), Zip64EndSize) == Zip64EndSize
                && readUInt(record) == Zip64EndSignature) {
                directoryFollowedBy = at;
                ok = true;
                break;
            }
        }
        if (!ok) {
            qWarning("QZip: zip64 end record not found");
            return;
        }
        if (readUInt(record + 16) != 0 || readUInt(record + 20) != 0) {
            qWarning("QZip: split archives are not supported");
            return;
        }
        const quint64 wideTotal = readUInt64(record + 32);
        const quint64 wideSize = readUInt64(record + 40);
        const quint64 wideStart = readUInt64(record + 48);
        if (wideTotal > quint64(size) || wideSize > quint64(size) || wideStart > quint64(size)) {
            qWarning("QZip: Failed to read complete header, index may be incomplete");
            return;
        }
        total = qint64(wideTotal);
        directorySize = qint64(wideSize);
        directoryStart = qint64(wideStart);
    }

    if (total == 0) {
        status = QZipReader::StatusOk;
        return;
    }
    prefixLength = qMax<qint64>(0, directoryFollowedBy - (directoryStart + directorySize));
    if (!device->seek(directoryStart + prefixLength)) {
        qWarning("QZip: Failed to read complete header, index may be incomplete");
        return;
    }

    for (qint64 i = 0; i < total; ++i) {
        FileHeader header;
        const qint64 headerSize = qint64(sizeof header.h);
        if (device->read(reinterpret_cast<char*>(&header.h), headerSize) != headerSize) {
            qWarning("QZip: Failed to read complete header, index may be incomplete");
            break;
        }
        if (readUInt(header.h.signature) != CentralHeaderSignature) {
            qWarning("QZip: invalid header signature, index may be incomplete");
            break;
        }
        const int nameLength = readUShort(header.h.file_name_length);
        header.file_name = device->read(nameLength);
        if (header.file_name.size() != nameLength) {
            qWarning("QZip: Failed to read filename from zip index, index may be incomplete");
            break;
        }
        const int extraLength = readUShort(header.h.extra_field_length);
        header.extra_field = device->read(extraLength);
        if (header.extra_field.size() != extraLength) {
            qWarning("QZip: Failed to read extra field in zip file, skipping file, index may be incomplete");
            break;
        }
        const int commentLen = readUShort(header.h.file_comment_length);
        header.file_comment = device->read(commentLen);
        if (header.file_comment.size() != commentLen) {
            qWarning("QZip: Failed to read read file comment, index may be incomplete");
            break;
        }
        applyZip64Extra(&header);
        headers.append(header);
    }
    if (!headers.isEmpty())
        status = QZipReader::StatusOk;
}

// The stored name wins; failing that, the first entry whose normalised name
// matches, so "a/b" also finds an entry stored as "./a/b" or "a\b".
int QZipReaderPrivate::findEntry(const QString& name) const
{
    const QString wanted = normalizedEntryPath(name);
    int normalizedMatch = -1;
    for (int i = 0; i < headers.size(); ++i) {
        const QString stored = getFileName(headers.at(i));
        if (stored == name)
            return i;
        if (normalizedMatch < 0 && !wanted.isEmpty() && normalizedEntryPath(stored) == wanted)
            normalizedMatch = i;
    }
    return normalizedMatch;
}

QByteArray QZipReaderPrivate::entryData(int index, bool* ok) const
{
    *ok = false;
    const FileHeader& header = headers.at(index);

    const qint64 localOffset = qint64(readUInt(header.h.offset_local_header)) + prefixLength;
    LocalEntryHeader local;
    const qint64 localSize = qint64(sizeof local);
    if (!device->isOpen() || !device->isReadable() || !device->seek(localOffset)
        || device->read(reinterpret_cast<char*>(&local), localSize) != localSize) {
        qWarning("QZip: Failed to read local header");
        return QByteArray();
    }
    if (readUInt(local.signature) != LocalHeaderSignature) {
        qWarning("QZip: invalid local header signature");
        return QByteArray();
    }
    const qint64 dataStart = localOffset + localSize + readUShort(local.file_name_length)
        + readUShort(local.extra_field_length);

    if (readUShort(header.h.general_purpose_bits) & FlagEncrypted) {
        qWarning("QZip: Unsupported encryption method is needed to extract the data.");
        return QByteArray();
    }
    const int method = readUShort(local.compression_method);
    if (method != MethodStored && method != MethodDeflated) {
        qWarning("QZip: Unsupported compression method %d is needed to extract the data.", method);
        return QByteArray();
    }

    const qint64 compressedSize = readUInt(header.h.compressed_size);
    const qint64 uncompressedSize = readUInt(header.h.uncompressed_size);
    if (compressedSize > QZipReader::MaxEntrySize || uncompressedSize > QZipReader::MaxEntrySize) {
        qWarning("QZip: Entry is too large to extract");
        return QByteArray();
    }
    // Checked before reading so that a lying size cannot make us allocate it.
    if (dataStart + compressedSize > device->size() || !device->seek(dataStart)) {
        qWarning("QZip: Entry data is truncated");
        return QByteArray();
    }
    QByteArray compressed = device->read(compressedSize);
    if (compressed.size() != compressedSize) {
        qWarning("QZip: Entry data is truncated");
        return QByteArray();
    }

    QByteArray data;
    if (method == MethodStored) {
        if (compressed.size() > uncompressedSize)
            compressed.truncate(int(uncompressedSize));
        data = compressed;
    } else {
        bool inflated = false;
        data = inflateBounded(compressed, uncompressedSize, &inflated);
        if (!inflated)
            return QByteArray();
    }

    if (data.size() != uncompressedSize) {
        qWarning("QZip: Entry size does not match the declared size");
        return QByteArray();
    }
    const quint32 crc = quint32(crc32(crc32(0L, Z_NULL, 0),
                                      reinterpret_cast<const Bytef*>(data.constData()),
                                      uInt(data.size())));
    if (crc != readUInt(header.h.crc_32)) {
        qWarning("QZip: CRC-32 mismatch, entry data is corrupted");
        return QByteArray();
    }
    *ok = true;
    return data;
}

QZipReader::QZipReader(QIODevice* device)
    : d(new QZipReaderPrivate(device, false))
{
}

QZipReader::QZipReader(const QString& fileName, QIODevice::OpenMode mode)
{
    auto* file = new QFile(fileName);
    d.reset(new QZipReaderPrivate(file, true));
    if (!file->open(mode))
        d->status = statusFromFileError(file->error());
}

QZipReader::~QZipReader()
{
    d->device->close();
}

QIODevice* QZipReader::device() const
{
    return d->device;
}

bool QZipReader::isReadable() const
{
    return d->device->isReadable();
}

bool QZipReader::exists() const
{
    if (const auto* file = qobject_cast<const QFile*>(d->device))
        return file->exists();
    return true;
}

QZipReader::ArchiveStatus QZipReader::status() const
{
    return d->status;
}

void QZipReader::close()
{
    d->device->close();
}

int QZipReader::count() const
{
    d->scanFiles();
    return d->headers.size();
}

QVector<QZipReader::FileInfo> QZipReader::fileInfoList() const
{
    d->scanFiles();
    QVector<FileInfo> infos;
    infos.reserve(d->headers.size());
    for (int i = 0; i < d->headers.size(); ++i)
        infos.append(d->fillFileInfo(i));
    return infos;
}

QZipReader::FileInfo QZipReader::entryInfoAt(int index) const
{
    d->scanFiles();
    if (index < 0 || index >= d->headers.size())
        return FileInfo();
    return d->fillFileInfo(index);
}

QByteArray QZipReader::fileData(const QString& fileName) const
{
    d->scanFiles();
    const int index = d->findEntry(fileName);
    if (index < 0)
        return QByteArray();
    bool ok = false;
    return d->entryData(index, &ok);
}

// Every path created, written or linked is checked against the canonical
// destination at the moment of use, following the links already on disk, so
// neither ".." nor a link made by an earlier entry (or left there before) can
// lead outside. Entry data is read and verified before its target is touched.
bool QZipReader::extractAll(const QString& destinationDir) const
{
    const QVector<FileInfo> entries = fileInfoList();
    if (d->status != StatusOk)
        return false;
    if (entries.isEmpty())
        return true;

    // An entry that could not be described would otherwise vanish silently.
    for (const FileInfo& entry : entries) {
        if (!entry.isDirectory && !entry.isRegularFile && !entry.isSymbolicLink)
            return false;
    }

    if (!QDir().mkpath(destinationDir))
        return false;
    const QString root = QFileInfo(destinationDir).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QDir rootDir(root);

    for (const FileInfo& entry : entries) {
        if (!entry.isDirectory || entry.path.isEmpty())
            continue; // an empty path is the destination itself
        const QString target = landingPath(root, entry.path);
        if (!isInside(target, root) || !rootDir.mkpath(entry.path))
            return false;
        // The extracting user keeps full access to the directories it made,
        // else the files that belong below a read-only one could not follow.
        if (!QFile::setPermissions(target, entry.permissions | OwnerFullAccess))
            return false;
    }

    for (int i = 0; i < entries.size(); ++i) {
        const FileInfo& entry = entries.at(i);
        if (!entry.isSymbolicLink)
            continue;
        if (entry.path.isEmpty())
            return false;
        bool ok = false;
        QByteArray data = d->entryData(i, &ok);
        if (!ok)
            return false;
        const int zero = data.indexOf('\0');
        if (zero >= 0)
            data.truncate(zero);
        const QString linkTarget = QString::fromLocal8Bit(data);
        if (linkTarget.isEmpty())
            return false;

        const int slash = entry.path.lastIndexOf(QLatin1Char('/'));
        const QString parent = landingPath(root, slash < 0 ? QString() : entry.path.left(slash));
        if (!isInside(parent, root))
            return false;
        QDir().mkpath(parent);
        const QString pointsTo =
            landingPath(QDir::isAbsolutePath(linkTarget) ? QStringLiteral("/") : parent, linkTarget);
        if (!isInside(pointsTo, root))
            return false;
        if (!QFile::link(linkTarget, joinPath(parent, entry.path.mid(slash + 1))))
            return false;
    }

    for (int i = 0; i < entries.size(); ++i) {
        const FileInfo& entry = entries.at(i);
        if (!entry.isRegularFile)
            continue;
        if (entry.path.isEmpty())
            return false;
        bool ok = false;
        const QByteArray data = d->entryData(i, &ok);
        if (!ok)
            return false;
        // Archives need not list the folders of their files, so make them here.
        const int slash = entry.path.lastIndexOf(QLatin1Char('/'));
        if (slash > 0) {
            const QString parent = landingPath(root, entry.path.left(slash));
            if (!isInside(parent, root) || !QDir().mkpath(parent))
                return false;
        }
        const QString target = landingPath(root, entry.path);
        if (!isInside(target, root))
            return false;
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (file.write(data) != data.size() || !file.setPermissions(entry.permissions))
            return false;
        file.close();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    return true;
}

} // namespace tovk
