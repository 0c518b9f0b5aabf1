#pragma once

// What a login brings back: the operator's session token and companies, the
// plug-ins the server runs, and the privileges the operator holds.

#include "zazure_common/CommonEnums.h"

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "tovk_serialization/SerializerRegistry.h"
#include "zazure_common/SpecialPrivilege.h"
#include "zazure_entity/Enums.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <experimental/optional>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace zazure::common {

#define ZAZURE_FIELD(key, member) {key, S::serializeItem<Archive>(member)}

// A way of logging in that the server offers ("Zazure", "OpenIDConnect", ...).
struct LoginProvider {
    QString key_;
    bool supportsAdmins_ = false;
    bool supportsUsers_ = false;
    QString data_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           ZAZURE_FIELD("key", key_),
                                           ZAZURE_FIELD("supportsAdmins", supportsAdmins_),
                                           ZAZURE_FIELD("supportsUsers", supportsUsers_),
                                           ZAZURE_FIELD("data", data_),
                                       });
    }
};

struct LoadedPluginCheck {
    QString id_;
    QString displayName_;
    bool isServerSideOnly_ = false;

    bool operator==(const LoadedPluginCheck& other) const {
        return id_ == other.id_ && displayName_ == other.displayName_ &&
               isServerSideOnly_ == other.isServerSideOnly_;
    }

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           ZAZURE_FIELD("id", id_),
                                           ZAZURE_FIELD("displayName", displayName_),
                                           ZAZURE_FIELD("isServerSideOnly", isServerSideOnly_),
                                       });
    }
};

// A company the operator may enter, with the operator's group there.
struct CompanyAndRelatedAdminGroup {
    int companyId_ = 0;
    QString companyName_;
    int adminGroupId_ = 0;
    QString adminGroupName_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           ZAZURE_FIELD("companyId", companyId_),
                                           ZAZURE_FIELD("companyName", companyName_),
                                           ZAZURE_FIELD("adminGroupId", adminGroupId_),
                                           ZAZURE_FIELD("adminGroupName", adminGroupName_),
                                       });
    }
};

// A plug-in the server has loaded, as the about page shows it.
struct LoadedPlugin {
    QString id_;
    QString name_;
    QString version_;
    QString buildNumber_;
    QString description_;
    QString tranContext_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           ZAZURE_FIELD("id", id_),
                                           ZAZURE_FIELD("name", name_),
                                           ZAZURE_FIELD("version", version_),
                                           ZAZURE_FIELD("buildNumber", buildNumber_),
                                           ZAZURE_FIELD("description", description_),
                                           ZAZURE_FIELD("tranContext", tranContext_),
                                       });
    }
};

// The reply of an operator login. The token is a secret: the calls that
// carry this record are quiet.
struct LoginResponse {
    QString userName;
    QString token;
    QString fullName;
    QString externalId;
    QString ldapId;
    bool mustChangePassword = false;
    QString language;
    QString version;
    QList<LoadedPluginCheck> loadedPlugins;
    QList<CompanyAndRelatedAdminGroup> availableCompaniesAndGroups;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           ZAZURE_FIELD("userName", userName),
                                           ZAZURE_FIELD("token", token),
                                           ZAZURE_FIELD("fullName", fullName),
                                           ZAZURE_FIELD("externalId", externalId),
                                           ZAZURE_FIELD("ldapId", ldapId),
                                           ZAZURE_FIELD("mustChangePassword", mustChangePassword),
                                           ZAZURE_FIELD("language", language),
                                           ZAZURE_FIELD("version", version),
                                           ZAZURE_FIELD("loadedPlugins", loadedPlugins),
                                           ZAZURE_FIELD("availableCompaniesAndGroups",
                                                        availableCompaniesAndGroups),
                                       });
    }
};

