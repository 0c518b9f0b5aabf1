// Data sets and entity pointers read from the document's first member: a data
// set in its shared-pointer form and as the plain object of list replies,
// entity and relation pointers in cereal's polymorphic form, relation records.
// What was read is used as pages use it and written back; what the client
// writes it must read again.

#include "FuzzSupport.h"

#include "remote/DirectSerialization.h"
#include "zazure_common/DataSet.h"
#include "zazure_entity_serialization/EntitySerialization.h"

#include <QList>
#include <QString>

#include <cstdlib>
#include <exception>
#include <memory>

namespace {

using tovk::serialization::InputArchive;
using zazure::common::DataSet;
using zazure::common::RelationWithKeys;

void use(const DataSet& dataSet) {
    const auto& entities = dataSet.getEntities();
    for (auto it = entities.cbegin(); it != entities.cend(); ++it) {
        const auto byId = dataSet.getEntitiesById(it.key());
        for (const auto& entity : it.value())
            if (entity)
                (void)byId.value(entity->getId());
        dataSet.filterCreated(it.key());
    }
    const auto& relations = dataSet.getRelations();
    for (auto it = relations.cbegin(); it != relations.cend(); ++it)
        dataSet.filterDeleted(it.key());
}

// Written by the client, read by the client: a failure here is a fault of
// one of the two, not of the input.
template <class T> void writeAndReadBack(const T& value) {
    const QString written = tovk::serialization::serialize(value, QStringLiteral("value"));
    try {
        tovk::serialization::deserialize<T>(written, QStringLiteral("value"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cannot read back what was written: %s\n%s\n", e.what(),
                     written.toUtf8().constData());
        std::abort();
    }
}

template <class T> bool read(const QString& text, T& value) {
    try {
        value = tovk::serialization::deserialize<T>(text, QString());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The plain data set object, as a list reply carries it.
void readPlainDataSet(const QByteArray& json) {
    try {
        InputArchive archive(json.constData(), static_cast<std::size_t>(json.size()));
        archive.setNextName(nullptr);
        archive.startNode();
        DataSet dataSet;
        dataSet.load(archive);
        archive.finishNode();
        use(dataSet);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zazure::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json = zazure::fuzz::bytesOf(data, size);
    const QString text = QString::fromUtf8(json);

    std::shared_ptr<DataSet> dataSet;
    if (read(text, dataSet) && dataSet) {
        use(*dataSet);
        writeAndReadBack(dataSet);
    }
    readPlainDataSet(json);

    QList<std::shared_ptr<zazure::db::Entity>> entities;
    if (read(text, entities))
        writeAndReadBack(entities);
    std::shared_ptr<zazure::db::User> user;
    if (read(text, user))
        writeAndReadBack(user);
    QList<std::shared_ptr<zazure::db::Relation>> relations;
    if (read(text, relations))
        writeAndReadBack(relations);
    QList<RelationWithKeys> records;
    if (read(text, records))
        writeAndReadBack(records);
    return 0;
}
