#pragma once

// Internal to the zip reader and writer: on-disk record images and the
// state the two share. Not installed, not for other modules.

#include "serialization/ZipReader.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QVector>

namespace tovk {

inline quint16 readUShort(const uchar* p)
{
    return quint16(p[0] | (p[1] << 8));
}

inline quint32 readUInt(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

inline void writeUShort(uchar* p, quint16 value)
{
    p[0] = uchar(value & 0xff);
    p[1] = uchar((value >> 8) & 0xff);
}

inline void writeUInt(uchar* p, quint32 value)
{
    p[0] = uchar(value & 0xff);
    p[1] = uchar((value >> 8) & 0xff);
    p[2] = uchar((value >> 16) & 0xff);
    p[3] = uchar((value >> 24) & 0xff);
}

constexpr quint32 LocalHeaderSignature = 0x04034b50;
constexpr quint32 CentralHeaderSignature = 0x02014b50;
constexpr quint32 EndOfDirectorySignature = 0x06054b50;

constexpr quint16 FlagEncrypted = 0x0001;
constexpr quint16 FlagUtf8Name = 0x0800;

constexpr quint16 MethodStored = 0;
constexpr quint16 MethodDeflated = 8;

// The records are byte images exactly as they stand in the file; all members
// are byte arrays, so there is no padding and every integer is little-endian.
struct LocalEntryHeader
{
    uchar signature[4];
    uchar version_needed[2];
    uchar general_purpose_bits[2];
    uchar compression_method[2];
    uchar last_mod_file[4];
    uchar crc_32[4];
    uchar compressed_size[4];
    uchar uncompressed_size[4];
    uchar file_name_length[2];
    uchar extra_field_length[2];
};
static_assert(sizeof(LocalEntryHeader) == 30, "local header is 30 bytes");

struct CentralFileHeader
{
    uchar signature[4];
    uchar version_made[2];
    uchar version_needed[2];
    uchar general_purpose_bits[2];
    uchar compression_method[2];
    uchar last_mod_file[4];
    uchar crc_32[4];
    uchar compressed_size[4];
    uchar uncompressed_size[4];
    uchar file_name_length[2];
    uchar extra_field_length[2];
    uchar file_comment_length[2];
    uchar disk_start[2];
    uchar internal_file_attributes[2];
    uchar external_file_attributes[4];
    uchar offset_local_header[4];

    LocalEntryHeader toLocalHeader() const;
};
static_assert(sizeof(CentralFileHeader) == 46, "central header is 46 bytes");

struct EndOfDirectory
{
    uchar signature[4];
    uchar this_disk[2];
    uchar start_of_directory_disk[2];
    uchar num_dir_entries_this_disk[2];
    uchar num_dir_entries[2];
    uchar directory_size[4];
    uchar dir_start_offset[4];
    uchar comment_length[2];
};
static_assert(sizeof(EndOfDirectory) == 22, "end record is 22 bytes");

// One central directory entry with its variable-length parts.
struct FileHeader
{
    CentralFileHeader h {};
    QByteArray file_name;
    QByteArray extra_field;
    QByteArray file_comment;
};

QString getFileName(const FileHeader& header);

// Canonical form of an entry name, used for listing, lookup and extraction.
QString normalizedEntryPath(const QString& name);

class QZipPrivate
{
public:
    QZipPrivate(QIODevice* dev, bool owns);
    virtual ~QZipPrivate();
    QZipPrivate(const QZipPrivate&) = delete;
    QZipPrivate& operator=(const QZipPrivate&) = delete;

    QZipReader::FileInfo fillFileInfo(int index) const;

    QIODevice* device;
    bool ownsDevice;
    bool indexDirty = true;
    QVector<FileHeader> headers;
    QByteArray archiveComment;
    quint32 directoryOffset = 0;
};

} // namespace tovk
