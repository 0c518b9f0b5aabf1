#pragma once

// At most one client per desktop user. The running instance owns a small
// shared-memory segment and refreshes a heartbeat in it every second; a
// second start that finds a fresh heartbeat leaves a focus request there and
// does not start, and the running instance brings its window to the front.
// A stale segment is cleared away: the process recorded in it is stopped, by
// its process id and only after checking that it is this program.

#include <QObject>
#include <QSharedMemory>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

namespace zazure::client {

// The whole segment, host byte order.
struct SingleInstanceRecord {
    quint8 focusRequest = 0; // 1: another start asked for the front
    quint8 padding[3] = {0, 0, 0};
    qint32 processId = 0;    // the owner, for the stale clean-up
    qint64 heartbeat = 0;    // ms since the epoch (UTC) of the last refresh
};
static_assert(sizeof(SingleInstanceRecord) == 16, "the segment holds 16 bytes");

// Scoped access to the record under the segment's lock: attaches when
// needed, locks, reads (unless told not to); on destruction writes back (for
// write access) and unlocks. Nothing is read or written when the lock fails.
class SharedMemoryAccessor {
public:
    SharedMemoryAccessor(QSharedMemory* memory, bool write, bool skipRead, qint64 now);
    ~SharedMemoryAccessor();
    SharedMemoryAccessor(const SharedMemoryAccessor&) = delete;
    SharedMemoryAccessor& operator=(const SharedMemoryAccessor&) = delete;

    bool isLocked() const { return m_locked; }
    SingleInstanceRecord& record() { return m_record; }

private:
    QSharedMemory* m_memory;
    bool m_write;
    bool m_locked = false;
    SingleInstanceRecord m_record;
};

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // ms since the epoch
    // The window to bring to the front: the main window, else the login
    // dialog; null when there is none.
    using WindowProvider = std::function<QWidget*()>;

    // "zazure-single-instance-check-<uid>": one guard per desktop user, so
    // that users of one machine neither block nor stop each other.
    static QString defaultKey();

    explicit SingleInstanceGuard(QObject* parent = nullptr, QString key = defaultKey());
    ~SingleInstanceGuard() override;

    // Runs the guard; true when this process may start. On success the
    // heartbeat runs every second until the guard is destroyed.
    bool run();

    void setWindowProvider(WindowProvider provider) { m_windowProvider = std::move(provider); }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // How long a stopped stale instance is given to end before the last try.
    void setSettleTime(std::chrono::milliseconds time) { m_settleTime = time; }

    // The heartbeat (normally driven by the timer): takes a focus request,
    // brings a window to the front, refreshes the heartbeat.
    void beat();

    bool isHeartbeatRunning() const { return m_timer.isActive(); }
    QString key() const { return m_memory.key(); }

    // Shows, restores, raises and activates the window.
    static void bringToFront(QWidget* window);
    // Whether the process runs this program's executable under this user.
    static bool isThisProgram(qint64 processId);

signals:
    void focusRequestReceived();

private:
    int createAttempt(bool cleanUpFirst);
    void stopStaleInstance(qint32 processId);
    QWidget* windowToFront() const;
    qint64 now() const;

    QSharedMemory m_memory;
    QTimer m_timer;
    Clock m_clock;
    WindowProvider m_windowProvider;
    std::chrono::milliseconds m_settleTime{1000};
};

} // namespace zazure::client
