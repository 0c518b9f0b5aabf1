#pragma once

#include "records/ArgsSupport.h"
#include "records/LoginRecords.h"

namespace zazure::common {

// quietRequest / quietResponse: the body, respectively the reply, stays out
// of the debug log. A call that carries a password, PIN or reset token, or
// whose reply hands out a session token, is quiet both ways.

// The calls that take nothing but the caller context.
struct AuthenticationContextArgs {
    CallerContext context;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"context", S::serializeItem<Archive>(context)},
        });
    }
};

struct AuthenticationService_Login {
    static constexpr bool quietRequest = true;
    static constexpr bool quietResponse = true;
    struct Args {
        QString username;
        QString password;
        ArgOptional<int> companyId;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"username", S::serializeItem<Archive>(username)},
                {"password", S::serializeItem<Archive>(password)},
                {"companyId", S::serializeItem<Archive>(companyId)},
            });
        }
    };
};

struct AuthenticationService_ClientLogin {
    static constexpr bool quietRequest = true;
    static constexpr bool quietResponse = true;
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
    static constexpr bool quietResponse = true;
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
    static constexpr bool quietResponse = true;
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
    static constexpr bool quietRequest = true;
    static constexpr bool quietResponse = true;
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
    static constexpr bool quietResponse = true;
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
    static constexpr bool quietResponse = false;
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
    static constexpr bool quietResponse = false;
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

struct AuthenticationService_ExternalUserLogin {
    static constexpr bool quietRequest = true;
    static constexpr bool quietResponse = true;
    using Args = AuthenticationContextArgs;
};

struct AuthenticationService_Logout {
    static constexpr bool quietRequest = false;
    static constexpr bool quietResponse = false;
    using Args = AuthenticationContextArgs;
};

struct AuthenticationService_ManagedCompanyIdSet {
    static constexpr bool quietRequest = false;
    static constexpr bool quietResponse = false;
    using Args = AuthenticationContextArgs;
};

struct AuthenticationService_GetManagedCompaniesForAdmin {
    static constexpr bool quietRequest = false;
    static constexpr bool quietResponse = false;
    using Args = AuthenticationContextArgs;
};

struct AuthenticationService_LoggedInAsDefaultCompany {
    static constexpr bool quietRequest = false;
    static constexpr bool quietResponse = false;
    using Args = AuthenticationContextArgs;
};

struct AuthenticationService_GetAdminData {
    static constexpr bool quietRequest = false;
    static constexpr bool quietResponse = false;
    using Args = AuthenticationContextArgs;
};

struct AuthenticationService_GetPrivileges {
    static constexpr bool quietRequest = false;
    static constexpr bool quietResponse = false;
    using Args = AuthenticationContextArgs;
};

struct AuthenticationService_ChangePassword {
    static constexpr bool quietRequest = true;
    static constexpr bool quietResponse = true;
    struct Args {
        QString username;
        QString oldPass;
        QString newPass;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"username", S::serializeItem<Archive>(username)},
                {"oldPass", S::serializeItem<Archive>(oldPass)},
                {"newPass", S::serializeItem<Archive>(newPass)},
            });
        }
    };
};

// Names the account a reset mail goes to: kept out of the log as well.
struct AuthenticationService_ResetPassword {
    static constexpr bool quietRequest = true;
    static constexpr bool quietResponse = false;
    struct Args {
        QString username;
        QString email;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"username", S::serializeItem<Archive>(username)},
                {"email", S::serializeItem<Archive>(email)},
            });
        }
    };
};

struct AuthenticationService_CheckAdminEmailDuplication {
    static constexpr bool quietRequest = false;
    static constexpr bool quietResponse = false;
    struct Args {
        CallerContext context;
        QString newEmailAddress;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"context", S::serializeItem<Archive>(context)},
                {"newEmailAddress", S::serializeItem<Archive>(newEmailAddress)},
            });
        }
    };
};

// The pushed signal "loadedPluginsChanged"; read, never written.
struct AuthenticationService_LoadedPluginsChanged {
    struct Args {
        QList<LoadedPluginCheck> plugins;

        template <class Archive> void serialize(Archive& archive) {
            using S = tovk::serialization::SerializableData;
            S::setupSerialization(archive, S::FieldList<Archive>{
                {"plugins", S::serializeItem<Archive>(plugins)},
            });
        }
    };
};

} // namespace zazure::common
