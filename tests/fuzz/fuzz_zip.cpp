// Zip archives: the listing, every entry's data, writing it all again and the
// extraction into a fresh folder. Whatever the archive names ("../x", "/x", links that point
// away), nothing may land outside the destination: the folder around the
// destination must stay empty, every link made must point inside, and no
// path an entry's raw name could reach outside may appear.

#include "FuzzSupport.h"

#include "serialization/ZipReader.h"
#include "serialization/ZipWriter.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

quint16 read16(const QByteArray& bytes, int at) {
    return quint16(uchar(bytes.at(at)) | (uchar(bytes.at(at + 1)) << 8));
}

// The entry names as they stand in the input's central and local headers,
// before any reader made sense of them.
QList<QByteArray> rawNames(const QByteArray& bytes) {
    QList<QByteArray> names;
    for (int at = 0; at + 46 <= bytes.size(); ++at) {
        if (bytes.at(at) != 'P' || bytes.at(at + 1) != 'K')
            continue;
        if (bytes.at(at + 2) == 1 && bytes.at(at + 3) == 2)
            names.append(bytes.mid(at + 46, read16(bytes, at + 28)));
        else if (bytes.at(at + 2) == 3 && bytes.at(at + 3) == 4)
            names.append(bytes.mid(at + 30, read16(bytes, at + 26)));
    }
    return names;
}

bool isInside(const QString& path, const QString& root) {
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// Where each raw name would land if taken literally, when that is outside
// the sandbox.
QStringList literalTargets(const QList<QByteArray>& names, const QString& destination,
                           const QString& sandbox) {
    QStringList targets;
    for (const QByteArray& raw : names) {
        for (const QString& decoded : {QString::fromUtf8(raw), QString::fromLatin1(raw)}) {
            QString name = decoded;
            name.replace(QLatin1Char('\\'), QLatin1Char('/'));
            const int zero = name.indexOf(QChar(0));
            if (zero >= 0)
                name.truncate(zero);
            if (name.isEmpty())
                continue;
            const QString target = QDir::cleanPath(
                QDir::isAbsolutePath(name) ? name : destination + QLatin1Char('/') + name);
            if (!isInside(target, sandbox))
                targets.append(target);
        }
    }
    return targets;
}

[[noreturn]] void escaped(const char* what, const QString& path) {
    std::fprintf(stderr, "Extraction escaped its destination: %s %s\n", what,
                 path.toLocal8Bit().constData());
    std::abort();
}

void checkSandbox(const QString& sandbox, const QString& destination) {
    QDirIterator it(sandbox, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (!isInside(path, destination) && path != QFileInfo(destination).path())
            escaped("entry outside the destination:", path);
        if (!info.isSymLink())
            continue;
        // A link that points away is a way out for whatever follows it.
        const QString canonical = info.canonicalFilePath();
        const QString pointsTo =
            canonical.isEmpty() ? QDir::cleanPath(info.symLinkTarget()) : canonical;
        if (!isInside(pointsTo, destination))
            escaped("link pointing outside:", path + QStringLiteral(" -> ") + pointsTo);
    }
}

void extract(const tovk::QZipReader& reader, const QByteArray& input) {
    QTemporaryDir sandboxDir;
    if (!sandboxDir.isValid())
        std::abort();
    const QString sandbox = QFileInfo(sandboxDir.path()).canonicalFilePath();
    const QString destination = sandbox + QStringLiteral("/inner/destination");
    QDir().mkpath(destination);

    const QStringList outside = literalTargets(rawNames(input), destination, sandbox);
    QSet<QString> existedBefore;
    for (const QString& path : outside)
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            existedBefore.insert(path);

    reader.extractAll(destination);

    checkSandbox(sandbox, destination);
    for (const QString& path : outside)
        if ((QFileInfo::exists(path) || QFileInfo(path).isSymLink()) &&
            !existedBefore.contains(path))
            escaped("entry written at", path);
}

// What was read is written again with the program's zip writer and read
// back: every file and directory must come back under its name, files with
// their data.
void rewrite(const tovk::QZipReader& reader) {
    QByteArray archive;
    QBuffer output(&archive);
    output.open(QIODevice::WriteOnly);
    QStringList names;
    QList<QByteArray> contents;
    {
        tovk::QZipWriter writer(&output);
        writer.setCompressionPolicy(tovk::QZipWriter::DeflateLarge);
        QSet<QString> seen;
        for (const auto& info : reader.fileInfoList()) {
            // A lookup by name finds the first entry of a name; a name longer
            // than the format allows is cut by the writer.
            if (info.path.isEmpty() || seen.contains(info.path) ||
                info.path.toUtf8().size() > 0xfff0)
                continue;
            seen.insert(info.path);
            if (info.isDirectory) {
                writer.addDirectory(info.path);
                names.append(info.path);
                contents.append(QByteArray());
            } else if (info.isRegularFile) {
                const QByteArray data = reader.fileData(info.path);
                if (data.size() != info.uncompressedSize)
                    continue; // unreadable: nothing to write
                writer.addFile(info.path, data);
                names.append(info.path);
                contents.append(data);
            }
        }
        writer.close();
        if (writer.status() != tovk::QZipWriter::StatusOk)
            std::abort();
    }
    QBuffer input(&archive);
    input.open(QIODevice::ReadOnly);
    const tovk::QZipReader again(&input);
    const auto infos = again.fileInfoList();
    if (infos.size() != names.size()) {
        std::fprintf(stderr, "Rewritten archive holds %d entries instead of %d\n",
                     int(infos.size()), int(names.size()));
        std::abort();
    }
    for (int i = 0; i < infos.size(); ++i) {
        if (infos.at(i).path != names.at(i) ||
            (!infos.at(i).isDirectory && again.fileData(names.at(i)) != contents.at(i))) {
            std::fprintf(stderr, "Rewritten entry %d differs: %s\n", i,
                         names.at(i).toUtf8().constData());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zazure::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray input = zazure::fuzz::bytesOf(data, size);
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    const tovk::QZipReader reader(&buffer);

    const int count = reader.count();
    const auto infos = reader.fileInfoList();
    if (infos.size() != count)
        std::abort();
    for (int i = 0; i < count; ++i)
        reader.fileData(reader.entryInfoAt(i).path);
    rewrite(reader);
    extract(reader, input);
    return 0;
}
