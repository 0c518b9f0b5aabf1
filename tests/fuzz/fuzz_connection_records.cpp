// The stored connection records read from a settings file of any content: the
// input is the file; it is checked as at start-up, then every record in it is
// read and turned into the server it names, as the login dialog does, and a
// record is saved, which writes the whole file back.

#include "FuzzSupport.h"

#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/SettingsFileGuard.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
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
    // The client reads its settings under a GUI application: a stored value
    // of a GUI type (a pixmap, an image) is decoded only with one, and
    // without it Qt ends the program.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zazure-fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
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
    zazure::common::guardSettingsFile(path);
    {
        QSettings settings(path, QSettings::IniFormat);
        DatabaseHelper::settings = &settings;
        for (const auto& node : DatabaseHelper::getRecentDatabaseConnections()) {
            DatabaseHelper::serverConfiguration(node);
            DatabaseHelper::fingerprintText(node.pinnedCertificateSha256);
        }
        DatabaseHelper::getCurrentDatabaseConnection();
        zazure::common::DatabaseNode saved;
        saved.type = zazure::common::DatabaseType::Server;
        saved.name = QStringLiteral("fuzz");
        saved.lastUsed = QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
        DatabaseHelper::persistDatabaseConnection(saved);
        DatabaseHelper::settings = nullptr;
    }
    QFile::remove(path);
    return 0;
}