// The reply of a user's (not an operator's) login.
struct UserLoginResponse {
    QString userId; // a JSON string, not a number
    QString token;
    QString fullName;
    QString language;
    QString externalId;
    bool isBoss = false;
    bool isObserver = false;
    bool canViewColleagues = false;
    int companyId = 0;
    int sessionTimeout = 0;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           ZAZURE_FIELD("userId", userId),
                                           ZAZURE_FIELD("token", token),
                                           ZAZURE_FIELD("fullName", fullName),
                                           ZAZURE_FIELD("language", language),
                                           ZAZURE_FIELD("externalId", externalId),
                                           ZAZURE_FIELD("isBoss", isBoss),
                                           ZAZURE_FIELD("isObserver", isObserver),
                                           ZAZURE_FIELD("canViewColleagues", canViewColleagues),
                                           ZAZURE_FIELD("companyId", companyId),
                                           ZAZURE_FIELD("sessionTimeout", sessionTimeout),
                                       });
    }
};

// The logged-in operator's contact data.
struct AdministratorData {
    QString fullName;
    QString phone;
    QString email;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           ZAZURE_FIELD("fullName", fullName),
                                           ZAZURE_FIELD("phone", phone),
                                           ZAZURE_FIELD("email", email),
                                       });
    }
};

// One privilege of an operator group; its identity is its text.
struct Privilege {
    QString privilege;

    Privilege() = default;
    explicit Privilege(QString text) : privilege(std::move(text)) {}
    // The privilege that guards a page: its text is the readable name of the
    // page's interface (defined with the menu registry of the client core).
    explicit Privilege(std::type_index pageType);
    // A special right is held under its text.
    static Privilege to(const SpecialPrivilege& special) { return Privilege(special.toString()); }

    bool operator==(const Privilege& other) const { return privilege == other.privilege; }
    bool operator!=(const Privilege& other) const { return !(*this == other); }

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{ZAZURE_FIELD("privilege", privilege)});
    }
};

inline uint qHash(const Privilege& value, uint seed = 0) { return ::qHash(value.privilege, seed); }

// The operator's access to departments.
struct DepartmentAdministratorAccess {
    QMap<int, zazure::db::DepartmentAdministratorsRelationAccessLevel> accessLevels;
    AdminAccessLevel pageAccessLevelFull{};
    AdminAccessLevel pageAccessLevelNoAccess{};

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           ZAZURE_FIELD("accessLevels", accessLevels),
                                           ZAZURE_FIELD("pageAccessLevelFull", pageAccessLevelFull),
                                           ZAZURE_FIELD("pageAccessLevelNoAccess",
                                                        pageAccessLevelNoAccess),
                                       });
    }
};

struct PrivilegeHash {
    std::size_t operator()(const Privilege& value) const { return qHash(value); }
};

// The privileges of the logged-in operator.
struct PrivilegeSet {
    std::unordered_map<Privilege, zazure::db::AdminPrivilegeAccessLevel, PrivilegeHash> privileges;
    std::experimental::optional<DepartmentAdministratorAccess> departmentAccess;
    bool administratorGroup = false;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           ZAZURE_FIELD("privileges", privileges),
                                           ZAZURE_FIELD("administratorGroup", administratorGroup),
                                           ZAZURE_FIELD("departmentAccess", departmentAccess),
                                       });
    }
};

#undef ZAZURE_FIELD

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::LoginProvider)
Q_DECLARE_METATYPE(zazure::common::LoadedPluginCheck)
Q_DECLARE_METATYPE(zazure::common::CompanyAndRelatedAdminGroup)
Q_DECLARE_METATYPE(zazure::common::LoadedPlugin)
Q_DECLARE_METATYPE(zazure::common::LoginResponse)
Q_DECLARE_METATYPE(zazure::common::UserLoginResponse)
Q_DECLARE_METATYPE(zazure::common::AdministratorData)
Q_DECLARE_METATYPE(zazure::common::PrivilegeSet)

TOVK_SERIALIZATION_REGISTER_RECORD(__zazure_common_LoginProvider, zazure::common::LoginProvider)
TOVK_SERIALIZATION_REGISTER_RECORD(__zazure_common_LoadedPluginCheck, zazure::common::LoadedPluginCheck)
TOVK_SERIALIZATION_REGISTER_RECORD(__zazure_common_CompanyAndRelatedAdminGroup,
                                   zazure::common::CompanyAndRelatedAdminGroup)
TOVK_SERIALIZATION_REGISTER_RECORD(__zazure_common_LoadedPlugin, zazure::common::LoadedPlugin)
