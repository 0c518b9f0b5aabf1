#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <memory>

namespace tovk {

class QZipWriterPrivate;

// Writes zip archives entry by entry; the central directory follows on
// close() (or destruction). Names are stored in UTF-8, attributes in Unix
// form. Classic 32-bit archives only: entries that would push the archive past
// 65535 entries or 4 GiB are refused with StatusLimitExceeded.
class QZipWriter
{
public:
    enum ArchiveStatus : qint32 {
        StatusOk = 0,
        StatusWriteFailure = 1,
        StatusOpenFailure = 2,
        StatusPermissionFailure = 3,
        StatusFileFailure = 4,
        StatusLimitExceeded = 5,
    };

    enum CompressionPolicy : qint32 {
        DeflateAll = 0,
        StoreAll = 1,
        DeflateLarge = 2,
    };

    explicit QZipWriter(QIODevice* device);
    explicit QZipWriter(const QString& fileName,
                        QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate);
    ~QZipWriter();

    QZipWriter(const QZipWriter&) = delete;
    QZipWriter& operator=(const QZipWriter&) = delete;

    QIODevice* device() const;
    bool isWritable() const;
    bool exists() const;
    ArchiveStatus status() const;

    void setCompressionPolicy(CompressionPolicy policy);
    CompressionPolicy compressionPolicy() const;
    void setCreationPermissions(QFileDevice::Permissions permissions);
    QFileDevice::Permissions creationPermissions() const;

    void addFile(const QString& fileName, const QByteArray& data);
    void addFile(const QString& fileName, QIODevice* device);
    void addDirectory(const QString& dirName);
    void addSymLink(const QString& fileName, const QString& destination);

    void close();

private:
    std::unique_ptr<QZipWriterPrivate> d;
};

} // namespace tovk
