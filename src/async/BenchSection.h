#pragma once

#include <QMap>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>

class QThread;

namespace tovk::common {

// A named timing scope. A section ends when its last owner lets it go; its
// result then joins the parent's results (runs of one name add up) or, for a
// root section, the whole tree is written to the debug log.
class BenchSection {
public:
    struct Result {
        QString name;
        double time = 0; // microseconds
        qint32 parts = 0;
        QMap<QString, std::shared_ptr<Result>> children;
        mutable std::mutex mutex;
        QThread* thread = nullptr;

        void print(qint32 depth) const;
        void mergeResult(const std::shared_ptr<Result>& other);
    };

    explicit BenchSection(const QString& name, std::shared_ptr<BenchSection> parent = {});
    ~BenchSection();

    BenchSection(const BenchSection&) = delete;
    BenchSection& operator=(const BenchSection&) = delete;

    // The prefix of one printed line at a depth of the tree.
    static QString linePrefix(qint32 depth);

private:
    // Steady clock: a change of the wall clock must not bend the measurement.
    using Clock = std::chrono::steady_clock;

    std::shared_ptr<BenchSection> m_parent;
    Clock::time_point m_start;
    QString m_name;
    QMap<QString, std::shared_ptr<Result>> m_children;
    std::mutex m_mutex;
};

} // namespace tovk::common
