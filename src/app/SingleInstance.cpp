#include "SingleInstance.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <signal.h>
#include <stdexcept>
#include <sys/types.h>
#include <unistd.h>

namespace zazure::client {

namespace {

constexpr int segmentSize = static_cast<int>(sizeof(SingleInstanceRecord));
constexpr qint64 aliveWithinMs = 4999;

qint32 ownProcessId() { return static_cast<qint32>(::getpid()); }

// Gone, or ended and waiting to be reaped (its segment attachment is already
// released then).
bool hasEnded(qint64 processId) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

} // namespace

SharedMemoryAccessor::SharedMemoryAccessor(QSharedMemory* memory, bool write, bool skipRead,
                                           qint64 now)
    : m_memory(memory), m_write(write) {
    if (!m_memory)
        throw std::runtime_error("Shared memory must be a valid pointer.");
    m_record.heartbeat = now;
    m_record.processId = ownProcessId();
    if (!m_memory->isAttached())
        m_memory->attach(write ? QSharedMemory::ReadWrite : QSharedMemory::ReadOnly);
    m_locked = m_memory->lock();
    if (m_locked && !skipRead && m_memory->data() && m_memory->size() >= segmentSize)
        std::memcpy(&m_record, m_memory->constData(), sizeof(m_record));
}

SharedMemoryAccessor::~SharedMemoryAccessor() {
    if (!m_locked)
        return;
    if (m_write && m_memory->data() && m_memory->size() >= segmentSize)
        std::memcpy(m_memory->data(), &m_record, sizeof(m_record));
    m_memory->unlock();
}

QString SingleInstanceGuard::defaultKey() {
    return QStringLiteral("zazure-single-instance-check-%1").arg(::getuid());
}

SingleInstanceGuard::SingleInstanceGuard(QObject* parent, QString key)
    : QObject(parent), m_memory(key) {
    m_timer.setInterval(1000);
}

SingleInstanceGuard::~SingleInstanceGuard() {
    m_timer.stop();
    if (m_memory.isAttached())
        m_memory.detach();
}

qint64 SingleInstanceGuard::now() const {
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

int SingleInstanceGuard::createAttempt(bool cleanUpFirst) {
    if (cleanUpFirst) {
        // Attaching and detaching removes a segment nobody else holds.
        { SharedMemoryAccessor probe(&m_memory, false, false, now()); }
        m_memory.detach();
    }
    qDebug() << "Trying to allocate shared memory of size" << segmentSize;
    if (m_memory.create(segmentSize, QSharedMemory::ReadWrite)) {
        SharedMemoryAccessor init(&m_memory, true, true, now());
    }
    qDebug() << "Shared memory error:" << static_cast<int>(m_memory.error());
    return static_cast<int>(m_memory.error());
}

bool SingleInstanceGuard::run() {
    bool owned = createAttempt(false) != QSharedMemory::AlreadyExists;
    if (!owned)
        owned = createAttempt(true) != QSharedMemory::AlreadyExists;

    if (!owned) {
        qint32 recordedProcess = 0;
        {
            SharedMemoryAccessor access(&m_memory, true, false, now());
            const qint64 age = now() - access.record().heartbeat;
            if (access.isLocked() && age >= 0 && age <= aliveWithinMs) {
                qInfo() << "Single instance shared memory already exists, other process is alive. "
                           "Sending focus signal, then exiting.";
                access.record().focusRequest = 1;
                return false;
            }
            qInfo() << "Single instance shared memory already exists, but process seems to be "
                       "dead. Trying to clean it up.";
            if (access.isLocked())
                recordedProcess = access.record().processId;
        }
        stopStaleInstance(recordedProcess);

        if (createAttempt(true) == QSharedMemory::AlreadyExists) {
            qWarning() << "Single instance shared memory already exists, the other process seems "
                          "to be dead but unable to clean it up. Exiting.";
            return false;
        }
    }

    m_timer.stop();
    disconnect(&m_timer, nullptr, this, nullptr);
    connect(&m_timer, &QTimer::timeout, this, &SingleInstanceGuard::beat, Qt::DirectConnection);
    m_timer.start(1000);
    return true;
}

void SingleInstanceGuard::stopStaleInstance(qint32 processId) {
    try {
        // Only the process the segment names is a candidate, never this one,
        // and only while it runs this program's executable under this user:
        // a recycled process id must not cost an unrelated process its life.
        if (processId <= 0 || processId == ownProcessId() || !isThisProgram(processId)) {
            qInfo() << "No process of this program to stop for the stale instance"
                    << processId;
        } else {
            qInfo() << "Force stopping dead processes:" << QStringList{QString::number(processId)};
            if (::kill(static_cast<pid_t>(processId), SIGKILL) != 0) {
                qWarning() << "Unable to stop dead processes.";
            } else {
                qInfo() << "Force stop was successful.";
            }
        }
    } catch (...) {
        qCritical() << "Exception occurred while cleaning up dead processes.";
    }

    // Give a stopped process the time to end; its attachment goes with it.
    QElapsedTimer waited;
    waited.start();
    while (processId > 0 && processId != ownProcessId() && !hasEnded(processId)
           && waited.elapsed() < m_settleTime.count())
        QThread::msleep(10);
    if (processId <= 0 || processId == ownProcessId())
        QThread::msleep(static_cast<unsigned long>(m_settleTime.count()));
}

bool SingleInstanceGuard::isThisProgram(qint64 processId) {
    const QString proc = QStringLiteral("/proc/%1").arg(processId);
    const QFileInfo info(proc);
    if (!info.exists() || info.ownerId() != ::getuid())
        return false;
    const QString theirs = QFileInfo(proc + QStringLiteral("/exe")).symLinkTarget();
    const QString ours = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return !theirs.isEmpty() && theirs == ours;
}

QWidget* SingleInstanceGuard::windowToFront() const {
    if (m_windowProvider)
        return m_windowProvider();
    // Without a provider: the main window if there is one, else a dialog.
    QWidget* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
        if (!dialog && qobject_cast<QDialog*>(widget))
            dialog = widget;
    }
    return dialog;
}

void SingleInstanceGuard::bringToFront(QWidget* window) {
    window->show();
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

void SingleInstanceGuard::beat() {
    SharedMemoryAccessor access(&m_memory, true, false, now());
    if (!access.isLocked())
        return;
    const bool focusRequested = access.record().focusRequest != 0;
    access.record().focusRequest = 0;
    if (focusRequested) {
        qInfo() << "Single instance focus request received.";
        emit focusRequestReceived();
        if (QWidget* window = windowToFront()) {
            bringToFront(window);
        } else {
            qWarning() << "Single instance focus request received but there aren't any windows. "
                          "Exiting...";
            QCoreApplication::quit();
            return;
        }
    }
    access.record().heartbeat = now();
    access.record().processId = ownProcessId();
}

} // namespace zazure::client
