#pragma once

#include "records/ArgsSupport.h"

namespace zazure::common {

struct PrivilegeSet;

// quietRequest: the body holds a password, PIN or reset token and must stay
// out of the debug log.

struct AuthenticationService_ClientLogin {
    static constexpr bool quietRequest = true;
    struct Args {
        QString username;
        QString password;
        ArgOptional<QString> language;
        ArgOptional<QString> loginProvider;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"username", S::serializeItem<Archive>(username)},
                {"password", S::serializeItem<Archive>(password)},
                {"language", S::serializeItem<Archive>(language)},
                {"loginProvider", S::serializeItem<Archive>(loginProvider)},
            });
        }
    };
};

struct AuthenticationService_UserLogin {
    static constexpr bool quietRequest = true;
    struct Args {
        QString userID;
        QString passOrPin;
        ArgOptional<QString> loginProvider;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"userID", S::serializeItem<Archive>(userID)},
                {"passOrPin", S::serializeItem<Archive>(passOrPin)},
                {"loginProvider", S::serializeItem<Archive>(loginProvider)},
            });
        }
    };
};

struct AuthenticationService_CardLogin {
    static constexpr bool quietRequest = true;
    struct Args {
        int cardFormat = 0;
        QString cardNumber;
        QString pin;
        ArgOptional<QString> loginProvider;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"cardFormat", S::serializeItem<Archive>(cardFormat)},
                {"cardNumber", S::serializeItem<Archive>(cardNumber)},
                {"pin", S::serializeItem<Archive>(pin)},
                {"loginProvider", S::serializeItem<Archive>(loginProvider)},
            });
        }
    };
};

struct AuthenticationService_ExternalLogin {
    static constexpr bool quietRequest = false;
    struct Args {
        CallerContext context;
        ArgOptional<QString> language;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"context", S::serializeItem<Archive>(context)},
                {"language", S::serializeItem<Archive>(language)},
            });
        }
    };
};

struct AuthenticationService_ChangeLostPassword {
    static constexpr bool quietRequest = true;
    struct Args {
        QString uuid;
        QString username;
        QString password;
        QString passwordAgain;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"uuid", S::serializeItem<Archive>(uuid)},
                {"username", S::serializeItem<Archive>(username)},
                {"password", S::serializeItem<Archive>(password)},
                {"passwordAgain", S::serializeItem<Archive>(passwordAgain)},
            });
        }
    };
};

struct AuthenticationService_SetAdminData {
    static constexpr bool quietRequest = false;
    struct Args {
        CallerContext context;
        ArgOptional<QString> fullName;
        ArgOptional<QString> phone;
        ArgOptional<QString> email;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"context", S::serializeItem<Archive>(context)},
                {"fullName", S::serializeItem<Archive>(fullName)},
                {"phone", S::serializeItem<Archive>(phone)},
                {"email", S::serializeItem<Archive>(email)},
            });
        }
    };
};

struct AuthenticationService_ListenToPrivilegeChanges {
    static constexpr bool quietRequest = false;
    struct Args {
        CallerContext context;
        std::shared_ptr<Callback<PrivilegeSet>> callback;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"context", S::serializeItem<Archive>(context)},
                {"callback", S::serializeItem<Archive>(callback)},
            });
        }
    };
};

} // namespace zazure::common
