// The stored connection records read from a settings file of any content: the
// input is the file, every record in it is read and turned into the server
// it names, as the login dialog does at start.

#include "FuzzSupport.h"

#include "zazure_common/DatabaseHelper.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// A new file name for every input: QSettings keeps what it read of a file
// and might take a rewritten file of the same size for the old one.
QString settingsPath() {
    static QTemporaryDir folder;
    static int number = 0;
    if (!folder.isValid())
        std::abort();
    return folder.filePath(QStringLiteral("connections-%1.ini").arg(++number));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zazure::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zazure::common::DatabaseHelper;
    const QString path = settingsPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        DatabaseHelper::settings = &settings;
        for (const auto& node : DatabaseHelper::getRecentDatabaseConnections()) {
            DatabaseHelper::serverConfiguration(node);
            DatabaseHelper::fingerprintText(node.pinnedCertificateSha256);
        }
        DatabaseHelper::getCurrentDatabaseConnection();
        DatabaseHelper::settings = nullptr;
    }
    QFile::remove(path);
    return 0;
}
