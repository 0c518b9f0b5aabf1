#include "app/CommandLine.h"

#include <QtTest>

using namespace zazure::client::commandline;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void logOptions_data();
    void logOptions();
    void multipleInstances_data();
    void multipleInstances();
    void startOptions_data();
    void startOptions();
    void passwordSources_data();
    void passwordSources();
    void environmentPasswordIsRemoved();
};

void TestCommandLine::logOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("logFile");
    QTest::addColumn<QString>("logLevel");
    QTest::newRow("none") << QStringList{"prog"} << QString() << QString();
    QTest::newRow("level") << QStringList{"prog", "--loglevel", "DEBUG"} << QString() << "debug";
    QTest::newRow("file kept as written")
        << QStringList{"prog", "--LogFile", "/tmp/Client.log"} << "/tmp/Client.log" << QString();
    QTest::newRow("both") << QStringList{"prog", "--logfile", "a", "--loglevel", "warn"} << "a"
                          << "warn";
    QTest::newRow("pairs are fixed: a flag shifts them")
        << QStringList{"prog", "--multipleinstances", "--logfile", "x"} << QString() << QString();
    QTest::newRow("trailing key ignored") << QStringList{"prog", "--logfile"} << QString()
                                          << QString();
    QTest::newRow("last pair wins")
        << QStringList{"prog", "--logfile", "a", "--logfile", "b"} << "b" << QString();
}

void TestCommandLine::logOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, logFile);
    QFETCH(QString, logLevel);
    const auto options = scanLogOptions(arguments);
    QCOMPARE(options.logFile, logFile);
    QCOMPARE(options.logLevel, logLevel);
}

void TestCommandLine::multipleInstances_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("expected");
    QTest::newRow("absent") << QStringList{"prog", "--username", "a"} << false;
    QTest::newRow("any case") << QStringList{"prog", "--MultipleInstances"} << true;
    QTest::newRow("as a value") << QStringList{"prog", "--username", "--multipleinstances"}
                                << true;
}

void TestCommandLine::multipleInstances() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, expected);
    QCOMPARE(hasMultipleInstances(arguments), expected);
}

void TestCommandLine::startOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lastUser"); // "<none>": no stored operator
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<bool>("threadWatcher");
    QTest::addColumn<bool>("keepCache");

    QTest::newRow("no arguments") << QStringList{"prog"} << "<none>" << "" << "" << "" << false
                                  << false;
    QTest::newRow("all three values")
        << QStringList{"prog", "--username", "admin", "--password", "x", "--connection", "Office"}
        << "<none>" << "admin" << "x" << "Office" << false << false;
    QTest::newRow("lastuser without stored operator")
        << QStringList{"prog", "--lastuser"} << "<none>" << "" << "" << "" << false << false;
    QTest::newRow("lastuser after username wins")
        << QStringList{"prog", "--username", "alice", "--lastuser"} << "bob" << "bob" << ""
        << "" << false << false;
    QTest::newRow("username after lastuser wins")
        << QStringList{"prog", "--lastuser", "--username", "alice"} << "bob" << "alice" << ""
        << "" << false << false;
    QTest::newRow("value that looks like an option")
        << QStringList{"prog", "--username", "--lastuser"} << "bob" << "--lastuser" << "" << ""
        << false << false;
    QTest::newRow("flags in any case")
        << QStringList{"prog", "--ThreadWatcher", "--KEEPCACHE"} << "<none>" << "" << "" << ""
        << true << true;
    QTest::newRow("trailing option without value")
        << QStringList{"prog", "--username"} << "<none>" << "" << "" << "" << false << false;
    QTest::newRow("program path is never a flag")
        << QStringList{"--threadwatcher"} << "<none>" << "" << "" << "" << false << false;
}

void TestCommandLine::startOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, lastUser);
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, connection);
    QFETCH(bool, threadWatcher);
    QFETCH(bool, keepCache);
    const std::optional<QString> stored =
        lastUser == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(lastUser);
    const auto options = scanStartOptions(arguments, stored);
    QCOMPARE(options.userName, userName);
    QCOMPARE(options.password, password);
    QCOMPARE(options.connection, connection);
    QCOMPARE(options.passwordGiven, !password.isEmpty());
    QCOMPARE(options.threadWatcher, threadWatcher);
    QCOMPARE(options.keepCache, keepCache);
}

void TestCommandLine::passwordSources_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment"); // "<unset>"
    QTest::addColumn<QString>("typed");       // "<no terminal>"
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("prompted");

    QTest::newRow("command line wins") << QStringList{"p", "--username", "u", "--password", "c"}
                                       << "env" << "typed" << "c" << false;
    QTest::newRow("environment before prompt") << QStringList{"p", "--username", "u"} << "env"
                                               << "typed" << "env" << false;
    QTest::newRow("prompt when a user is given") << QStringList{"p", "--username", "u"}
                                                 << "<unset>" << "typed" << "typed" << true;
    QTest::newRow("no prompt without a user") << QStringList{"p"} << "<unset>" << "typed" << ""
                                              << false;
    QTest::newRow("no terminal") << QStringList{"p", "--username", "u"} << "<unset>"
                                 << "<no terminal>" << "" << true;
}

void TestCommandLine::passwordSources() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, typed);
    QFETCH(QString, password);
    QFETCH(bool, prompted);

    auto options = scanStartOptions(arguments, std::nullopt);
    bool asked = false;
    QString askedFor;
    completePassword(
        options,
        environment == QLatin1String("<unset>") ? std::nullopt : std::optional<QString>(environment),
        [&](const QString& user) -> std::optional<QString> {
            asked = true;
            askedFor = user;
            if (typed == QLatin1String("<no terminal>"))
                return std::nullopt;
            return typed;
        });
    QCOMPARE(options.password, password);
    QCOMPARE(asked, prompted);
    if (asked)
        QCOMPARE(askedFor, QStringLiteral("u"));
}

void TestCommandLine::environmentPasswordIsRemoved() {
    qputenv(passwordVariable, "s3cret");
    const auto taken = takePasswordFromEnvironment();
    QVERIFY(taken.has_value());
    QCOMPARE(*taken, QStringLiteral("s3cret"));
    QVERIFY(!qEnvironmentVariableIsSet(passwordVariable));
    QVERIFY(!takePasswordFromEnvironment().has_value());
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
