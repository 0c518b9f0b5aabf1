#pragma once

// Where the program's log goes. Every part of the program logs through Qt's
// message streams; the handler installed here passes each message on to one
// process-wide spdlog logger "main" with its sinks: the console, the system
// log (Lumo edition only) and a daily file.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <spdlog/details/file_helper.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zazure::client::logging {

// Local time; tests replace it.
using Clock = std::function<QDateTime()>;

// "<base>_yyyy-MM-dd_hh-mm" for the local time given.
QString dailyFileName(const QString& base, const QDateTime& localTime);
// The first 03:00 strictly after the given local time.
QDateTime nextRotationAfter(const QDateTime& localTime);

// A file sink that opens "<base>_<local date-time>" for appending and opens a
// new one with the first message written at or after each 03:00.
class DailyFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Opens the first file; throws spdlog::spdlog_ex when it cannot.
    explicit DailyFileSink(QString base, Clock clock = {});
    ~DailyFileSink() override;

    QString currentFileName() const;
    QDateTime nextRotation() const;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override;

private:
    void openFor(const QDateTime& now);

    QString m_base;
    Clock m_clock;
    spdlog::details::file_helper m_file;
    QString m_fileName;
    QDateTime m_nextRotation;
};

// The level named by a --loglevel value (already lower-cased or not):
// debug/dbg, info/information, warn/warning, err/error, off.
std::optional<spdlog::level::level_enum> parseLevel(const QString& name);

struct SinkOptions {
    QString logFile;   // empty: no file sink
    QString logLevel;  // empty: the default levels
    int edition = 1;   // 0 adds the system log
    Clock clock;       // for the file sink; empty: the system clock
};

// The sinks in their order (console, system log, file) with their levels.
// Problems are reported on standard error through Qt's default handler,
// since the logger does not exist yet.
std::vector<spdlog::sink_ptr> createSinks(const SinkOptions& options);

// Makes the logger "main" over the sinks (level debug, flushed from info up).
std::shared_ptr<spdlog::logger> createLogger(const std::vector<spdlog::sink_ptr>& sinks);

// Makes the logger the one customMessageOutput writes to and installs the
// handler. The logger is never replaced by the program afterwards.
void installLogger(std::shared_ptr<spdlog::logger> logger);
std::shared_ptr<spdlog::logger> installedLogger();

// Qt's message handler: the message text, in the local 8-bit encoding,
// unchanged, at the level that matches the message type.
void customMessageOutput(QtMsgType type, const QMessageLogContext& context, const QString& message);

} // namespace zazure::client::logging
