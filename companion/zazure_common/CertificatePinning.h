#pragma once

// The one rule for certificates no authority vouches for: in the modes that
// allow it, such a certificate is accepted only when its SHA-256 digest is
// the one pinned for the server; a host-name mismatch only in the internal
// mode, and only for that certificate.

#include "zazure_common/CommonEnums.h"

#include <QByteArray>
#include <QList>
#include <QSslError>

namespace zazure::common {

// The modes that accept a pinned certificate.
bool allowsPinnedCertificate(ConnectionMode mode);

// Whether an error of this kind may be ignored for the pinned certificate.
bool pinnableErrorKind(QSslError::SslError kind, ConnectionMode mode);

// Every error names the pinned certificate and is of a pinnable kind. The
// pin is the raw digest; its hexadecimal text is read too.
bool pinnedCertificateTolerates(ConnectionMode mode, const QByteArray& pinnedSha256,
                                const QList<QSslError>& errors);

} // namespace zazure::common
