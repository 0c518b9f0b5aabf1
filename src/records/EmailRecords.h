#pragma once

// The mail records the e-mail service is given: a recipient, a message and
// the outgoing server's settings.

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "zazure_common/CommonEnums.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zazure::common {

// Written only; all five texts always go out.
struct EmailAddress {
    QString address;
    QString name;
    QString dearText;
    QString assessText;
    QString language;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"address", S::serializeItem<Archive>(address)},
            {"name", S::serializeItem<Archive>(name)},
            {"dearText", S::serializeItem<Archive>(dearText)},
            {"assessText", S::serializeItem<Archive>(assessText)},
            {"language", S::serializeItem<Archive>(language)},
        });
    }
};

// Written only. "attachments" goes out only when there is one at least.
struct EmailMessage {
    QString subject;
    QString text;
    QList<QString> attachments;
    QByteArray inlineAttachment;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"subject", S::serializeItem<Archive>(subject)},
            {"text", S::serializeItem<Archive>(text)},
            {"attachments", S::serializeOptional<Archive>(attachments, QList<QString>())},
            {"inlineAttachment", S::serializeItem<Archive>(inlineAttachment)},
        });
    }
};

// Read and written. Holds the mail account's password: requests that carry
// it go with the quiet-request flag.
struct SMTPConnection {
    QString host;
    int port = 0;
    SMTPEncryptionType encryptionType = SMTPEncryptionType::Unencrypted;
    SMTPSSLTolerance sslTolerance = SMTPSSLTolerance::Strict;
    QString username;
    QString password;
    QString senderAddress;
    QString senderName;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"host", S::serializeItem<Archive>(host)},
            {"port", S::serializeItem<Archive>(port)},
            {"encryptionType", S::serializeItem<Archive>(encryptionType)},
            {"sslTolerance", S::serializeItem<Archive>(sslTolerance)},
            {"username", S::serializeItem<Archive>(username)},
            {"password", S::serializeItem<Archive>(password)},
            {"senderAddress", S::serializeItem<Archive>(senderAddress)},
            {"senderName", S::serializeItem<Archive>(senderName)},
        });
    }
};

} // namespace zazure::common
