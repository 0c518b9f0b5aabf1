#pragma once

// A message the server pushes: a signal of a service ("signal") or a value
// for one registered callback ("callback"). The client only reads them.

#include "zazure_common/EmptyArgs.h"

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"

#include <QString>

#include <experimental/optional>

namespace zazure::common {

// signalName: the signal's name, or the callback's token as text.
// params: the signal's argument record, or the callback's value itself.
// typeInfo: the name of the parameter type, by which a service picks T.
template <class T> struct SignalWrapper {
    QString signalName;
    T params{};
    std::experimental::optional<QString> typeInfo;

    // An optional T is an optional field: absent "params" leaves it empty.
    void serialize(tovk::serialization::InputArchive& archive) {
        using tovk::serialization::InputArchive;
        using tovk::serialization::SerializableData;
        SerializableData::setupSerialization(
            archive, SerializableData::FieldList<InputArchive>{
                         {"signalName", SerializableData::serializeItem<InputArchive>(signalName)},
                         {"params", SerializableData::serializeItem<InputArchive>(params)},
                         {"typeInfo", SerializableData::serializeItem<InputArchive>(typeInfo)},
                     });
    }
};

// A callback that carries no value.
template <> struct SignalWrapper<void> {
    QString signalName;

    void serialize(tovk::serialization::InputArchive& archive) {
        using tovk::serialization::InputArchive;
        using tovk::serialization::SerializableData;
        SerializableData::setupSerialization(
            archive, SerializableData::FieldList<InputArchive>{
                         {"signalName", SerializableData::serializeItem<InputArchive>(signalName)},
                     });
    }
};

} // namespace zazure::common
