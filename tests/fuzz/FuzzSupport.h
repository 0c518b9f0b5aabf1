#pragma once

// What every fuzz target needs: a quiet, application-wide setup and the
// input as the texts the readers under test get.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace zazure::fuzz {

// The readers warn about every broken input; thousands of inputs would bury
// the one report that matters.
inline void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// An application object for the code that asks for one, and no log output.
inline void setUp() {
    static int argc = 1;
    static char name[] = "zazure-fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    qInstallMessageHandler(dropMessage);
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// The input as a reply text: UTF-8 up to the first zero byte, as the remote
// layer reads a reply body.
inline QString replyTextOf(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    return QString::fromUtf8(bytes.constData());
}

} // namespace zazure::fuzz
