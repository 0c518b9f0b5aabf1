#pragma once

// The settings that travel with the export requests: the file's formatting,
// the look of an xlsx file and the kept headers of the access map. They are
// only written, every member always.

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"

#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

namespace zazure::common {

struct ExportFormats {
    QString dateTimeFormat;
    int cardNumberFormat{};
    QString decimalPoint;
    QString separator;
    QString nameFormat;
    QString language;
    bool isSinglePage{};
    bool hideEmptyLines{};
    bool applyHeaderStyle{};
    bool omitHeader{};
    QMap<QString, QVariant> userData;

    // The server takes the flags after the user data, in this order.
    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"dateTimeFormat", S::serializeItem<Archive>(dateTimeFormat)},
            {"cardNumberFormat", S::serializeItem<Archive>(cardNumberFormat)},
            {"decimalPoint", S::serializeItem<Archive>(decimalPoint)},
            {"separator", S::serializeItem<Archive>(separator)},
            {"nameFormat", S::serializeItem<Archive>(nameFormat)},
            {"language", S::serializeItem<Archive>(language)},
            {"userData", S::serializeItem<Archive>(userData)},
            {"isSinglePage", S::serializeItem<Archive>(isSinglePage)},
            {"omitHeader", S::serializeItem<Archive>(omitHeader)},
            {"applyHeaderStyle", S::serializeItem<Archive>(applyHeaderStyle)},
            {"hideEmptyLines", S::serializeItem<Archive>(hideEmptyLines)},
        });
    }
};

struct XlsxExportTheme {
    QString productName_;
    QString backgroundColor_;
    QString publisher_;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"productName", S::serializeItem<Archive>(productName_)},
            {"backgroundColor", S::serializeItem<Archive>(backgroundColor_)},
            {"publisher", S::serializeItem<Archive>(publisher_)},
        });
    }
};

// Rows or columns of the access map, each an (entity id, entity type name)
// pair.
struct AccessMapHeaders {
    QVector<QPair<int, QString>> headers;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
            {"headers", S::serializeItem<Archive>(headers)},
        });
    }
};

} // namespace zazure::common

Q_DECLARE_METATYPE(zazure::common::ExportFormats)
Q_DECLARE_METATYPE(zazure::common::XlsxExportTheme)
Q_DECLARE_METATYPE(zazure::common::AccessMapHeaders)
