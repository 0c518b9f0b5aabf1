#include "serialization/ZipPrivate.h"

#include <QDate>
#include <QStringList>
#include <QTextCodec>
#include <QTime>
#include <QtGlobal>

#include <cstring>

namespace tovk {

LocalEntryHeader CentralFileHeader::toLocalHeader() const
{
    LocalEntryHeader h {};
    writeUInt(h.signature, LocalHeaderSignature);
    std::memcpy(h.version_needed, version_needed, 2);
    std::memcpy(h.general_purpose_bits, general_purpose_bits, 2);
    std::memcpy(h.compression_method, compression_method, 2);
    std::memcpy(h.last_mod_file, last_mod_file, 4);
    std::memcpy(h.crc_32, crc_32, 4);
    std::memcpy(h.compressed_size, compressed_size, 4);
    std::memcpy(h.uncompressed_size, uncompressed_size, 4);
    std::memcpy(h.file_name_length, file_name_length, 2);
    std::memcpy(h.extra_field_length, extra_field_length, 2);
    return h;
}

QString getFileName(const FileHeader& header)
{
    // A name ends at its first zero byte in either encoding: no file system
    // holds the rest, and the writer's names read back the same.
    const int end = header.file_name.indexOf('\0');
    const QByteArray stored = end < 0 ? header.file_name : header.file_name.left(end);
    if (readUShort(header.h.general_purpose_bits) & FlagUtf8Name) {
        if (header.file_name.isNull())
            return QString();
        return QString::fromUtf8(stored);
    }

    // Names without the UTF-8 flag come from DOS-era tools: prefer their
    // code pages, else Latin-1, which every Qt build has. The codec list is
    // costly, so it is only asked for here.
    static const char* const legacyNames[] = {
        "IBM437", "IBM 437", "CP437", "CP 437", "IBM850", "IBM 850", "CP850", "CP 850",
    };
    const QList<QByteArray> available = QTextCodec::availableCodecs();
    QByteArray codecName("ISO-8859-1");
    for (const char* name : legacyNames) {
        if (available.contains(QByteArray(name))) {
            codecName = name;
            break;
        }
    }
    if (QTextCodec* codec = QTextCodec::codecForName(codecName))
        return codec->toUnicode(stored);
    return QString::fromLatin1(stored);
}

// Entry names are matched and extracted in one canonical form: backslashes
// become slashes; empty and "." segments are dropped; ".." removes the segment
// before it and is dropped when nothing is left to remove. The result is
// relative and can never climb above the archive root, so "./a", "/a", "../a"
// and "x/../a" all become "a", while ".profile" keeps its dot.
QString normalizedEntryPath(const QString& name)
{
    QString slashed = name;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList kept;
    const QStringList segments = slashed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& segment : segments) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(segment);
    }
    return kept.join(QLatin1Char('/'));
}

QZipPrivate::QZipPrivate(QIODevice* dev, bool owns)
    : device(dev)
    , ownsDevice(owns)
{
}

QZipPrivate::~QZipPrivate()
{
    if (ownsDevice)
        delete device;
}

namespace {

enum HostSystem {
    HostFAT = 0,
    HostUnix = 3,
    HostHPFS = 6,
    HostNTFS = 11,
    HostVFAT = 14,
};

QFileDevice::Permissions modeToPermissions(quint32 mode)
{
    QFileDevice::Permissions p;
    if (mode & 0400)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0100)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & 040)
        p |= QFileDevice::ReadGroup;
    if (mode & 020)
        p |= QFileDevice::WriteGroup;
    if (mode & 010)
        p |= QFileDevice::ExeGroup;
    if (mode & 04)
        p |= QFileDevice::ReadOther;
    if (mode & 02)
        p |= QFileDevice::WriteOther;
    if (mode & 01)
        p |= QFileDevice::ExeOther;
    return p;
}

QDateTime fromDosTime(quint32 dosDateTime)
{
    const quint32 time = dosDateTime & 0xffff;
    const quint32 date = dosDateTime >> 16;
    const QTime t(int(time >> 11), int((time >> 5) & 0x3f), int((time & 0x1f) * 2));
    const QDate d(int(1980 + (date >> 9)), int((date >> 5) & 0xf), int(date & 0x1f));
    if (!t.isValid() || !d.isValid())
        return QDateTime();
    return QDateTime(d, t, Qt::LocalTime);
}

} // namespace

QZipReader::FileInfo QZipPrivate::fillFileInfo(int index) const
{
    QZipReader::FileInfo info;
    const FileHeader& header = headers.at(index);
    const quint32 attributes = readUInt(header.h.external_file_attributes);
    const int host = header.h.version_made[1];

    switch (host) {
    case HostFAT:
    case HostHPFS:
    case HostNTFS:
    case HostVFAT: {
        info.isDirectory = (attributes & 0x90) == 0x10;
        info.isRegularFile = !info.isDirectory;
        info.permissions = (attributes & 0x1) ? QFileDevice::Permissions(0x4444)
                                              : QFileDevice::Permissions(0x6666);
        if (info.isDirectory)
            info.permissions |= QFileDevice::Permissions(0x1111);
        break;
    }
    case HostUnix: {
        const quint32 mode = attributes >> 16;
        const quint32 type = mode & 0xf000;
        info.isDirectory = type == 0x4000;
        info.isSymbolicLink = type == 0xa000;
        info.isRegularFile = !info.isDirectory && !info.isSymbolicLink;
        info.permissions = modeToPermissions(mode);
        break;
    }
    default:
        qWarning("QZip: Zip entry format at %d is not supported.", index);
        return QZipReader::FileInfo();
    }

    const QString name = getFileName(header);
    // Some archivers mark folders only by the trailing slash (host FAT with
    // attributes 0), so the name decides whatever the attributes say. An
    // entry with data under such a name is broken and stays a nameless file.
    if (name.endsWith(QLatin1Char('/')) && !info.isDirectory
        && readUInt(header.h.uncompressed_size) == 0) {
        info.isDirectory = true;
        info.isRegularFile = false;
        info.isSymbolicLink = false;
        if (host != HostUnix)
            info.permissions |= QFileDevice::Permissions(0x1111);
    }
    info.path = normalizedEntryPath(name);
    info.crcValue = readUInt(header.h.crc_32);
    info.uncompressedSize = readUInt(header.h.uncompressed_size);
    info.modificationTime = fromDosTime(readUInt(header.h.last_mod_file));
    return info;
}

} // namespace tovk
