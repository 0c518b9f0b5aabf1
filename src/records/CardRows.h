#pragma once

// The rows of the card list and of the card history, and the card list's
// sort orders. Both rows reach the client in a ProjectionDataResponse; kind,
// function and state come as the integers of their enumerations and are kept
// as sent, known or not.

#include "records/ProjectionRows.h"
#include "zazure_common/OrderBy.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zazure::db {

class CardQuery {
public:
    // One card of the card list with its type, holder, issuer, validity and state.
    struct getProjectionForCardListRow {
        template <class T> using Column = ProjectionColumn<T>;

        Column<int> card_id;
        Column<QString> card_number;
        Column<QString> card_formattedNumberData;
        Column<int> card_cardType_kind;
        Column<int> card_cardType_function;
        Column<QString> card_user_displayName;
        Column<QString> card_user_firstName;
        Column<QString> card_user_lastName;
        Column<QDateTime> card_user_validFrom;
        Column<QDateTime> card_user_validTo;
        Column<QDateTime> card_user_relation_historicValidFrom;
        Column<QString> card_issuerAdmin_fullName;
        Column<QDateTime> card_validFrom;
        Column<QDateTime> card_validTo;
        Column<int> card_status_state;

        // Every column is emptied first; members that are no column are skipped.
        void serialize(tovk::serialization::InputArchive& archive) {
            using S = tovk::serialization::SerializableData;
            using A = tovk::serialization::InputArchive;
            S::setupSerialization(archive, S::FieldList<A>{
                {"card_id", S::serializeItem<A>(card_id)},
                {"card_number", S::serializeItem<A>(card_number)},
                {"card_formattedNumberData", S::serializeItem<A>(card_formattedNumberData)},
                {"card_cardType_kind", S::serializeItem<A>(card_cardType_kind)},
                {"card_cardType_function", S::serializeItem<A>(card_cardType_function)},
                {"card_user_displayName", S::serializeItem<A>(card_user_displayName)},
                {"card_user_firstName", S::serializeItem<A>(card_user_firstName)},
                {"card_user_lastName", S::serializeItem<A>(card_user_lastName)},
                {"card_user_validFrom", S::serializeItem<A>(card_user_validFrom)},
                {"card_user_validTo", S::serializeItem<A>(card_user_validTo)},
                {"card_user_relation_historicValidFrom", S::serializeItem<A>(card_user_relation_historicValidFrom)},
                {"card_issuerAdmin_fullName", S::serializeItem<A>(card_issuerAdmin_fullName)},
                {"card_validFrom", S::serializeItem<A>(card_validFrom)},
                {"card_validTo", S::serializeItem<A>(card_validTo)},
                {"card_status_state", S::serializeItem<A>(card_status_state)},
            });
        }
    };

    // One period in which a card had one state, with that period's holder and issuer.
    struct getProjectionForCardHistoryRow {
        template <class T> using Column = ProjectionColumn<T>;

        Column<int> card_id;
        Column<QString> card_number;
        Column<QString> card_formattedNumberData;
        Column<QDateTime> card_status_relation_historicValidFrom;
        Column<QDateTime> card_status_relation_historicValidTo;
        Column<int> card_status_state;
        Column<int> card_cardType_kind;
        Column<int> card_cardType_function;
        Column<int> card_user_id;
        Column<QString> card_user_displayName;
        Column<int> card_issuerAdmin_id;
        Column<QString> card_issuerAdmin_fullName;

        QVariant get_card_id() const { return columnVariant(card_id); }
        QVariant get_card_number() const { return columnVariant(card_number); }
        QVariant get_card_status_relation_historicValidFrom() const { return columnVariant(card_status_relation_historicValidFrom); }
        QVariant get_card_status_relation_historicValidTo() const { return columnVariant(card_status_relation_historicValidTo); }
        QVariant get_card_status_state() const { return columnVariant(card_status_state); }
        QVariant get_card_cardType_kind() const { return columnVariant(card_cardType_kind); }
        QVariant get_card_cardType_function() const { return columnVariant(card_cardType_function); }
        QVariant get_card_user_id() const { return columnVariant(card_user_id); }
        QVariant get_card_user_displayName() const { return columnVariant(card_user_displayName); }
        QVariant get_card_issuerAdmin_id() const { return columnVariant(card_issuerAdmin_id); }
        QVariant get_card_issuerAdmin_fullName() const { return columnVariant(card_issuerAdmin_fullName); }

