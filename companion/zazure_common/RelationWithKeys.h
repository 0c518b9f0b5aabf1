#pragma once

// A relation as it travels in a data set: the relation object, the ids of its
// two entities and, for a changed relation, the relation as it was before.

#include "serialization/PointerForms.h"
#include "zazure_entity_serialization/EntityPointerForm.h"

#include <QHash>

#include <cstring>

#include <memory>
#include <string>

namespace zazure::common {

class RelationWithKeys {
public:
    // Nested "oldRel" records accepted on reading; a longer chain is refused.
    static constexpr int MaxOldRelationDepth = 32;

    RelationWithKeys() = default;
    RelationWithKeys(std::shared_ptr<zazure::db::Relation> relation, int firstId, int secondId);
    RelationWithKeys(const RelationWithKeys& other);
    RelationWithKeys(RelationWithKeys&& other) noexcept = default;
    RelationWithKeys& operator=(const RelationWithKeys& other);
    RelationWithKeys& operator=(RelationWithKeys&& other) noexcept = default;
    virtual ~RelationWithKeys();

    const std::shared_ptr<zazure::db::Relation>& getRelation() const { return m_relation; }
    void setRelation(std::shared_ptr<zazure::db::Relation> relation) {
        m_relation = std::move(relation);
    }
    int getFirstId() const { return m_firstId; }
    void setFirstId(int id) { m_firstId = id; }
    int getSecondId() const { return m_secondId; }
    void setSecondId(int id) { m_secondId = id; }

    // Null when the record holds no previous version.
    const RelationWithKeys* getOldRelation() const { return m_oldRelation.get(); }
    // Stores a copy of old, replacing the previous version held.
    void setOldRelation(const RelationWithKeys& old);
    void clearOldRelation() { m_oldRelation.reset(); }

    // Same ids, relations of equal class and fields (or both null) and equal
    // previous versions.
    bool operator==(const RelationWithKeys& other) const;
    bool operator!=(const RelationWithKeys& other) const { return !(*this == other); }

    // Writes "rel", "fId", "sId" and, when there is a previous version,
    // "oldRel" into the current object node.
    template <class Archive> void save(Archive& archive) const;
    // Reads the members of the current object node, in any order; members of
    // other names are passed over. Reads into a fresh record, so a failure
    // leaves this one as it was.
    template <class Archive> void load(Archive& archive);

private:
    template <class Archive> void loadMembers(Archive& archive, int depth);

    std::shared_ptr<zazure::db::Relation> m_relation;
    int m_firstId = 0;
    int m_secondId = 0;
    std::unique_ptr<RelationWithKeys> m_oldRelation;
};

// Hash-combine of the two ids; relation objects and previous versions do not
// enter it, so equal records hash alike.
inline uint qHash(const RelationWithKeys& record, uint seed = 0) {
    uint h = seed;
    h ^= (h << 6) + static_cast<uint>(record.getFirstId()) + (h >> 2) + 0x9e3779b9u;
    h ^= (h << 6) + static_cast<uint>(record.getSecondId()) + (h >> 2) + 0x9e3779b9u;
    return h;
}

template <class Archive> void RelationWithKeys::save(Archive& archive) const {
    tovk::serialization::writeValue(archive, "rel", m_relation);
    tovk::serialization::writeValue(archive, "fId", m_firstId);
    tovk::serialization::writeValue(archive, "sId", m_secondId);
    if (m_oldRelation) {
        archive.setNextName("oldRel");
        archive.startNode();
        m_oldRelation->save(archive);
        archive.finishNode();
    }
}

template <class Archive> void RelationWithKeys::load(Archive& archive) {
    RelationWithKeys fresh(*this);
    fresh.loadMembers(archive, 0);
    *this = std::move(fresh);
}

template <class Archive> void RelationWithKeys::loadMembers(Archive& archive, int depth) {
    // An unknown member is skipped instead of ending the reading: a newer
    // server may add members, and the ones after it must not be lost.
    while (archive.isWalkingObject()) {
        const char* name = archive.getNodeName();
        if (std::strcmp(name, "rel") == 0) {
            std::shared_ptr<zazure::db::Relation> relation;
            tovk::serialization::readValue(archive, name, relation);
            m_relation = std::move(relation);
        } else if (std::strcmp(name, "fId") == 0) {
            tovk::serialization::readValue(archive, name, m_firstId);
        } else if (std::strcmp(name, "sId") == 0) {
            tovk::serialization::readValue(archive, name, m_secondId);
        } else if (std::strcmp(name, "oldRel") == 0) {
            if (depth >= MaxOldRelationDepth)
                throw cereal::Exception("\"oldRel\" is nested deeper than " +
                                        std::to_string(MaxOldRelationDepth) + " levels");
            auto old = std::make_unique<RelationWithKeys>();
            archive.setNextName(name);
            archive.startNode();
            old->loadMembers(archive, depth + 1);
            archive.finishNode();
            m_oldRelation = std::move(old);
        } else {
            archive.skipMember();
        }
    }
}

} // namespace zazure::common

namespace tovk::serialization {

// One record as a JSON object (an element of the relation sets and lists).
template <> struct JsonForm<zazure::common::RelationWithKeys> {
    static void read(InputArchive& archive, zazure::common::RelationWithKeys& record) {
        archive.startNode();
        zazure::common::RelationWithKeys fresh;
        fresh.load(archive);
        archive.finishNode();
        record = std::move(fresh);
    }
    static void write(OutputArchive& archive, const zazure::common::RelationWithKeys& record) {
        archive.startNode();
        record.save(archive);
        archive.finishNode();
    }
};

} // namespace tovk::serialization
