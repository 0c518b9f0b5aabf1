// Latency of the typed envelope call against the loopback server, next to
// raw QNetworkAccessManager POSTs of the same body to the same server in the
// same run (a manager on a thread of its own, with its event loop): 1,000
// sequential calls, and 32 threads of 100 calls each. Prints p50 and p99 and
// their ratios to the raw POSTs, then what the call's debug log costs.

#include "support/LoopbackServer.h"

#include "remote/RemoteEnvelopeCall.h"
#include "zazure_remote_common/RemoteServiceBase.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using zazure::remote::RemoteServiceBase;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int sequentialCalls = 1000;
constexpr int parallelThreads = 32;
constexpr int callsPerThread = 100;
constexpr int warmUpCalls = 100;
const QByteArray body = QByteArrayLiteral("{\n}");

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Percentiles {
    double p50 = 0;
    double p99 = 0;
};

Percentiles percentiles(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    return {at(0.50), at(0.99)};
}

// Raw POSTs: one manager on its own thread; the calls are chained in its
// event loop, so `chains` requests are in flight at any time.
class RawClient {
public:
    explicit RawClient(QUrl url) : m_url(std::move(url)) {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context, [this] { m_manager = new QNetworkAccessManager(); },
            Qt::BlockingQueuedConnection);
    }
    ~RawClient() {
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_manager; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    std::vector<double> run(int chains, int callsPerChain) {
        std::vector<double> samples;
        QMetaObject::invokeMethod(
            &m_context,
            [&] {
                QEventLoop loop;
                int running = chains;
                std::function<void(int)> next = [&](int left) {
                    if (left == 0) {
                        if (--running == 0)
                            loop.quit();
                        return;
                    }
                    QNetworkRequest request(m_url);
                    request.setHeader(QNetworkRequest::ContentTypeHeader,
                                      QByteArrayLiteral("application/json; charset=utf-8"));
                    request.setRawHeader("Accept", "application/json");
                    const auto start = Clock::now();
                    QNetworkReply* reply = m_manager->post(request, body);
                    QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply, start,
                                                                              left] {
                        reply->readAll();
                        samples.push_back(microsecondsSince(start));
                        reply->deleteLater();
                        next(left - 1);
                    });
                };
                for (int i = 0; i < chains; ++i)
                    next(callsPerChain);
                loop.exec();
            },
            Qt::BlockingQueuedConnection);
        return samples;
    }

private:
    QUrl m_url;
    QThread m_thread;
    QObject m_context;
    QNetworkAccessManager* m_manager = nullptr;
};

std::vector<double> envelopeCalls(RemoteServiceBase& base, int threads, int callsPerThread_) {
    std::vector<double> samples;
    std::mutex mutex;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            std::vector<double> own;
            own.reserve(static_cast<std::size_t>(callsPerThread_));
            for (int i = 0; i < callsPerThread_; ++i) {
                const auto start = Clock::now();
                const auto envelope = base.remoteEnvelopeCall<int>(
                    "BenchService", "ping", QString::fromUtf8(body), false, false, {});
                own.push_back(microsecondsSince(start));
                if (envelope.data != 1)
                    std::abort();
            }
            std::lock_guard<std::mutex> lock(mutex);
            samples.insert(samples.end(), own.begin(), own.end());
        });
    }
    for (auto& worker : workers)
        worker.join();
    return samples;
}

// Debug lines are dropped; everything else goes to stderr.
void dropDebug(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg)
        return;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

FILE* g_sink = nullptr;
// Every line formatted and written, as a log file would get it.
void writeAll(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::fprintf(g_sink, "%s\n", text.toLocal8Bit().constData());
}

void row(const char* name, Percentiles raw, Percentiles ours) {
    std::printf("%-28s %9.0f %9.0f %7.2fx %9.0f %9.0f %7.2fx\n", name, raw.p50, ours.p50,
                ours.p50 / raw.p50, raw.p99, ours.p99, ours.p99 / raw.p99);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropDebug);

    zazure::test::LoopbackServer server;
    server.reply("BenchService", "ping", zazure::test::LoopbackServer::ScriptedReply::envelope("1"));
    RemoteServiceBase::setConfig(
        std::make_shared<zazure::common::ServerConfiguration>(server.configuration()));
    RemoteServiceBase::initRemoteProxy();
    auto base = std::make_shared<RemoteServiceBase>(nullptr, nullptr, nullptr, "BenchService");
    RawClient raw(QUrl(base->makeUrl("BenchService", "ping")));

    raw.run(1, warmUpCalls);
    envelopeCalls(*base, 1, warmUpCalls);

    const auto rawSequential = percentiles(raw.run(1, sequentialCalls));
    const auto oursSequential = percentiles(envelopeCalls(*base, 1, sequentialCalls));
    const auto rawParallel = percentiles(raw.run(parallelThreads, callsPerThread));
    const auto oursParallel =
        percentiles(envelopeCalls(*base, parallelThreads, callsPerThread));

    std::printf("Latency in microseconds (debug log dropped by the message handler)\n");
    std::printf("%-28s %9s %9s %8s %9s %9s %8s\n", "run", "raw p50", "call p50", "ratio",
                "raw p99", "call p99", "ratio");
    row("sequential 1000", rawSequential, oursSequential);
    row("parallel 32 x 100", rawParallel, oursParallel);

    // What the call's debug lines cost, sequentially: not formatted at all,
    // and formatted and written out.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const auto quiet = percentiles(envelopeCalls(*base, 1, sequentialCalls));
    QLoggingCategory::setFilterRules(QString());
    g_sink = std::fopen("/dev/null", "w");
    qInstallMessageHandler(writeAll);
    const auto written = percentiles(envelopeCalls(*base, 1, sequentialCalls));
    qInstallMessageHandler(dropDebug);
    std::fclose(g_sink);
    std::printf("\nDebug log cost, sequential 1000 (ratio to the raw POST's p50 / p99)\n");
    row("debug category off", rawSequential, quiet);
    row("debug lines dropped", rawSequential, oursSequential);
    row("debug lines written", rawSequential, written);

    RemoteServiceBase::deinitRemoteProxy();
    const bool met = oursSequential.p50 <= 1.5 * rawSequential.p50 &&
                     oursParallel.p50 <= 1.5 * rawParallel.p50;
    std::printf("\nGoal p50 within 1.5x of the raw POSTs: %s\n", met ? "met" : "NOT met");
    return 0;
}
