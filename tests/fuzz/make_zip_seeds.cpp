// Writes the seed archives of the zip fuzz target into the folder named on
// the command line, with the program's own zip writer: ordinary archives and
// archives whose entries try to get out of the extraction folder.

#include "serialization/ZipWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

using tovk::QZipWriter;

bool writeSeed(const QDir& folder, const char* seedName, QZipWriter::CompressionPolicy policy,
               const std::function<void(QZipWriter&)>& fill,
               const QByteArray& name = QByteArray(),
               const QByteArray& storedName = QByteArray()) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QZipWriter writer(&buffer);
        writer.setCompressionPolicy(policy);
        fill(writer);
        writer.close();
        if (writer.status() != QZipWriter::StatusOk)
            return false;
    }
    // The writer stores "\" as "/": such a name is put in afterwards, in
    // place of one of the same length.
    if (!name.isEmpty())
        bytes.replace(name, storedName);
    QFile file(folder.filePath(QString::fromLatin1(seedName)));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    const QByteArray text("The quick brown fox jumps over the lazy dog. 0123456789\n");

    bool ok = true;
    ok &= writeSeed(folder, "empty.zip", QZipWriter::StoreAll, [](QZipWriter&) {});
    ok &= writeSeed(folder, "plain.zip", QZipWriter::StoreAll, [&](QZipWriter& w) {
        w.addFile(QStringLiteral("a.txt"), text);
        w.addDirectory(QStringLiteral("dir"));
        w.addFile(QStringLiteral("dir/b.txt"), QByteArray());
    });
    ok &= writeSeed(folder, "deflated.zip", QZipWriter::DeflateAll, [&](QZipWriter& w) {
        w.addFile(QStringLiteral("repeated.txt"), text.repeated(20));
        w.addFile(QStringLiteral("sub/dir/c.txt"), text);
    });
    ok &= writeSeed(folder, "link-inside.zip", QZipWriter::StoreAll, [&](QZipWriter& w) {
        w.addFile(QStringLiteral("target.txt"), text);
        w.addSymLink(QStringLiteral("link"), QStringLiteral("target.txt"));
        w.addDirectory(QStringLiteral("d"));
        w.addSymLink(QStringLiteral("d/up"), QStringLiteral("../target.txt"));
    });
    ok &= writeSeed(folder, "dot-dot.zip", QZipWriter::StoreAll, [&](QZipWriter& w) {
        w.addFile(QStringLiteral("../escape.txt"), text);
        w.addFile(QStringLiteral("a/../../../escape-deeper.txt"), text);
        w.addDirectory(QStringLiteral("../../escape-dir"));
    });
    ok &= writeSeed(folder, "absolute.zip", QZipWriter::StoreAll, [&](QZipWriter& w) {
        w.addFile(QStringLiteral("/tmp/zazure-fuzz-absolute.txt"), text);
        w.addDirectory(QStringLiteral("/tmp/zazure-fuzz-absolute-dir"));
    });
    ok &= writeSeed(folder, "link-outside.zip", QZipWriter::StoreAll, [&](QZipWriter& w) {
        w.addSymLink(QStringLiteral("out"), QStringLiteral("../../.."));
        w.addFile(QStringLiteral("out/through-link.txt"), text);
        w.addSymLink(QStringLiteral("abs"), QStringLiteral("/tmp"));
        w.addFile(QStringLiteral("abs/through-absolute-link.txt"), text);
    });
    ok &= writeSeed(
        folder, "backslash.zip", QZipWriter::StoreAll,
        [&](QZipWriter& w) { w.addFile(QStringLiteral("..|..|backslash.txt"), text); },
        "..|..|backslash.txt", "..\\..\\backslash.txt");
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write the seed archives\n", argv[0]);
        return 1;
    }
    return 0;
}
