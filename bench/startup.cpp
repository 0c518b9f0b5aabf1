// Start-up of the real client against the demo server, under the X server of
// the environment (run it under xvfb-run): process start to the login dialog
// shown, and the automatic login to the session entered, as medians over
// runs, from the client's own log lines. The anchor is the start of a bare Qt
// process of the same build (the demo server started and stopped).
//
//   startup <zazure-plena> <zazure-demo-server> <fixture.json> [runs]

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    double toDialogMs = -1;
    double loginMs = -1;
};

// The time stamp of the first log line holding text, in ms since the epoch.
double stampOf(const QString& log, const QString& text) {
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (!line.contains(text))
            continue;
        const QDateTime at = QDateTime::fromString(line.mid(1, 23), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        if (at.isValid())
            return double(at.toMSecsSinceEpoch());
    }
    return -1;
}

Run runOnce(const QString& client, const QString& folder) {
    Run run;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // The console copy of the log is written at once (the file gets debug
    // lines in batches), so the lines are read from the process's output.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QString log;
    const double started = double(QDateTime::currentMSecsSinceEpoch());
    process.start(client, {QStringLiteral("--connection"), QStringLiteral("Demo"), QStringLiteral("--username"),
                           QStringLiteral("demo"), QStringLiteral("--password"), QStringLiteral("demo"),
                           QStringLiteral("--logfile"), folder + QStringLiteral("/log"), QStringLiteral("--loglevel"),
                           QStringLiteral("debug"), QStringLiteral("--multipleinstances")});
    QElapsedTimer patience;
    patience.start();
    while (patience.elapsed() < 60000) {
        process.waitForReadyRead(50);
        log += QString::fromUtf8(process.readAll());
        const double session = stampOf(log, QStringLiteral("LIFECYCLE: serverFunctioning entered"));
        if (session > 0) {
            run.toDialogMs = stampOf(log, QStringLiteral("LIFECYCLE: waitingForLogin entered")) - started;
            run.loginMs = session - stampOf(log, QStringLiteral("Auto login"));
            break;
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
    return run;
}

double median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: startup <zazure-plena> <zazure-demo-server> <fixture.json> [runs]\n");
        return 2;
    }
    const int runs = args.size() > 4 ? args.at(4).toInt() : 5;
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", (work.path() + QStringLiteral("/config")).toUtf8());

    QProcess server;
    server.start(args.at(2), {QStringLiteral("--fixture"), args.at(3), QStringLiteral("--connection"), QStringLiteral("Demo")});
    if (!server.waitForReadyRead(10000)) {
        std::fprintf(stderr, "The demo server did not start.\n");
        return 1;
    }

    // Anchor: a bare Qt process of the same build, started and answered.
    std::vector<double> anchor;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        QProcess bare;
        bare.start(args.at(2), {QStringLiteral("--fixture"), args.at(3)});
        bare.waitForReadyRead(10000);
        anchor.push_back(double(timer.nsecsElapsed()) / 1e6);
        bare.terminate();
        bare.waitForFinished(5000);
    }

    std::vector<double> toDialog;
    std::vector<double> login;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(args.at(1), work.path() + QStringLiteral("/run"));
        if (run.toDialogMs < 0 || run.loginMs < 0) {
            std::fprintf(stderr, "Run %d did not reach the session.\n", i + 1);
            continue;
        }
        toDialog.push_back(run.toDialogMs);
        login.push_back(run.loginMs);
    }
    server.terminate();
    server.waitForFinished(5000);
    if (toDialog.empty())
        return 1;

    const double base = median(anchor);
    std::printf("Start-up of the client, medians over %zu runs (ms)\n", toDialog.size());
    std::printf("%-40s %10.1f\n", "bare Qt process started (anchor)", base);
    std::printf("%-40s %10.1f  %6.1fx\n", "process start to login dialog", median(toDialog), median(toDialog) / base);
    std::printf("%-40s %10.1f\n", "login to session entered", median(login));
    return 0;
}
