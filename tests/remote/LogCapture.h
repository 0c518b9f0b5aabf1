#pragma once

// Collects the Qt message log of the whole process while it lives, from any
// thread, and passes nothing on (the tests read what they need).

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace zazure::test {

class LogCapture {
public:
    struct Line {
        QtMsgType type;
        QString text;
    };

    LogCapture() {
        std::lock_guard<std::mutex> lock(mutex());
        active() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        std::lock_guard<std::mutex> lock(mutex());
        qInstallMessageHandler(m_previous);
        active() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<Line> lines() const {
        std::lock_guard<std::mutex> lock(mutex());
        return m_lines;
    }
    QString all() const {
        QStringList texts;
        for (const auto& line : lines())
            texts.append(line.text);
        return texts.join(QLatin1Char('\n'));
    }
    QStringList linesContaining(const QString& part, QtMsgType type) const {
        QStringList found;
        for (const auto& line : lines())
            if (line.type == type && line.text.contains(part))
                found.append(line.text);
        return found;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex());
        m_lines.clear();
    }

private:
    static std::mutex& mutex() {
        static std::mutex instance;
        return instance;
    }
    static LogCapture*& active() {
        static LogCapture* instance = nullptr;
        return instance;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        std::lock_guard<std::mutex> lock(mutex());
        if (LogCapture* capture = active())
            capture->m_lines.append({type, text});
    }

    QtMessageHandler m_previous = nullptr;
    QList<Line> m_lines;
};

} // namespace zazure::test
