#pragma once

// Replies of the list queries: a window of projection rows, the entities and
// relations they refer to (a data set for the requester's entity cache) and
// the number of rows the query matched in all. Only ever read.

#include "serialization/Forms.h"
#include "serialization/SerializableData.h"
#include "zazure_common/DataSet.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace zazure::common {

// Members come in any order and the last occurrence of a key wins. A member
// of another name is skipped: it must not cost the rows after it.
template <class Row> class ProjectionDataResponse {
public:
    std::shared_ptr<DataSet> dataSet;
    int totalCount = 0;
    QList<Row> projection;

    void load(tovk::serialization::InputArchive& archive) {
        tovk::serialization::SerializableData::setupSerialization(archive, fields());
    }

protected:
    using Archive = tovk::serialization::InputArchive;
    using S = tovk::serialization::SerializableData;

    S::FieldList<Archive> fields() {
        return {
            {"dataSet",
             [this](Archive& archive, const char* key, S::SerializationStage stage) {
                 if (stage != S::Member)
                     return;
                 // Here the data set is the plain object, not the shared-pointer
                 // form; each occurrence gives a new one.
                 auto fresh = std::make_shared<DataSet>();
                 archive.setNextName(key);
                 archive.startNode();
                 fresh->load(archive);
                 archive.finishNode();
                 dataSet = std::move(fresh);
             }},
            {"totalCount", S::serializeItem<Archive>(totalCount)},
            {"projection", S::serializeItem<Archive>(projection)},
        };
    }
};

// The event list also names the videos deleted on the server.
template <class Row>
class ProjectionDataResponseWithDeletedVideo : public ProjectionDataResponse<Row> {
public:
    QList<int> deletedVideos;

    void load(tovk::serialization::InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        auto fields = this->fields();
        fields.push_back(
            {"deletedVideos", S::serializeItem<tovk::serialization::InputArchive>(deletedVideos)});
        S::setupSerialization(archive, fields);
    }
};

// Extra data about a user that rows refer to, sent beside the rows.
struct AuxUserItem {
    int id = -1;
    QString name = QStringLiteral("none");
    bool isDeleted = false;
    bool isGuest = false;

    void serialize(tovk::serialization::InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        using A = tovk::serialization::InputArchive;
        S::setupSerialization(archive, S::FieldList<A>{
                                           {"id", S::serializeItem<A>(id)},
                                           {"name", S::serializeItem<A>(name)},
                                           {"isDeleted", S::serializeItem<A>(isDeleted)},
                                           {"isGuest", S::serializeItem<A>(isGuest)},
                                       });
    }
};

template <class Row> struct ProjectionDataResponseWithAuxUserItems {
    ProjectionDataResponse<Row> projectionDataResponse;
    QMap<int, AuxUserItem> auxItems;

    void serialize(tovk::serialization::InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        using A = tovk::serialization::InputArchive;
        S::setupSerialization(
            archive, S::FieldList<A>{
                         {"projectionDataResponse", S::serializeItem<A>(projectionDataResponse)},
                         {"auxItems", S::serializeItem<A>(auxItems)},
                     });
    }
};

} // namespace zazure::common