        // Every column is emptied first; members that are no column are skipped.
        void serialize(tovk::serialization::InputArchive& archive) {
            using S = tovk::serialization::SerializableData;
            using A = tovk::serialization::InputArchive;
            S::setupSerialization(archive, S::FieldList<A>{
                {"card_id", S::serializeItem<A>(card_id)},
                {"card_number", S::serializeItem<A>(card_number)},
                {"card_formattedNumberData", S::serializeItem<A>(card_formattedNumberData)},
                {"card_status_relation_historicValidFrom", S::serializeItem<A>(card_status_relation_historicValidFrom)},
                {"card_status_relation_historicValidTo", S::serializeItem<A>(card_status_relation_historicValidTo)},
                {"card_status_state", S::serializeItem<A>(card_status_state)},
                {"card_cardType_kind", S::serializeItem<A>(card_cardType_kind)},
                {"card_cardType_function", S::serializeItem<A>(card_cardType_function)},
                {"card_user_id", S::serializeItem<A>(card_user_id)},
                {"card_user_displayName", S::serializeItem<A>(card_user_displayName)},
                {"card_issuerAdmin_id", S::serializeItem<A>(card_issuerAdmin_id)},
                {"card_issuerAdmin_fullName", S::serializeItem<A>(card_issuerAdmin_fullName)},
            });
        }
    };

    struct getProjectionForCardListOrdering {
        using ProjectionOrderingTag = void;

        QString text;
        common::OrderBy orderBy = common::OrderBy::Ascending;

        bool operator==(const getProjectionForCardListOrdering& other) const {
            return text == other.text && orderBy == other.orderBy;
        }
        bool operator!=(const getProjectionForCardListOrdering& other) const {
            return !(*this == other);
        }

        static const getProjectionForCardListOrdering card_formattedNumberData_Ascending;
        static const getProjectionForCardListOrdering card_formattedNumberData_Descending;
        static const getProjectionForCardListOrdering card_cardType_kind_Ascending;
        static const getProjectionForCardListOrdering card_cardType_kind_Descending;
        static const getProjectionForCardListOrdering card_cardType_function_Ascending;
        static const getProjectionForCardListOrdering card_cardType_function_Descending;
        static const getProjectionForCardListOrdering card_user_displayName_Ascending;
        static const getProjectionForCardListOrdering card_user_displayName_Descending;
        static const getProjectionForCardListOrdering card_issuerAdmin_fullName_Ascending;
        static const getProjectionForCardListOrdering card_issuerAdmin_fullName_Descending;
        static const getProjectionForCardListOrdering card_validFrom_Ascending;
        static const getProjectionForCardListOrdering card_validFrom_Descending;
        static const getProjectionForCardListOrdering card_validTo_Ascending;
        static const getProjectionForCardListOrdering card_validTo_Descending;
        static const getProjectionForCardListOrdering card_status_state_Ascending;
        static const getProjectionForCardListOrdering card_status_state_Descending;
        static const getProjectionForCardListOrdering card_user_validFrom_Ascending;
        static const getProjectionForCardListOrdering card_user_validFrom_Descending;
        static const getProjectionForCardListOrdering card_user_validTo_Ascending;
        static const getProjectionForCardListOrdering card_user_validTo_Descending;
    };
};

inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_formattedNumberData_Ascending{
        QStringLiteral("card_formattedNumberData_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_formattedNumberData_Descending{
        QStringLiteral("card_formattedNumberData_Descending"), common::OrderBy::Descending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_cardType_kind_Ascending{
        QStringLiteral("card_cardType_kind_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_cardType_kind_Descending{
        QStringLiteral("card_cardType_kind_Descending"), common::OrderBy::Descending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_cardType_function_Ascending{
        QStringLiteral("card_cardType_function_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_cardType_function_Descending{
        QStringLiteral("card_cardType_function_Descending"), common::OrderBy::Descending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_user_displayName_Ascending{
        QStringLiteral("card_user_displayName_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_user_displayName_Descending{
        QStringLiteral("card_user_displayName_Descending"), common::OrderBy::Descending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_issuerAdmin_fullName_Ascending{
        QStringLiteral("card_issuerAdmin_fullName_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_issuerAdmin_fullName_Descending{
        QStringLiteral("card_issuerAdmin_fullName_Descending"), common::OrderBy::Descending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_validFrom_Ascending{
        QStringLiteral("card_validFrom_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_validFrom_Descending{
        QStringLiteral("card_validFrom_Descending"), common::OrderBy::Descending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_validTo_Ascending{
        QStringLiteral("card_validTo_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_validTo_Descending{
        QStringLiteral("card_validTo_Descending"), common::OrderBy::Descending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_status_state_Ascending{
        QStringLiteral("card_status_state_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_status_state_Descending{
        QStringLiteral("card_status_state_Descending"), common::OrderBy::Descending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_user_validFrom_Ascending{
        QStringLiteral("card_user_validFrom_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_user_validFrom_Descending{
        QStringLiteral("card_user_validFrom_Descending"), common::OrderBy::Descending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_user_validTo_Ascending{
        QStringLiteral("card_user_validTo_Ascending"), common::OrderBy::Ascending};
inline const CardQuery::getProjectionForCardListOrdering
    CardQuery::getProjectionForCardListOrdering::card_user_validTo_Descending{
        QStringLiteral("card_user_validTo_Descending"), common::OrderBy::Descending};

} // namespace zazure::db
