#include "async/BenchSection.h"

#include <QDebug>
#include <QThread>

namespace tovk::common {

BenchSection::BenchSection(const QString& name, std::shared_ptr<BenchSection> parent)
    : m_parent(std::move(parent)), m_start(Clock::now()), m_name(name) {}

BenchSection::~BenchSection() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - m_start).count();
        auto result = std::make_shared<Result>();
        result->name = m_name;
        result->time = static_cast<double>(elapsed / 1000);
        result->parts = 1;
        result->children = m_children;
        result->thread = QThread::currentThread();

        if (m_parent) {
            std::lock_guard<std::mutex> parentLock(m_parent->m_mutex);
            auto it = m_parent->m_children.find(m_name);
            if (it != m_parent->m_children.end())
                (*it)->mergeResult(result);
            else
                m_parent->m_children.insert(m_name, result);
        } else {
            result->print(0);
        }
    }
    // Releasing the parent may end it in turn.
    m_parent.reset();
}

QString BenchSection::linePrefix(qint32 depth) {
    QString prefix = QStringLiteral("[BENCHMARK] ");
    if (depth > 0)
        prefix += QStringLiteral("   ").repeated(depth - 1) + QStringLiteral("|_ ");
    return prefix;
}

void BenchSection::Result::print(qint32 depth) const {
    std::lock_guard<std::mutex> lock(mutex);
    // Null file and function but the "default" category, like a plain qDebug().
    QMessageLogger(nullptr, 0, nullptr).debug()
        << linePrefix(depth) << name << ": " << QString::number(time / 1000.0, 'f', 0) << "ms"
        << QString::number(static_cast<double>(parts), 'f', 0) << "parts"
        << static_cast<QObject*>(thread);
    for (const auto& child : children)
        child->print(depth + 1);
}

void BenchSection::Result::mergeResult(const std::shared_ptr<Result>& other) {
    std::lock_guard<std::mutex> lock(mutex);
    time += other->time;
    parts += other->parts;
    for (auto it = other->children.cbegin(); it != other->children.cend(); ++it) {
        auto mine = children.find(it.key());
        if (mine != children.end())
            (*mine)->mergeResult(it.value());
        else
            children.insert(it.key(), it.value());
    }
}

} // namespace tovk::common
