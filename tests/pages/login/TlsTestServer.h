#pragma once

// A TLS server in the test's own thread with a throw-away self-signed
// certificate (made at configure time under LOGIN_TEST_CERTS). Event loops
// of that thread drive it, the probe's own local loop included.

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

namespace zazure::test {

inline QByteArray readTestCertFile(const QString& name) {
    QFile file(QStringLiteral(LOGIN_TEST_CERTS "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TlsTestServer : public QTcpServer {
public:
    TlsTestServer()
        : m_certificate(readTestCertFile(QStringLiteral("server.pem")), QSsl::Pem),
          m_key(readTestCertFile(QStringLiteral("server.key")), QSsl::Rsa, QSsl::Pem) {}

    bool usable() const { return !m_certificate.isNull() && !m_key.isNull(); }
    QSslCertificate certificate() const { return m_certificate; }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace zazure::test
