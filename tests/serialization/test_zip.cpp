#include "serialization/ZipReader.h"
#include "serialization/ZipTestSupport.h"
#include "serialization/ZipWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>

using tovk::QZipReader;
using tovk::QZipWriter;
using namespace ziptest;

namespace {

const QString kCrc = QStringLiteral("QZip: CRC-32 mismatch, entry data is corrupted");
const QString kExceeds = QStringLiteral("QZip: Inflated data exceeds the declared size");
const QString kTooLarge = QStringLiteral("QZip: Entry is too large to extract");
const QString kSizeMismatch = QStringLiteral("QZip: Entry size does not match the declared size");
const QString kTruncated = QStringLiteral("QZip: Entry data is truncated");
const QString kDataError = QStringLiteral("QZip: Z_DATA_ERROR: Input data is corrupted");
const QString kLocalRead = QStringLiteral("QZip: Failed to read local header");
const QString kLocalSignature = QStringLiteral("QZip: invalid local header signature");
const QString kNotZip = QStringLiteral("QZip: not a zip file!");
const QString kNoEnd = QStringLiteral("QZip: EndOfDirectory not found");
const QString kParse = QStringLiteral("QZip: failed to parse zip file.");
const QString kShortHeader = QStringLiteral("QZip: Failed to read complete header, index may be incomplete");
const QString kWriteFailed = QStringLiteral("QZip: Failed to write to the device");
const QString kLimits = QStringLiteral("QZip: Archive limits exceeded (65535 entries or 4 GiB), skipping entry");

QByteArray binaryBlob()
{
    QByteArray blob;
    for (int i = 0; i < 300; ++i)
        for (int b = 0; b < 256; ++b)
            blob.append(char((b * 7 + i) & 0xff));
    return blob;
}

// Bytes that deflate cannot shrink.
QByteArray incompressible(int size)
{
    QByteArray out;
    quint32 x = 2463534242u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out.append(char(x & 0xff));
    }
    return out;
}

QVector<CentralRecord> recordsOf(const QByteArray& zip)
{
    QVector<CentralRecord> records;
    if (!parseArchive(zip, &records))
        records.clear();
    return records;
}

QByteArray readEntry(const QByteArray& zip, const QString& name, QStringList* warnings = nullptr)
{
    QByteArray bytes = zip;
    QBuffer buffer(&bytes);
    WarningCapture capture;
    QZipReader reader(&buffer);
    const QByteArray data = reader.fileData(name);
    if (warnings)
        *warnings = capture.zipWarnings();
    return data;
}

// A sink that cannot seek, like a pipe or a socket.
class SequentialSink : public QIODevice
{
public:
    QByteArray bytes;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        bytes.append(data, int(len));
        return len;
    }
};

QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// After an extraction into root/dest: every file holds its own name and
// nothing landed beside dest. Empty when so, else what is wrong.
QString extractionMismatch(const QString& root, const QString& dest, const QStringList& files)
{
    for (const QString& rel : files) {
        QFile f(dest + QLatin1Char('/') + rel);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot open ") + f.fileName();
        if (f.readAll() != QFileInfo(rel).fileName().toUtf8())
            return QStringLiteral("wrong content in ") + f.fileName();
    }
    if (entriesOf(root) != QStringList { "dest" })
        return QStringLiteral("beside the destination: ") + entriesOf(root).join(QLatin1Char(' '));
    return QString();
}

} // namespace

class TestZip : public QObject
{
    Q_OBJECT

private slots:
    // writer -> reader
    void roundTrip_data();
    void roundTrip();
    void compressionPolicy_data();
    void compressionPolicy();
    void writerRecords_data();
    void writerRecords();
    void writerEntryNames_data();
    void writerEntryNames();
    void writerChopsLongNamesOnCharacterBoundary();
    void writerKeepsDuplicates();
    void addFileFromDevice_data();
    void addFileFromDevice();
    void emptyArchive();
    void sequentialDevice();
    void entryCountLimit();
    void writeFailures_data();
    void writeFailures();

    // reader on hand-made bytes
    void entryDescriptions_data();
    void entryDescriptions();
    void pathNormalisation_data();
    void pathNormalisation();
    void fileDataLookup_data();
    void fileDataLookup();
    void modificationTimes_data();
    void modificationTimes();
    void storedNames_data();
    void storedNames();
    void entryInfoOutOfRange();
    void indexErrors_data();
    void indexErrors();
    void entryDataErrors_data();
    void entryDataErrors();
    void readerDeviceStates();
    void readerByFileName();
    void closeKeepsIndex();

    // extraction
    void extractAllRoundTrip();
    void extractConfinement_data();
    void extractConfinement();
    void extractFailures_data();
    void extractFailures();
    void extractMakesMissingFolders_data();
    void extractMakesMissingFolders();
    void trailingSlashIsFolder_data();
    void trailingSlashIsFolder();
    void unreadableIndexIsAnError_data();
    void unreadableIndexIsAnError();
};

// ---------------------------------------------------------------- writer -> reader

void TestZip::roundTrip_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QVector<quint32>>("methods");

    // entries: docs/, docs/readme.txt (100 bytes), docs/empty.txt, bin/blob.bin, latest
    QTest::newRow("deflate all") << int(QZipWriter::DeflateAll) << QVector<quint32> { 8, 8, 8, 8, 8 };
    QTest::newRow("store all") << int(QZipWriter::StoreAll) << QVector<quint32> { 0, 0, 0, 0, 0 };
    QTest::newRow("deflate large") << int(QZipWriter::DeflateLarge) << QVector<quint32> { 0, 8, 0, 8, 0 };
    QTest::newRow("unknown policy stores") << 7 << QVector<quint32> { 0, 0, 0, 0, 0 };
}

void TestZip::roundTrip()
{
    QFETCH(int, policy);
    QFETCH(QVector<quint32>, methods);

    const QByteArray readme = QByteArray("Worktime terminal log. ").repeated(5).left(100);
    const QByteArray blob = binaryBlob();

    QByteArray zip;
    QBuffer out(&zip);
    {
        QZipWriter writer(&out);
        writer.setCompressionPolicy(QZipWriter::CompressionPolicy(policy));
        writer.addDirectory(QStringLiteral("docs"));
        writer.addFile(QStringLiteral("docs/readme.txt"), readme);
        writer.addFile(QStringLiteral("docs/empty.txt"), QByteArray());
        writer.addFile(QStringLiteral("bin\\blob.bin"), blob);
        writer.addSymLink(QStringLiteral("latest"), QStringLiteral("docs/readme.txt"));
        QCOMPARE(writer.status(), QZipWriter::StatusOk);
    }
    QVERIFY(!out.isOpen());

    const QVector<CentralRecord> records = recordsOf(zip);
    QCOMPARE(records.size(), methods.size());
    for (int i = 0; i < records.size(); ++i)
        QCOMPARE(records.at(i).method(), methods.at(i));

    QBuffer in(&zip);
    WarningCapture capture;
    QZipReader reader(&in);
    const QVector<QZipReader::FileInfo> infos = reader.fileInfoList();
    QCOMPARE(reader.count(), 5);
    QCOMPARE(infos.size(), 5);

    struct Expected
    {
        QString path;
        QByteArray data;
        char kind;
    };
    const Expected expected[] = {
        { QStringLiteral("docs"), QByteArray(), 'd' },
        { QStringLiteral("docs/readme.txt"), readme, 'f' },
        { QStringLiteral("docs/empty.txt"), QByteArray(), 'f' },
        { QStringLiteral("bin/blob.bin"), blob, 'f' },
        { QStringLiteral("latest"), QByteArray("docs/readme.txt"), 'l' },
    };
    for (int i = 0; i < 5; ++i) {
        const QZipReader::FileInfo& info = infos.at(i);
        const Expected& e = expected[i];
        QCOMPARE(info.path, e.path);
        QCOMPARE(info.isDirectory, e.kind == 'd');
        QCOMPARE(info.isRegularFile, e.kind == 'f');
        QCOMPARE(info.isSymbolicLink, e.kind == 'l');
        QCOMPARE(int(info.permissions), 0x6600);
        QCOMPARE(info.uncompressedSize, qint64(e.data.size()));
        QCOMPARE(info.crcValue, crcOf(e.data));
        QVERIFY(info.modificationTime.isValid());
        QCOMPARE(reader.fileData(e.path), e.data);
    }
    QCOMPARE(capture.zipWarnings(), QStringList());
}

