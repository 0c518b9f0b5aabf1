#pragma once

// The sort orders of the user lists that the list requests carry.

#include "records/ProjectionRows.h"
#include "zazure_common/OrderBy.h"

#include <QString>

namespace zazure::db {

class UserQuery {
public:
    // The person-location list. Watched users have no ascending order.
    struct getProjectionForPersonLocationOrdering {
        using ProjectionOrderingTag = void;

        QString text;
        common::OrderBy orderBy = common::OrderBy::Ascending;

        bool operator==(const getProjectionForPersonLocationOrdering& other) const {
            return text == other.text && orderBy == other.orderBy;
        }
        bool operator!=(const getProjectionForPersonLocationOrdering& other) const {
            return !(*this == other);
        }

        static const getProjectionForPersonLocationOrdering user_accessGroup_name_Ascending;
        static const getProjectionForPersonLocationOrdering user_accessGroup_name_Descending;
        static const getProjectionForPersonLocationOrdering user_department_name_Ascending;
        static const getProjectionForPersonLocationOrdering user_department_name_Descending;
        static const getProjectionForPersonLocationOrdering user_displayName_Ascending;
        static const getProjectionForPersonLocationOrdering user_displayName_Descending;
        static const getProjectionForPersonLocationOrdering user_isWatched_Descending;
        static const getProjectionForPersonLocationOrdering user_lastLocation_reader_id_Ascending;
        static const getProjectionForPersonLocationOrdering user_lastLocation_reader_id_Descending;
        static const getProjectionForPersonLocationOrdering user_lastLocation_updated_Ascending;
        static const getProjectionForPersonLocationOrdering user_lastLocation_updated_Descending;
        static const getProjectionForPersonLocationOrdering user_lastLocation_zone_name_Ascending;
        static const getProjectionForPersonLocationOrdering user_lastLocation_zone_name_Descending;
    };
};

inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_accessGroup_name_Ascending{
        QStringLiteral("user_accessGroup_name_Ascending"), common::OrderBy::Ascending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_accessGroup_name_Descending{
        QStringLiteral("user_accessGroup_name_Descending"), common::OrderBy::Descending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_department_name_Ascending{
        QStringLiteral("user_department_name_Ascending"), common::OrderBy::Ascending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_department_name_Descending{
        QStringLiteral("user_department_name_Descending"), common::OrderBy::Descending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_displayName_Ascending{
        QStringLiteral("user_displayName_Ascending"), common::OrderBy::Ascending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_displayName_Descending{
        QStringLiteral("user_displayName_Descending"), common::OrderBy::Descending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_isWatched_Descending{
        QStringLiteral("user_isWatched_Descending"), common::OrderBy::Descending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_lastLocation_reader_id_Ascending{
        QStringLiteral("user_lastLocation_reader_id_Ascending"), common::OrderBy::Ascending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_lastLocation_reader_id_Descending{
        QStringLiteral("user_lastLocation_reader_id_Descending"), common::OrderBy::Descending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_lastLocation_updated_Ascending{
        QStringLiteral("user_lastLocation_updated_Ascending"), common::OrderBy::Ascending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_lastLocation_updated_Descending{
        QStringLiteral("user_lastLocation_updated_Descending"), common::OrderBy::Descending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_lastLocation_zone_name_Ascending{
        QStringLiteral("user_lastLocation_zone_name_Ascending"), common::OrderBy::Ascending};
inline const UserQuery::getProjectionForPersonLocationOrdering
    UserQuery::getProjectionForPersonLocationOrdering::user_lastLocation_zone_name_Descending{
        QStringLiteral("user_lastLocation_zone_name_Descending"), common::OrderBy::Descending};

} // namespace zazure::db
