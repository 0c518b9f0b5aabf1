#include "Logging.h"

#include <QDebug>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/syslog_sink.h>

#include <atomic>
#include <syslog.h>

namespace zazure::client::logging {

namespace {

QDateTime systemNow() { return QDateTime::currentDateTime(); }

std::shared_ptr<spdlog::logger>& loggerSlot() {
    static std::shared_ptr<spdlog::logger> instance;
    return instance;
}

// Written once before other threads log; read by the handler in any thread.
std::atomic<spdlog::logger*> installed{nullptr};

} // namespace

QString dailyFileName(const QString& base, const QDateTime& localTime) {
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    return QStringLiteral("%1_%2-%3-%4_%5-%6")
        .arg(base)
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QDateTime nextRotationAfter(const QDateTime& localTime) {
    QDateTime candidate(localTime.date(), QTime(3, 0), Qt::LocalTime);
    if (candidate <= localTime)
        candidate = QDateTime(localTime.date().addDays(1), QTime(3, 0), Qt::LocalTime);
    return candidate;
}

DailyFileSink::DailyFileSink(QString base, Clock clock)
    : m_base(std::move(base)), m_clock(clock ? std::move(clock) : Clock(&systemNow)) {
    openFor(m_clock());
}

DailyFileSink::~DailyFileSink() = default;

QString DailyFileSink::currentFileName() const {
    std::lock_guard<std::mutex> lock(const_cast<std::mutex&>(mutex_));
    return m_fileName;
}

QDateTime DailyFileSink::nextRotation() const {
    std::lock_guard<std::mutex> lock(const_cast<std::mutex&>(mutex_));
    return m_nextRotation;
}

void DailyFileSink::openFor(const QDateTime& now) {
    const QString name = dailyFileName(m_base, now);
    const QByteArray path = name.toUtf8();
    m_file.open(spdlog::filename_t(path.constData(), static_cast<size_t>(path.size())), false);
    m_fileName = name;
    m_nextRotation = nextRotationAfter(now);
}

void DailyFileSink::sink_it_(const spdlog::details::log_msg& msg) {
    const QDateTime now = m_clock();
    if (now >= m_nextRotation)
        openFor(now);
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    m_file.write(formatted);
}

void DailyFileSink::flush_() { m_file.flush(); }

std::optional<spdlog::level::level_enum> parseLevel(const QString& name) {
    const QString lowered = name.toLower();
    if (lowered == QLatin1String("debug") || lowered == QLatin1String("dbg"))
        return spdlog::level::debug;
    if (lowered == QLatin1String("info") || lowered == QLatin1String("information"))
        return spdlog::level::info;
    if (lowered == QLatin1String("warn") || lowered == QLatin1String("warning"))
        return spdlog::level::warn;
    if (lowered == QLatin1String("err") || lowered == QLatin1String("error"))
        return spdlog::level::err;
    if (lowered == QLatin1String("off"))
        return spdlog::level::off;
    return std::nullopt;
}

std::vector<spdlog::sink_ptr> createSinks(const SinkOptions& options) {
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::ansicolor_stdout_sink_mt>());
    if (options.edition == 0)
        sinks.push_back(std::make_shared<spdlog::sinks::syslog_sink_mt>("zazure_lumo", 0, LOG_USER,
                                                                         false));
    if (!options.logFile.isEmpty()) {
        try {
            sinks.push_back(std::make_shared<DailyFileSink>(options.logFile, options.clock));
        } catch (const std::exception&) {
            qWarning() << "Cannot initialize file logging";
        }
    }

    for (std::size_t i = 0; i < sinks.size(); ++i)
        sinks[i]->set_level(i == 0 ? spdlog::level::warn : spdlog::level::info);

    if (!options.logLevel.isEmpty()) {
        const auto level = parseLevel(options.logLevel);
        for (const auto& sink : sinks) {
            if (level)
                sink->set_level(*level);
            else
                qWarning() << "Invalid log level:" << options.logLevel;
        }
        qInfo() << "Log level set to" << options.logLevel;
    }
    return sinks;
}

std::shared_ptr<spdlog::logger> createLogger(const std::vector<spdlog::sink_ptr>& sinks) {
    auto logger = std::make_shared<spdlog::logger>("main", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::debug);
    logger->flush_on(spdlog::level::info);
    return logger;
}

void installLogger(std::shared_ptr<spdlog::logger> logger) {
    loggerSlot() = std::move(logger);
    installed.store(loggerSlot().get());
    qInstallMessageHandler(&customMessageOutput);
}

std::shared_ptr<spdlog::logger> installedLogger() { return loggerSlot(); }

void customMessageOutput(QtMsgType type, const QMessageLogContext&, const QString& message) {
    spdlog::logger* logger = installed.load();
    if (!logger)
        return;
    spdlog::level::level_enum level;
    switch (type) {
    case QtDebugMsg: level = spdlog::level::debug; break;
    case QtInfoMsg: level = spdlog::level::info; break;
    case QtWarningMsg: level = spdlog::level::warn; break;
    case QtCriticalMsg: level = spdlog::level::err; break;
    case QtFatalMsg: level = spdlog::level::critical; break;
    default: return;
    }
    const QByteArray text = message.toLocal8Bit();
    logger->log(level, spdlog::string_view_t(text.constData(), static_cast<size_t>(text.size())));
}

} // namespace zazure::client::logging