void TestZip::compressionPolicy_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("method");

    QTest::newRow("large: 63 bytes stored") << int(QZipWriter::DeflateLarge) << 63 << 0u;
    QTest::newRow("large: 64 bytes deflated even when longer") << int(QZipWriter::DeflateLarge) << 64 << 8u;
    QTest::newRow("large: empty stored") << int(QZipWriter::DeflateLarge) << 0 << 0u;
    QTest::newRow("all: empty deflated") << int(QZipWriter::DeflateAll) << 0 << 8u;
    QTest::newRow("store: 5000 bytes stored") << int(QZipWriter::StoreAll) << 5000 << 0u;
}

void TestZip::compressionPolicy()
{
    QFETCH(int, policy);
    QFETCH(int, size);
    QFETCH(quint32, method);

    const QByteArray data = incompressible(size);
    QByteArray zip;
    QBuffer out(&zip);
    {
        QZipWriter writer(&out);
        writer.setCompressionPolicy(QZipWriter::CompressionPolicy(policy));
        QCOMPARE(int(writer.compressionPolicy()), policy);
        writer.addFile(QStringLiteral("f"), data);
    }
    const QVector<CentralRecord> records = recordsOf(zip);
    QCOMPARE(records.size(), 1);
    const CentralRecord& r = records.first();
    QCOMPARE(r.method(), method);
    QCOMPARE(r.uncompressedSize(), quint32(size));
    QCOMPARE(r.compressedSize(), quint32(r.payload.size()));
    if (method == 0) {
        QCOMPARE(r.payload, data);
    } else {
        QVERIFY(r.compressedSize() > 0); // even empty input yields a final block
        if (size == 64)
            QVERIFY(r.compressedSize() > 64);
    }
    QStringList warnings;
    QCOMPARE(readEntry(zip, QStringLiteral("f"), &warnings), data);
    QCOMPARE(warnings, QStringList());
}

void TestZip::writerRecords_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("permissions");
    QTest::addColumn<quint32>("attributes");
    QTest::addColumn<int>("readBack");

    QTest::newRow("file, default") << "file" << 0x6000 << 0x81800000u << 0x6600;
    QTest::newRow("directory, default") << "dir" << 0x6000 << 0x41800000u << 0x6600;
    QTest::newRow("link, default") << "link" << 0x6000 << 0xa1800000u << 0x6600;
    QTest::newRow("owner exec") << "file" << 0x7000 << 0x81c00000u << 0x7700;
    QTest::newRow("read user alone") << "file" << 0x0400 << 0x81000000u << 0x4400;
    QTest::newRow("rwxr-xr-x") << "file" << 0x7755 << 0x81ed0000u << 0x7755;
    QTest::newRow("group and other write") << "file" << 0x6622 << 0x81920000u << 0x6622;
}

void TestZip::writerRecords()
{
    QFETCH(QString, kind);
    QFETCH(int, permissions);
    QFETCH(quint32, attributes);
    QFETCH(int, readBack);

    QByteArray zip;
    QBuffer out(&zip);
    {
        QZipWriter writer(&out);
        QCOMPARE(int(writer.creationPermissions()), 0x6000);
        writer.setCreationPermissions(QFileDevice::Permissions(permissions));
        if (kind == QLatin1String("file"))
            writer.addFile(QStringLiteral("e"), QByteArray("payload"));
        else if (kind == QLatin1String("dir"))
            writer.addDirectory(QStringLiteral("e"));
        else
            writer.addSymLink(QStringLiteral("e"), QStringLiteral("target"));
    }
    const QVector<CentralRecord> records = recordsOf(zip);
    QCOMPARE(records.size(), 1);
    const CentralRecord& r = records.first();
    QCOMPARE(r.externalAttributes(), attributes);
    QCOMPARE(r.versionMadeBy(), 0x0300u);
    QCOMPARE(r.versionNeeded(), 20u);
    QCOMPARE(r.flags(), 0x0800u);
    QCOMPARE(r.extraLength(), 0u);
    QCOMPARE(r.commentLength(), 0u);
    QCOMPARE(r.diskStart(), 0u);
    QCOMPARE(r.internalAttributes(), 0u);
    QCOMPARE(r.localOffset(), 0u);
    // The local header repeats the central fields from "version needed" on.
    QCOMPARE(r.local.mid(4, 24), r.central.mid(6, 24));
    QCOMPARE(get16(r.local, 28), 0u);

    QByteArray bytes = zip;
    QBuffer in(&bytes);
    QZipReader reader(&in);
    QCOMPARE(int(reader.entryInfoAt(0).permissions), readBack);
}

void TestZip::writerEntryNames_data()
{
    QTest::addColumn<bool>("directory");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("listed");

    QTest::newRow("directory gets a slash") << true << "logs" << QByteArray("logs/") << "logs";
    QTest::newRow("directory slash kept") << true << "logs/" << QByteArray("logs/") << "logs";
    QTest::newRow("directory backslashes") << true << "a\\b" << QByteArray("a/b/") << "a/b";
    QTest::newRow("file backslashes") << false << "a\\b.txt" << QByteArray("a/b.txt") << "a/b.txt";
    QTest::newRow("file utf-8") << false << QString::fromUtf8("jour/\xc3\xa9t\xc3\xa9.log")
                                << QByteArray("jour/\xc3\xa9t\xc3\xa9.log")
                                << QString::fromUtf8("jour/\xc3\xa9t\xc3\xa9.log");
}

void TestZip::writerEntryNames()
{
    QFETCH(bool, directory);
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);
    QFETCH(QString, listed);

    QByteArray zip;
    QBuffer out(&zip);
    {
        QZipWriter writer(&out);
        if (directory)
            writer.addDirectory(name);
        else
            writer.addFile(name, QByteArray("x"));
    }
    const QVector<CentralRecord> records = recordsOf(zip);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().name, stored);

    QBuffer in(&zip);
    QZipReader reader(&in);
    QCOMPARE(reader.entryInfoAt(0).path, listed);
}

void TestZip::writerChopsLongNamesOnCharacterBoundary()
{
    const QString longName = QString(40000, QChar(0xe9)); // 80000 UTF-8 bytes
    QByteArray zip;
    QBuffer out(&zip);
    WarningCapture capture;
    {
        QZipWriter writer(&out);
        writer.addFile(longName, QByteArray("x"));
    }
    QCOMPARE(capture.zipWarnings(),
             QStringList { QStringLiteral("QZip: Filename is too long, chopping it to 65535 bytes") });
    const QVector<CentralRecord> records = recordsOf(zip);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().name.size(), 65534);

    QBuffer in(&zip);
    QZipReader reader(&in);
    QCOMPARE(reader.entryInfoAt(0).path, QString(32767, QChar(0xe9)));
}

void TestZip::writerKeepsDuplicates()
{
    QByteArray zip;
    QBuffer out(&zip);
    {
        QZipWriter writer(&out);
        writer.addFile(QStringLiteral("same.txt"), QByteArray("one"));
        writer.addFile(QStringLiteral("same.txt"), QByteArray("two"));
    }
    QBuffer in(&zip);
    QZipReader reader(&in);
    QCOMPARE(reader.count(), 2);
    QCOMPARE(reader.fileData(QStringLiteral("same.txt")), QByteArray("one"));
}

