#include "zazure_common/CertificatePinning.h"

#include <QCryptographicHash>
#include <QSslCertificate>

namespace zazure::common {

namespace {

QByteArray rawDigest(const QByteArray& pinned) {
    if (pinned.size() == 64) {
        const QByteArray raw = QByteArray::fromHex(pinned);
        if (raw.size() == 32)
            return raw;
    }
    return pinned;
}

} // namespace

bool allowsPinnedCertificate(ConnectionMode mode) {
    return mode == ConnectionMode::HttpsSelfSigned || mode == ConnectionMode::HttpsInternal;
}

bool pinnableErrorKind(QSslError::SslError kind, ConnectionMode mode) {
    switch (kind) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::CertificateUntrusted:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
        return allowsPinnedCertificate(mode);
    case QSslError::HostNameMismatch:
        return mode == ConnectionMode::HttpsInternal;
    default:
        return false;
    }
}

bool pinnedCertificateTolerates(ConnectionMode mode, const QByteArray& pinnedSha256,
                                const QList<QSslError>& errors) {
    if (!allowsPinnedCertificate(mode) || pinnedSha256.isEmpty() || errors.isEmpty())
        return false;
    const QByteArray pinned = rawDigest(pinnedSha256);
    for (const QSslError& error : errors) {
        const QSslCertificate certificate = error.certificate();
        if (certificate.isNull() || certificate.digest(QCryptographicHash::Sha256) != pinned)
            return false;
        if (!pinnableErrorKind(error.error(), mode))
            return false;
    }
    return true;
}

} // namespace zazure::common
