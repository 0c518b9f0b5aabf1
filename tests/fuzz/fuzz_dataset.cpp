// Data sets and entity pointers read from the document's first member: a data
// set in its shared-pointer form and as the plain object of list replies,
// entity and relation pointers in cereal's polymorphic form, relation records.
// What was read is used as pages use it and written back; what the client
// writes it must read again.

#include "FuzzReadBack.h"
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
        zazure::fuzz::writeAndReadBack(dataSet);
    }
    readPlainDataSet(json);

    QList<std::shared_ptr<zazure::db::Entity>> entities;
    if (read(text, entities))
        zazure::fuzz::writeAndReadBack(entities);
    std::shared_ptr<zazure::db::User> user;
    if (read(text, user))
        zazure::fuzz::writeAndReadBack(user);
    QList<std::shared_ptr<zazure::db::Relation>> relations;
    if (read(text, relations))
        zazure::fuzz::writeAndReadBack(relations);
    QList<RelationWithKeys> records;
    if (read(text, records))
        zazure::fuzz::writeAndReadBack(records);
    return 0;
}