void TestZip::addFileFromDevice_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("openAfter");
    QTest::addColumn<int>("status");

    QTest::newRow("unopened: opened, read whole, closed again")
        << "unopened" << QByteArray("0123456789") << false << int(QZipWriter::StatusOk);
    QTest::newRow("already open: read from position, left open")
        << "at3" << QByteArray("3456789") << true << int(QZipWriter::StatusOk);
    QTest::newRow("cannot open: nothing added")
        << "missing" << QByteArray() << false << int(QZipWriter::StatusOpenFailure);
}

void TestZip::addFileFromDevice()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, expected);
    QFETCH(bool, openAfter);
    QFETCH(int, status);

    QByteArray content("0123456789");
    QBuffer buffer(&content);
    QFile missing(QStringLiteral("/nonexistent-zip-test-dir/source.bin"));
    QIODevice* device = &buffer;
    if (source == QLatin1String("at3")) {
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(buffer.seek(3));
    } else if (source == QLatin1String("missing")) {
        device = &missing;
    }

    QByteArray zip;
    QBuffer out(&zip);
    {
        QZipWriter writer(&out);
        writer.addFile(QStringLiteral("from-device"), device);
        QCOMPARE(int(writer.status()), status);
        QCOMPARE(device->isOpen(), openAfter);
        writer.addFile(QStringLiteral("after"), QByteArray("still works"));
    }
    QBuffer in(&zip);
    QZipReader reader(&in);
    const bool added = status == int(QZipWriter::StatusOk);
    QCOMPARE(reader.count(), added ? 2 : 1);
    QCOMPARE(reader.fileData(QStringLiteral("from-device")), expected);
    QCOMPARE(reader.fileData(QStringLiteral("after")), QByteArray("still works"));
}

void TestZip::emptyArchive()
{
    // Open for writing: the end record alone, a valid archive of no entries.
    QByteArray zip;
    QBuffer open(&zip);
    QVERIFY(open.open(QIODevice::WriteOnly));
    QZipWriter(&open).close();
    QCOMPARE(zip.size(), 22);
    QCOMPARE(get32(zip, 0), 0x06054b50u);
    QCOMPARE(get16(zip, 10), 0u);

    QBuffer in(&zip);
    WarningCapture capture;
    QZipReader reader(&in);
    QCOMPARE(reader.count(), 0);
    QCOMPARE(capture.zipWarnings(), QStringList());
    QCOMPARE(reader.status(), QZipReader::StatusOk);

    // Never opened: nothing is written at all.
    QByteArray untouched;
    QBuffer unopened(&untouched);
    QZipWriter(&unopened).close();
    QVERIFY(untouched.isEmpty());
    QVERIFY(!unopened.isOpen());
}

void TestZip::sequentialDevice()
{
    SequentialSink sink;
    QVERIFY(sink.open(QIODevice::WriteOnly));
    {
        QZipWriter writer(&sink);
        writer.addFile(QStringLiteral("a.txt"), QByteArray("first entry"));
        writer.addFile(QStringLiteral("b.bin"), binaryBlob());
        writer.addDirectory(QStringLiteral("c"));
        QCOMPARE(writer.status(), QZipWriter::StatusOk);
    }
    QCOMPARE(recordsOf(sink.bytes).size(), 3);
    QStringList warnings;
    QCOMPARE(readEntry(sink.bytes, QStringLiteral("b.bin"), &warnings), binaryBlob());
    QCOMPARE(readEntry(sink.bytes, QStringLiteral("a.txt"), &warnings), QByteArray("first entry"));
    QCOMPARE(warnings, QStringList());
}

void TestZip::entryCountLimit()
{
    QByteArray zip;
    QBuffer out(&zip);
    WarningCapture capture;
    {
        QZipWriter writer(&out);
        writer.setCompressionPolicy(QZipWriter::StoreAll);
        for (int i = 0; i < 0xffff; ++i)
            writer.addFile(QString::number(i), QByteArray());
        QCOMPARE(writer.status(), QZipWriter::StatusOk);
        writer.addFile(QStringLiteral("one too many"), QByteArray("x"));
        QCOMPARE(writer.status(), QZipWriter::StatusLimitExceeded);
    }
    QCOMPARE(capture.zipWarnings(), QStringList { kLimits });

    QBuffer in(&zip);
    QZipReader reader(&in);
    QCOMPARE(reader.count(), 0xffff);
    QCOMPARE(reader.entryInfoAt(0xfffe).path, QStringLiteral("65534"));
    QCOMPARE(reader.fileData(QStringLiteral("one too many")), QByteArray());
}

void TestZip::writeFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("device open read-only") << "read-only" << int(QZipWriter::StatusWriteFailure)
                                           << QStringList { kWriteFailed };
    QTest::newRow("device full") << "/dev/full" << int(QZipWriter::StatusWriteFailure)
                                 << QStringList { kWriteFailed };
    QTest::newRow("directory missing") << "missing-dir" << int(QZipWriter::StatusOpenFailure)
                                       << QStringList();
    const QString closed = QStringLiteral("QZip: Cannot add an entry to a closed archive");
    QTest::newRow("entries after close") << "after-close" << int(QZipWriter::StatusWriteFailure)
                                         << QStringList { closed, closed };
}

void TestZip::writeFailures()
{
    QFETCH(QString, target);
    QFETCH(int, status);
    QFETCH(QStringList, warnings);

    if (target == QLatin1String("/dev/full") && !QFile::exists(target))
        QSKIP("no /dev/full here");

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QByteArray bytes("untouched");
    QBuffer buffer(&bytes);
    std::unique_ptr<QZipWriter> writer;
    if (target == QLatin1String("read-only")) {
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        writer.reset(new QZipWriter(&buffer));
    } else if (target == QLatin1String("missing-dir")) {
        writer.reset(new QZipWriter(tmp.filePath(QStringLiteral("no/such/dir/out.zip"))));
        QCOMPARE(writer->status(), QZipWriter::StatusOpenFailure);
        QVERIFY(!writer->exists());
    } else if (target == QLatin1String("after-close")) {
        bytes.clear();
        writer.reset(new QZipWriter(&buffer));
    } else {
        writer.reset(new QZipWriter(target));
        QCOMPARE(writer->status(), QZipWriter::StatusOk);
    }

    WarningCapture capture;
    writer->addFile(QStringLiteral("a.txt"), QByteArray("some data"));
    if (target == QLatin1String("after-close")) {
        writer->close();
        QCOMPARE(writer->status(), QZipWriter::StatusOk);
        const QByteArray finished = bytes;
        writer->addFile(QStringLiteral("late.txt"), QByteArray("late"));
        writer->close();
        QCOMPARE(bytes, finished);
        QCOMPARE(readEntry(bytes, QStringLiteral("a.txt")), QByteArray("some data"));
    }
    writer->addFile(QStringLiteral("b.txt"), QByteArray("more"));
    writer->close();
    QCOMPARE(int(writer->status()), status);
    QCOMPARE(capture.zipWarnings(), warnings);
    if (target == QLatin1String("read-only"))
        QCOMPARE(bytes, QByteArray("untouched"));
}

// ---------------------------------------------------------------- reader

