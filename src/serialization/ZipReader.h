#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <QVector>

#include <memory>

namespace tovk {

class QZipReaderPrivate;

// Reads single-disk zip archives (stored or deflated entries, no encryption,
// no zip64) from a random-access device. Problems inside the archive are Qt
// warnings starting with "QZip: "; device failures show in status().
class QZipReader
{
public:
    struct FileInfo
    {
        QString path;
        bool isDirectory = false;
        bool isRegularFile = false;
        bool isSymbolicLink = false;
        QFileDevice::Permissions permissions;
        quint32 crcValue = 0;
        qint64 uncompressedSize = 0;
        QDateTime modificationTime;
    };

    enum ArchiveStatus : qint32 {
        StatusOk = 0,
        StatusReadFailure = 1,
        StatusOpenFailure = 2,
        StatusPermissionFailure = 3,
        StatusFileFailure = 4,
    };

    // Entries are held in memory whole; anything declaring more than this
    // is refused rather than trusted.
    static constexpr qint64 MaxEntrySize = qint64(256) * 1024 * 1024;

    explicit QZipReader(QIODevice* device);
    explicit QZipReader(const QString& fileName, QIODevice::OpenMode mode = QIODevice::ReadOnly);
    ~QZipReader();

    QZipReader(const QZipReader&) = delete;
    QZipReader& operator=(const QZipReader&) = delete;

    QIODevice* device() const;
    bool isReadable() const;
    bool exists() const;
    ArchiveStatus status() const;
    void close();

    int count() const;
    QVector<FileInfo> fileInfoList() const;
    FileInfo entryInfoAt(int index) const;
    QByteArray fileData(const QString& fileName) const;
    bool extractAll(const QString& destinationDir) const;

private:
    std::unique_ptr<QZipReaderPrivate> d;
};

} // namespace tovk