void TestZip::entryDescriptions_data()
{
    QTest::addColumn<quint32>("madeBy");
    QTest::addColumn<quint32>("attributes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("permissions");

    QTest::newRow("fat directory") << 0x0014u << 0x10u << "dir" << 0x7777;
    QTest::newRow("fat read-only directory") << 0x0014u << 0x11u << "dir" << 0x5555;
    QTest::newRow("fat 0x90 is a file") << 0x0014u << 0x90u << "file" << 0x6666;
    QTest::newRow("fat read-only file") << 0x0014u << 0x21u << "file" << 0x4444;
    QTest::newRow("hpfs file") << 0x0614u << 0x20u << "file" << 0x6666;
    QTest::newRow("ntfs directory") << 0x0b14u << 0x10u << "dir" << 0x7777;
    QTest::newRow("vfat file") << 0x0e14u << 0x00u << "file" << 0x6666;
    QTest::newRow("unix 0100755") << 0x0314u << (0100755u << 16) << "file" << 0x7755;
    QTest::newRow("unix link") << 0x0314u << (0120777u << 16) << "link" << 0x7777;
    QTest::newRow("unix directory 040750") << 0x0314u << (040750u << 16) << "dir" << 0x7750;
    QTest::newRow("unix no type bits") << 0x0300u << (0644u << 16) << "file" << 0x6644;
    QTest::newRow("amiga unsupported") << 0x0114u << 0u << "none" << 0;
    QTest::newRow("host 19 unsupported") << 0x1314u << (0100644u << 16) << "none" << 0;
}

void TestZip::entryDescriptions()
{
    QFETCH(quint32, madeBy);
    QFETCH(quint32, attributes);
    QFETCH(QString, kind);
    QFETCH(int, permissions);

    RawEntry other = storedEntry("other.txt", "x");
    RawEntry e = storedEntry("entry", "data");
    e.versionMadeBy = madeBy;
    e.externalAttributes = attributes;
    e.dosDateTime = (quint32((2021 - 1980) << 9 | 3 << 5 | 4) << 16) | quint32(10 << 11 | 20 << 5 | 15);
    QByteArray zip = buildArchive({ other, e });
    QBuffer in(&zip);
    WarningCapture capture;
    QZipReader reader(&in);
    const QZipReader::FileInfo info = reader.entryInfoAt(1);

    if (kind == QLatin1String("none")) {
        QCOMPARE(capture.zipWarnings(),
                 QStringList { QStringLiteral("QZip: Zip entry format at 1 is not supported.") });
        QVERIFY(info.path.isEmpty());
        QVERIFY(!info.isDirectory && !info.isRegularFile && !info.isSymbolicLink);
        QCOMPARE(int(info.permissions), 0);
        QCOMPARE(info.crcValue, 0u);
        QCOMPARE(info.uncompressedSize, qint64(0));
        QVERIFY(!info.modificationTime.isValid());
    } else {
        QCOMPARE(capture.zipWarnings(), QStringList());
        QCOMPARE(info.path, QStringLiteral("entry"));
        QCOMPARE(info.isDirectory, kind == QLatin1String("dir"));
        QCOMPARE(info.isRegularFile, kind == QLatin1String("file"));
        QCOMPARE(info.isSymbolicLink, kind == QLatin1String("link"));
        QCOMPARE(int(info.permissions), permissions);
        QCOMPARE(info.crcValue, crcOf("data"));
        QCOMPARE(info.uncompressedSize, qint64(4));
        QCOMPARE(info.modificationTime, QDateTime(QDate(2021, 3, 4), QTime(10, 20, 30)));
    }
    // Other entries are unaffected.
    QCOMPARE(reader.entryInfoAt(0).path, QStringLiteral("other.txt"));
    // The stored name still reaches the data.
    QCOMPARE(reader.fileData(QStringLiteral("entry")), QByteArray("data"));
}

void TestZip::pathNormalisation_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("path");

    QTest::newRow("dot slash") << QByteArray("./log.txt") << "log.txt";
    QTest::newRow("absolute") << QByteArray("/abs/x") << "abs/x";
    QTest::newRow("leading parents") << QByteArray("../../a") << "a";
    QTest::newRow("trailing slash") << QByteArray("dir/") << "dir";
    QTest::newRow("backslashes") << QByteArray("a\\b") << "a/b";
    QTest::newRow("hidden file keeps its dot") << QByteArray(".profile") << ".profile";
    QTest::newRow("three dots is a name") << QByteArray("x/...") << "x/...";
    QTest::newRow("inner dot") << QByteArray("a/./b") << "a/b";
    QTest::newRow("inner parent") << QByteArray("x/../b") << "b";
    QTest::newRow("double slash") << QByteArray("a//b") << "a/b";
    QTest::newRow("climbing out from inside") << QByteArray("a/../../x") << "x";
    QTest::newRow("mixed") << QByteArray(".\\a\\..\\..\\b/./c/") << "b/c";
}

void TestZip::pathNormalisation()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, path);

    QByteArray zip = buildArchive({ storedEntry(stored, "content") });
    QBuffer in(&zip);
    QZipReader reader(&in);
    QCOMPARE(reader.entryInfoAt(0).path, path);
    QCOMPARE(reader.fileData(path), QByteArray("content"));
    QCOMPARE(reader.fileData(QString::fromUtf8(stored)), QByteArray("content"));
}

void TestZip::fileDataLookup_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray dotted = buildArchive({ storedEntry("./a/b", "dotted") });
    const QByteArray windows = buildArchive({ storedEntry("a\\b", "windows") });
    const QByteArray plain = buildArchive({ storedEntry("a/b", "plain") });
    const QByteArray both = buildArchive({ storedEntry("./x", "dotted"), storedEntry("x", "plain") });
    const QByteArray twice = buildArchive({ storedEntry("d", "one"), storedEntry("d", "two") });

    QTest::newRow("stored name") << dotted << "./a/b" << QByteArray("dotted");
    QTest::newRow("normalised finds dotted") << dotted << "a/b" << QByteArray("dotted");
    QTest::newRow("normalised finds backslashes") << windows << "a/b" << QByteArray("windows");
    QTest::newRow("dotted request finds plain") << plain << "./a/b" << QByteArray("plain");
    QTest::newRow("backslash request finds plain") << plain << "a\\b" << QByteArray("plain");
    QTest::newRow("exact beats normalised") << both << "x" << QByteArray("plain");
    QTest::newRow("exact dotted") << both << "./x" << QByteArray("dotted");
    QTest::newRow("duplicates give the first") << twice << "d" << QByteArray("one");
    QTest::newRow("case matters") << plain << "A/B" << QByteArray();
    QTest::newRow("missing") << plain << "nope" << QByteArray();
    QTest::newRow("empty name") << plain << "" << QByteArray();
}

void TestZip::fileDataLookup()
{
    QFETCH(QByteArray, zip);
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);

    QStringList warnings;
    QCOMPARE(readEntry(zip, name, &warnings), expected);
    QCOMPARE(warnings, QStringList());
}

void TestZip::modificationTimes_data()
{
    QTest::addColumn<quint32>("dos");
    QTest::addColumn<QDateTime>("expected");

    auto dos = [](int y, int mo, int d, int h, int mi, int s) {
        return (quint32((y - 1980) << 9 | mo << 5 | d) << 16) | quint32(h << 11 | mi << 5 | s / 2);
    };
    QTest::newRow("zero is invalid") << 0u << QDateTime();
    QTest::newRow("ordinary") << dos(2023, 6, 15, 13, 45, 30)
                              << QDateTime(QDate(2023, 6, 15), QTime(13, 45, 30));
    QTest::newRow("first day") << dos(1980, 1, 1, 0, 0, 0) << QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    QTest::newRow("odd seconds round down") << dos(2000, 2, 29, 23, 59, 59)
                                            << QDateTime(QDate(2000, 2, 29), QTime(23, 59, 58));
    QTest::newRow("62 seconds") << (dos(2000, 1, 1, 0, 0, 0) | 31u) << QDateTime();
    QTest::newRow("month 13") << dos(2000, 13, 1, 0, 0, 0) << QDateTime();
    QTest::newRow("30 february") << dos(2001, 2, 30, 0, 0, 0) << QDateTime();
    QTest::newRow("hour 24") << dos(2001, 1, 1, 24, 0, 0) << QDateTime();
}

void TestZip::modificationTimes()
{
    QFETCH(quint32, dos);
    QFETCH(QDateTime, expected);

    RawEntry e = storedEntry("t", "x");
    e.dosDateTime = dos;
    QByteArray zip = buildArchive({ e });
    QBuffer in(&zip);
    QZipReader reader(&in);
    const QDateTime actual = reader.entryInfoAt(0).modificationTime;
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(actual, expected);
}

void TestZip::storedNames_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<QString>("path");

    const QList<QByteArray> codecs = QTextCodec::availableCodecs();
    bool dosCodePage = false;
    for (const char* name : { "IBM437", "IBM 437", "CP437", "CP 437", "IBM850", "IBM 850", "CP850", "CP 850" })
        dosCodePage = dosCodePage || codecs.contains(QByteArray(name));
    // 0x81 is u-umlaut in code pages 437 and 850 alike.
    const QChar legacy = dosCodePage ? QChar(0xfc) : QChar(0x81);

    QTest::newRow("utf-8") << QByteArray("\xc3\xa9t\xc3\xa9") << 0x0800u << QString::fromUtf8("\xc3\xa9t\xc3\xa9");
    QTest::newRow("utf-8 stops at zero") << QByteArray("abc\0def", 7) << 0x0800u << "abc";
    QTest::newRow("legacy name stops at zero") << QByteArray("abc\0def", 7) << 0u << "abc";
    QTest::newRow("legacy code page") << QByteArray("\x81.txt") << 0u << QString(legacy) + ".txt";
    QTest::newRow("plain ascii without flag") << QByteArray("log.txt") << 0u << "log.txt";
}

void TestZip::storedNames()
{
    QFETCH(QByteArray, stored);
    QFETCH(quint32, flags);
    QFETCH(QString, path);

    RawEntry e = storedEntry(stored, "x");
    e.flags = flags;
    QByteArray zip = buildArchive({ e });
    QBuffer in(&zip);
    QZipReader reader(&in);
    QCOMPARE(reader.entryInfoAt(0).path, path);
    QCOMPARE(reader.fileData(path), QByteArray("x"));
}

void TestZip::entryInfoOutOfRange()
{
    QByteArray zip = buildArchive({ storedEntry("a", "x") });
    QBuffer in(&zip);
    QZipReader reader(&in);
    for (int index : { -1, reader.count(), 1000 }) {
        const QZipReader::FileInfo info = reader.entryInfoAt(index);
        QVERIFY(info.path.isEmpty());
        QVERIFY(!info.isDirectory && !info.isRegularFile && !info.isSymbolicLink);
        QCOMPARE(int(info.permissions), 0);
        QCOMPARE(info.uncompressedSize, qint64(0));
        QVERIFY(!info.modificationTime.isValid());
    }
}

void TestZip::indexErrors_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("readable");

    Layout at;
    const QVector<RawEntry> two { storedEntry("first.txt", "one"), storedEntry("second.txt", "two") };
    const QByteArray good = buildArchive(two, QByteArray(), -1, &at);

    QTest::newRow("intact") << good << QStringList() << 2 << true;
    QTest::newRow("empty device") << QByteArray() << QStringList { kNotZip } << 0 << false;
    QTest::newRow("shorter than a signature") << QByteArray("PK")
        << QStringList { kNotZip } << 0 << false;
    QTest::newRow("end record alone") << good.mid(at.endRecord)
        << QStringList { kShortHeader } << 0 << false;
    QTest::newRow("prefix before first header") << QByteArray("MZ\x90\x00", 4) + good
                                                << QStringList() << 2 << true;
    QTest::newRow("end record cut off") << good.left(at.endRecord)
        << QStringList { kNoEnd } << 0 << false;
    QTest::newRow("truncated in the data") << good.left(at.local.at(1) + 10)
        << QStringList { kNoEnd } << 0 << false;

    QTest::newRow("longest comment") << buildArchive(two, QByteArray(0xffff, 'c'))
        << QStringList() << 2 << true;
    QTest::newRow("comment beyond reach") << buildArchive(two, QByteArray(0x10000, 'c'), 0)
                                          << QStringList { kNoEnd } << 0 << false;
    QTest::newRow("comment length too long") << buildArchive(two, "hello", 10)
        << QStringList { kParse } << 2 << true;
    QTest::newRow("comment length too short") << buildArchive(two, "hello", 2)
        << QStringList { kParse } << 2 << true;

    QByteArray noRecords = good;
    patch16(noRecords, at.endRecord + 8, 0);
    patch16(noRecords, at.endRecord + 10, 0);
    QTest::newRow("no records") << noRecords << QStringList() << 0 << true;

    QByteArray offsetPastEnd = good;
    patch32(offsetPastEnd, at.endRecord + 16, quint32(good.size() + 100));
    QTest::newRow("directory offset past end") << offsetPastEnd
        << QStringList { kShortHeader } << 0 << false;

    QByteArray offsetHuge = good;
    patch32(offsetHuge, at.endRecord + 16, 0xfffffff0u);
    QTest::newRow("directory offset beyond 2 GiB") << offsetHuge
        << QStringList { kShortHeader } << 0 << false;

    QByteArray tooMany = good;
    patch16(tooMany, at.endRecord + 10, 3);
    QTest::newRow("count larger than directory") << tooMany
        << QStringList { kShortHeader } << 2 << true;

    QByteArray badSignature = good;
    patch32(badSignature, at.central.at(1), 0x02014b51);
    QTest::newRow("bad central signature")
        << badSignature
        << QStringList { QStringLiteral("QZip: invalid header signature, index may be incomplete") }
        << 1 << true;

    QByteArray longName = good;
    patch16(longName, at.central.at(1) + 28, 0xffff);
    QTest::newRow("name runs past end")
        << longName
        << QStringList { QStringLiteral("QZip: Failed to read filename from zip index, index may be incomplete") }
        << 1 << true;

    QByteArray longExtra = good;
    patch16(longExtra, at.central.at(1) + 30, 0xffff);
    QTest::newRow("extra field runs past end")
        << longExtra
        << QStringList { QStringLiteral(
               "QZip: Failed to read extra field in zip file, skipping file, index may be incomplete") }
        << 1 << true;

    QByteArray longComment = good;
    patch16(longComment, at.central.at(1) + 32, 0xffff);
    QTest::newRow("file comment runs past end")
        << longComment
        << QStringList { QStringLiteral("QZip: Failed to read read file comment, index may be incomplete") }
        << 1 << true;
}

void TestZip::indexErrors()
{
    QFETCH(QByteArray, zip);
    QFETCH(QStringList, warnings);
    QFETCH(int, count);
    QFETCH(bool, readable);

    QBuffer in(&zip);
    WarningCapture capture;
    QZipReader reader(&in);
    QCOMPARE(reader.count(), count);
    QCOMPARE(reader.fileInfoList().size(), count);
    // Built once: asking again neither warns again nor changes the answer.
    QCOMPARE(reader.count(), count);
    QCOMPARE(capture.zipWarnings(), warnings);
    QCOMPARE(reader.status(), readable ? QZipReader::StatusOk : QZipReader::StatusReadFailure);
    if (count > 0)
        QCOMPARE(reader.fileData(QStringLiteral("first.txt")), QByteArray("one"));
    if (count == 0) // nothing to extract is no failure; an unread index is
        QCOMPARE(reader.extractAll(QString()), readable);
}

void TestZip::entryDataErrors_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QStringList>("warnings");

    const QByteArray text = QByteArray("The quick brown fox jumps over the lazy dog. ").repeated(20);
    auto one = [](const RawEntry& e) { return buildArchive({ e }); };

    QTest::newRow("stored intact") << one(storedEntry("e", text)) << text << QStringList();
    QTest::newRow("deflated intact") << one(deflatedEntry("e", text)) << text << QStringList();

    RawEntry longStored = storedEntry("e", "hello world");
    longStored.uncompressedSize = 5;
    longStored.crc = crcOf("hello");
    QTest::newRow("stored beyond its size is cut") << one(longStored) << QByteArray("hello") << QStringList();

    RawEntry badCrc = storedEntry("e", text);
    badCrc.crc ^= 1;
    QTest::newRow("stored, bad crc") << one(badCrc) << QByteArray() << QStringList { kCrc };

    RawEntry badCrcDeflated = deflatedEntry("e", text);
    badCrcDeflated.crc ^= 0x80000000u;
    QTest::newRow("deflated, bad crc") << one(badCrcDeflated) << QByteArray() << QStringList { kCrc };

    RawEntry bomb = deflatedEntry("e", QByteArray(8 * 1024 * 1024, '\0'));
    bomb.uncompressedSize = 1000;
    QTest::newRow("inflates beyond declared size") << one(bomb) << QByteArray() << QStringList { kExceeds };

    RawEntry zeroDeclared = deflatedEntry("e", text);
    zeroDeclared.uncompressedSize = 0;
    QTest::newRow("declared empty, inflates to data") << one(zeroDeclared) << QByteArray()
                                                       << QStringList { kExceeds };

    RawEntry huge = deflatedEntry("e", text);
    huge.uncompressedSize = 0xffffffffu;
    QTest::newRow("declared size over the cap") << one(huge) << QByteArray() << QStringList { kTooLarge };

    RawEntry hugeStored = storedEntry("e", text);
    hugeStored.compressedSize = 0xfffffff0u;
    QTest::newRow("compressed size over the cap") << one(hugeStored) << QByteArray()
                                                  << QStringList { kTooLarge };

    RawEntry shortDeflated = deflatedEntry("e", text);
    shortDeflated.uncompressedSize += 10;
    QTest::newRow("deflated shorter than declared") << one(shortDeflated) << QByteArray()
                                                    << QStringList { kSizeMismatch };

    RawEntry shortStored = storedEntry("e", "abc");
    shortStored.uncompressedSize = 10;
    QTest::newRow("stored shorter than declared") << one(shortStored) << QByteArray()
                                                  << QStringList { kSizeMismatch };

    RawEntry cutStream = deflatedEntry("e", text);
    cutStream.payload.truncate(cutStream.payload.size() / 2);
    cutStream.compressedSize = quint32(cutStream.payload.size());
    QTest::newRow("deflate stream cut short") << one(cutStream) << QByteArray() << QStringList { kDataError };

    RawEntry garbage = deflatedEntry("e", text);
    garbage.payload = QByteArray("\xff\xff\xff\xff\xff\xff");
    garbage.compressedSize = 6;
    QTest::newRow("deflate garbage") << one(garbage) << QByteArray() << QStringList { kDataError };

    RawEntry emptyStream = deflatedEntry("e", text);
    emptyStream.payload.clear();
    emptyStream.compressedSize = 0;
    QTest::newRow("no deflate data at all") << one(emptyStream) << QByteArray() << QStringList { kDataError };

    RawEntry pastEnd = storedEntry("e", text);
    pastEnd.compressedSize += 100000;
    pastEnd.uncompressedSize += 100000;
    QTest::newRow("data runs past the archive") << one(pastEnd) << QByteArray() << QStringList { kTruncated };

    RawEntry method12 = storedEntry("e", text);
    method12.method = 12;
    QTest::newRow("unsupported method")
        << one(method12) << QByteArray()
        << QStringList { QStringLiteral("QZip: Unsupported compression method 12 is needed to extract the data.") };

    RawEntry encrypted = storedEntry("e", text);
    encrypted.flags |= 1;
    QTest::newRow("encrypted")
        << one(encrypted) << QByteArray()
        << QStringList { QStringLiteral("QZip: Unsupported encryption method is needed to extract the data.") };

    Layout at;
    const QVector<RawEntry> pair { storedEntry("first", "1"), storedEntry("e", text) };
    QByteArray badLocal = buildArchive(pair, QByteArray(), -1, &at);
    patch32(badLocal, at.local.at(1), 0x04034b51);
    QTest::newRow("bad local signature") << badLocal << QByteArray() << QStringList { kLocalSignature };

    QByteArray localPastEnd = buildArchive(pair, QByteArray(), -1, &at);
    patch32(localPastEnd, at.central.at(1) + 42, quint32(localPastEnd.size() + 5));
    QTest::newRow("local header past end") << localPastEnd << QByteArray() << QStringList { kLocalRead };

    QByteArray pointsAtFirst = buildArchive(pair, QByteArray(), -1, &at);
    patch32(pointsAtFirst, at.central.at(1) + 42, 0);
    QTest::newRow("local offset points at another entry") << pointsAtFirst << QByteArray()
                                                           << QStringList { kCrc };
}

void TestZip::entryDataErrors()
{
    QFETCH(QByteArray, zip);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, warnings);

    QStringList actual;
    QCOMPARE(readEntry(zip, QStringLiteral("e"), &actual), expected);
    QCOMPARE(actual, warnings);
}

void TestZip::readerDeviceStates()
{
    const QByteArray zip = buildArchive({ storedEntry("a.txt", "alpha") });

    // Unopened: the reader opens it read-only itself, and closes it at the end.
    QByteArray bytes = zip;
    QBuffer buffer(&bytes);
    {
        QZipReader reader(&buffer);
        QVERIFY(reader.exists());
        QCOMPARE(reader.count(), 1);
        QCOMPARE(buffer.openMode() & QIODevice::ReadWrite, QIODevice::ReadOnly);
        QVERIFY(reader.isReadable());
        QCOMPARE(reader.status(), QZipReader::StatusOk);
        QCOMPARE(reader.fileData(QStringLiteral("a.txt")), QByteArray("alpha"));
    }
    QVERIFY(!buffer.isOpen());

    // Handed over mid-way: the archive is still read from its start.
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(buffer.seek(7));
    QCOMPARE(QZipReader(&buffer).count(), 1);

    // Open but not for reading: no index, and the next call tries again.
    QVERIFY(buffer.open(QIODevice::WriteOnly | QIODevice::Append));
    QZipReader reader(&buffer);
    QCOMPARE(reader.count(), 0);
    QCOMPARE(reader.status(), QZipReader::StatusReadFailure);
    buffer.close();
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(reader.count(), 1);
    QCOMPARE(reader.fileData(QStringLiteral("a.txt")), QByteArray("alpha"));
}

void TestZip::readerByFileName()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString path = tmp.filePath(QStringLiteral("archive.zip"));
    {
        QZipWriter writer(path);
        QCOMPARE(writer.status(), QZipWriter::StatusOk);
        QVERIFY(writer.isWritable());
        writer.addFile(QStringLiteral("log.txt"), QByteArray("log line\n"));
    }
    {
        QZipReader reader(path);
        QCOMPARE(reader.status(), QZipReader::StatusOk);
        QVERIFY(reader.exists());
        QCOMPARE(reader.fileData(QStringLiteral("log.txt")), QByteArray("log line\n"));
    }
    QZipReader missing(tmp.filePath(QStringLiteral("missing.zip")));
    QCOMPARE(missing.status(), QZipReader::StatusOpenFailure);
    QVERIFY(!missing.exists());
    QVERIFY(!missing.isReadable());
    QCOMPARE(missing.count(), 0);
    QCOMPARE(missing.status(), QZipReader::StatusOpenFailure);
}

void TestZip::closeKeepsIndex()
{
    QByteArray zip = buildArchive({ storedEntry("a.txt", "alpha"), storedEntry("b.txt", "beta") });
    QBuffer in(&zip);
    QZipReader reader(&in);
    QCOMPARE(reader.count(), 2);
    reader.close();
    QVERIFY(!in.isOpen());
    QCOMPARE(reader.count(), 2);
    QCOMPARE(reader.fileInfoList().at(1).path, QStringLiteral("b.txt"));
    WarningCapture capture;
    QCOMPARE(reader.fileData(QStringLiteral("a.txt")), QByteArray());
    QCOMPARE(capture.zipWarnings(), QStringList { kLocalRead });
}

// ---------------------------------------------------------------- extraction

void TestZip::extractAllRoundTrip()
{
    const QByteArray readme("read me\n");
    const QByteArray blob = binaryBlob();
    QByteArray zip;
    QBuffer out(&zip);
    {
        QZipWriter writer(&out);
        writer.addDirectory(QStringLiteral("docs"));
        writer.addDirectory(QStringLiteral("docs/sub"));
        writer.setCreationPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther);
        writer.addFile(QStringLiteral("docs/readme.txt"), readme);
        writer.setCreationPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        writer.addFile(QStringLiteral("docs/sub/run.sh"), QByteArray());
        writer.addFile(QStringLiteral("blob.bin"), blob);
        writer.addSymLink(QStringLiteral("docs/latest"), QStringLiteral("readme.txt"));
    }

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dest = tmp.filePath(QStringLiteral("out"));
    QBuffer in(&zip);
    QZipReader reader(&in);
    QVERIFY(reader.extractAll(dest));

    auto contents = [&](const QString& rel) {
        QFile f(dest + QLatin1Char('/') + rel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    QCOMPARE(contents(QStringLiteral("docs/readme.txt")), readme);
    QCOMPARE(contents(QStringLiteral("docs/sub/run.sh")), QByteArray());
    QCOMPARE(contents(QStringLiteral("blob.bin")), blob);
    QCOMPARE(contents(QStringLiteral("docs/latest")), readme);

    const QFileInfo link(dest + QStringLiteral("/docs/latest"));
    QVERIFY(link.isSymLink());
    QCOMPARE(QFileInfo(link.symLinkTarget()).canonicalFilePath(),
             QFileInfo(dest + QStringLiteral("/docs/readme.txt")).canonicalFilePath());

    const int ownerGroupOther = 0x7077;
    QCOMPARE(int(QFileInfo(dest + QStringLiteral("/docs/readme.txt")).permissions()) & ownerGroupOther, 0x6044);
    QCOMPARE(int(QFileInfo(dest + QStringLiteral("/docs/sub/run.sh")).permissions()) & ownerGroupOther, 0x7000);
    // Directories stay usable for the extracting user whatever they declare.
    QCOMPARE(int(QFileInfo(dest + QStringLiteral("/docs/sub")).permissions()) & ownerGroupOther, 0x7000);
}

void TestZip::extractConfinement_data()
{
    // Entries: "file:NAME", "dir:NAME", "link:NAME=>TARGET"; "pre:NAME=>TARGET"
    // is a link placed in the destination beforehand. @OUT@ is a directory
    // next to the destination holding victim.txt.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("parent segment") << QStringList { "file:../x" } << true << QStringList { "x" };
    QTest::newRow("dot prefix keeps its data") << QStringList { "file:./log.txt" } << true
                                               << QStringList { "log.txt" };
    QTest::newRow("absolute name") << QStringList { "dir:@OUT@", "file:@OUT@/victim.txt" } << true
                                   << QStringList { "@OUTREL@/victim.txt" };
    QTest::newRow("climbing below a directory") << QStringList { "dir:a", "file:a/../../x" } << true
                                                << QStringList { "x" };
    QTest::newRow("link to parent") << QStringList { "link:up=>.." } << false << QStringList();
    QTest::newRow("link to outside") << QStringList { "link:abs=>@OUT@" } << false << QStringList();
    QTest::newRow("link to a missing place outside")
        << QStringList { "link:gone=>/nonexistent-zip-test-dir/x" } << false << QStringList();
    QTest::newRow("link climbing through an earlier link")
        << QStringList { "link:loop=>.", "link:loop/up=>.." } << false << QStringList();
    QTest::newRow("file through a link found there")
        << QStringList { "pre:ext=>@OUT@", "file:ext/victim.txt" } << false << QStringList();
    QTest::newRow("file onto a link found there")
        << QStringList { "pre:ext=>@OUT@/victim.txt", "file:ext" } << false << QStringList();
    QTest::newRow("directory through a link found there")
        << QStringList { "pre:ext=>@OUT@", "dir:ext/made" } << false << QStringList();
    QTest::newRow("links inside are followed")
        << QStringList { "dir:sub", "link:into=>sub", "file:into/f.txt" } << true << QStringList { "sub/f.txt" };
}

void TestZip::extractConfinement()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, result);
    QFETCH(QStringList, written);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = QFileInfo(tmp.path()).canonicalFilePath();
    const QString dest = root + QStringLiteral("/dest");
    const QString outside = root + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(dest));
    QVERIFY(QDir().mkpath(outside));
    {
        QFile victim(outside + QStringLiteral("/victim.txt"));
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("original");
    }
    auto expand = [&](QString s) {
        return s.replace(QStringLiteral("@OUTREL@"), outside.mid(1)).replace(QStringLiteral("@OUT@"), outside);
    };

    QByteArray zip;
    QBuffer out(&zip);
    {
        QZipWriter writer(&out);
        writer.setCompressionPolicy(QZipWriter::StoreAll);
        for (const QString& raw : entries) {
            const QString entry = expand(raw);
            const QString kind = entry.section(QLatin1Char(':'), 0, 0);
            const QString rest = entry.section(QLatin1Char(':'), 1);
            const QString name = rest.section(QStringLiteral("=>"), 0, 0);
            const QString target = rest.section(QStringLiteral("=>"), 1);
            if (kind == QLatin1String("file"))
                writer.addFile(name, QByteArray("payload"));
            else if (kind == QLatin1String("dir"))
                writer.addDirectory(name);
            else if (kind == QLatin1String("link"))
                writer.addSymLink(name, target);
            else
                QVERIFY(QFile::link(target, dest + QLatin1Char('/') + name));
        }
    }

    QBuffer in(&zip);
    QZipReader reader(&in);
    QCOMPARE(reader.extractAll(dest), result);

    for (const QString& rel : written) {
        QFile f(dest + QLatin1Char('/') + expand(rel));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QCOMPARE(f.readAll(), QByteArray("payload"));
    }
    // Nothing appeared or changed outside the destination.
    QCOMPARE(entriesOf(root), (QStringList { "dest", "outside" }));
    QCOMPARE(entriesOf(outside), QStringList { "victim.txt" });
    QFile victim(outside + QStringLiteral("/victim.txt"));
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("original"));
}

void TestZip::extractFailures_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<bool>("destinationIsFile");
    QTest::addColumn<QStringList>("present");

    const RawEntry good = storedEntry("good.txt", "fine");
    RawEntry corrupt = storedEntry("bad.txt", "content");
    corrupt.crc ^= 1;
    RawEntry foreign = storedEntry("foreign.txt", "from an unknown host");
    foreign.versionMadeBy = 0x1314;
    RawEntry emptyLink = storedEntry("link", "");
    emptyLink.externalAttributes = 0120777u << 16;
    RawEntry unnamed = storedEntry("./", "data for no name");
    RawEntry shortLink = storedEntry("short", "good.txt");
    shortLink.externalAttributes = 0120777u << 16;
    shortLink.crc ^= 1;

    QTest::newRow("destination is a file") << buildArchive({ good }) << true << QStringList();
    QTest::newRow("corrupt entry is not written")
        << buildArchive({ good, corrupt }) << false << QStringList { "good.txt" };
    QTest::newRow("corrupt link is not made")
        << buildArchive({ good, shortLink }) << false << QStringList();
    QTest::newRow("entry from unknown host") << buildArchive({ good, foreign }) << false << QStringList();
    QTest::newRow("link without target") << buildArchive({ emptyLink }) << false << QStringList();
    QTest::newRow("file without a name") << buildArchive({ unnamed }) << false << QStringList();
}

void TestZip::extractFailures()
{
    QFETCH(QByteArray, zip);
    QFETCH(bool, destinationIsFile);
    QFETCH(QStringList, present);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dest = tmp.filePath(QStringLiteral("dest"));
    if (destinationIsFile) {
        QFile f(dest);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QBuffer in(&zip);
    WarningCapture quiet;
    QZipReader reader(&in);
    QVERIFY(!reader.extractAll(dest));
    if (!destinationIsFile)
        QCOMPARE(entriesOf(dest), present);
}

// Archives of files only (and "zip -D") have no entries for the folders of
// their files; extraction makes them, inside the destination only.
void TestZip::extractMakesMissingFolders_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("one file in a sub-folder")
        << buildArchive({ storedEntry("nodir/f.txt", "f.txt") })
        << QStringList { "nodir/f.txt" } << QStringList { "nodir/f.txt" };
    QTest::newRow("deep folders, deflated")
        << buildArchive({ deflatedEntry("a/b/c/deep.txt", "deep.txt") })
        << QStringList { "a/b/c/deep.txt" } << QStringList { "a/b/c/deep.txt" };
    QTest::newRow("files only, shared folders")
        << buildArchive({ storedEntry("top.txt", "top.txt"), storedEntry("d/one.txt", "one.txt"),
                          storedEntry("d/e/two.txt", "two.txt") })
        << QStringList { "top.txt", "d/one.txt", "d/e/two.txt" }
        << QStringList { "top.txt", "d/one.txt", "d/e/two.txt" };
    QTest::newRow("climbing name stays inside")
        << buildArchive({ storedEntry("../../up/f.txt", "f.txt") })
        << QStringList { "up/f.txt" } << QStringList { "up/f.txt" };
}

void TestZip::extractMakesMissingFolders()
{
    QFETCH(QByteArray, zip);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, files);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = QFileInfo(tmp.path()).canonicalFilePath();
    const QString dest = root + QStringLiteral("/dest");
    QBuffer in(&zip);
    QZipReader reader(&in);
    QStringList paths;
    for (const QZipReader::FileInfo& info : reader.fileInfoList()) {
        QVERIFY(info.isRegularFile);
        paths.append(info.path);
    }
    QCOMPARE(paths, listed);
    QVERIFY(reader.extractAll(dest));
    QCOMPARE(reader.status(), QZipReader::StatusOk);
    QCOMPARE(extractionMismatch(root, dest, files), QString());
}

// The Java archiver writes folders with host FAT, attributes 0 and a
// trailing slash; the slash alone makes them folders.
void TestZip::trailingSlashIsFolder_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");

    auto folder = [](const QByteArray& name, quint32 madeBy, quint32 attributes) {
        RawEntry e = storedEntry(name, QByteArray());
        e.versionMadeBy = madeBy;
        e.externalAttributes = attributes;
        return e;
    };
    RawEntry fatFile = storedEntry("META-INF/MANIFEST.MF", "MANIFEST.MF");
    fatFile.versionMadeBy = 0x0014;
    fatFile.externalAttributes = 0;

    QTest::newRow("host FAT, attributes 0")
        << buildArchive({ folder("META-INF/", 0x0014, 0), fatFile })
        << QStringList { "META-INF" } << QStringList { "META-INF/MANIFEST.MF" };
    QTest::newRow("empty folder, host FAT")
        << buildArchive({ folder("empty/", 0x0014, 0) })
        << QStringList { "empty" } << QStringList();
    QTest::newRow("nested, host NTFS")
        << buildArchive({ folder("a/", 0x0b14, 0), folder("a/b/", 0x0b14, 0) })
        << QStringList { "a", "a/b" } << QStringList();
    QTest::newRow("host Unix, mode 0")
        << buildArchive({ folder("u/", 0x0314, 0), storedEntry("u/x.txt", "x.txt") })
        << QStringList { "u" } << QStringList { "u/x.txt" };
}

void TestZip::trailingSlashIsFolder()
{
    QFETCH(QByteArray, zip);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = QFileInfo(tmp.path()).canonicalFilePath();
    const QString dest = root + QStringLiteral("/dest");
    QBuffer in(&zip);
    QZipReader reader(&in);
    QStringList listedFolders;
    QStringList listedFiles;
    for (const QZipReader::FileInfo& info : reader.fileInfoList()) {
        QVERIFY(info.isDirectory != info.isRegularFile);
        (info.isDirectory ? listedFolders : listedFiles).append(info.path);
    }
    QCOMPARE(listedFolders, folders);
    QCOMPARE(listedFiles, files);
    QVERIFY(reader.extractAll(dest));
    QCOMPARE(reader.status(), QZipReader::StatusOk);
    for (const QString& rel : folders)
        QVERIFY2(QFileInfo(dest + QLatin1Char('/') + rel).isDir(), qPrintable(rel));
    QCOMPARE(extractionMismatch(root, dest, files), QString());
}

// A stub before the archive is allowed, with or without offsets that count
// it; an index that cannot be read is an error, never an empty success.
void TestZip::unreadableIndexIsAnError_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("readable");

    Layout at;
    const QVector<RawEntry> two { storedEntry("d/one.txt", "one.txt"),
                                  storedEntry("two.txt", "two.txt") };
    const QByteArray good = buildArchive(two, QByteArray(), -1, &at);
    const QByteArray stub = QByteArray("#!/bin/sh\nexit 0\n") + QByteArray(100, '\0');

    QByteArray adjusted = stub + good;
    for (int i = 0; i < at.central.size(); ++i)
        patch32(adjusted, stub.size() + at.central.at(i) + 42,
                get32(good, at.central.at(i) + 42) + quint32(stub.size()));
    patch32(adjusted, stub.size() + at.endRecord + 16, quint32(at.central.at(0) + stub.size()));

    QByteArray split = good;
    patch16(split, at.endRecord + 4, 1);
    patch16(split, at.endRecord + 6, 1);
    QByteArray zip64 = good;
    patch16(zip64, at.endRecord + 8, 0xffff);
    patch16(zip64, at.endRecord + 10, 0xffff);
    patch32(zip64, at.endRecord + 12, 0xffffffffu);
    patch32(zip64, at.endRecord + 16, 0xffffffffu);

    // The same entries behind a zip64 end record and locator, the end record
    // holding only markers.
    QByteArray wide = good.left(at.endRecord);
    put32(wide, 0x06064b50);
    put32(wide, 44);
    put32(wide, 0);
    put16(wide, 45);
    put16(wide, 45);
    put32(wide, 0);
    put32(wide, 0);
    for (int i = 0; i < 2; ++i) {
        put32(wide, 2);
        put32(wide, 0);
    }
    put32(wide, quint32(at.endRecord - at.central.at(0)));
    put32(wide, 0);
    put32(wide, quint32(at.central.at(0)));
    put32(wide, 0);
    put32(wide, 0x07064b50);
    put32(wide, 0);
    put32(wide, quint32(at.endRecord));
    put32(wide, 0);
    put32(wide, 1);
    wide += zip64.mid(at.endRecord);

    const QStringList both { "d/one.txt", "two.txt" };
    QTest::newRow("plain") << good << both << true;
    QTest::newRow("zip64 end record") << wide << both << true;
    QTest::newRow("zip64 end record after a stub") << stub + wide << both << true;
    QTest::newRow("stub, offsets counting it") << adjusted << both << true;
    QTest::newRow("stub, offsets leaving it out") << stub + good << both << true;
    QTest::newRow("split archive") << split << QStringList() << false;
    QTest::newRow("end record with zip64 markers") << zip64 << QStringList() << false;
    QTest::newRow("not an archive") << stub << QStringList() << false;
    QTest::newRow("end record missing") << good.left(at.endRecord) << QStringList() << false;
}

void TestZip::unreadableIndexIsAnError()
{
    QFETCH(QByteArray, zip);
    QFETCH(QStringList, listed);
    QFETCH(bool, readable);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = QFileInfo(tmp.path()).canonicalFilePath();
    const QString dest = root + QStringLiteral("/dest");
    QBuffer in(&zip);
    WarningCapture quiet;
    QZipReader reader(&in);
    QStringList paths;
    for (const QZipReader::FileInfo& info : reader.fileInfoList())
        paths.append(info.path);
    QCOMPARE(paths, listed);
    QCOMPARE(reader.extractAll(dest), readable);
    QCOMPARE(reader.status(), readable ? QZipReader::StatusOk : QZipReader::StatusReadFailure);
    if (readable) {
        QCOMPARE(extractionMismatch(root, dest, listed), QString());
    } else {
        QCOMPARE(entriesOf(root), QStringList());
    }
}

QTEST_GUILESS_MAIN(TestZip)
#include "test_zip.moc"
