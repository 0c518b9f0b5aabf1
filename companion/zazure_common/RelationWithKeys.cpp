#include "zazure_common/RelationWithKeys.h"

namespace zazure::common {

RelationWithKeys::RelationWithKeys(std::shared_ptr<zazure::db::Relation> relation, int firstId,
                                   int secondId)
    : m_relation(std::move(relation)), m_firstId(firstId), m_secondId(secondId) {}

// The relation object is shared; the previous version is owned, so copied.
RelationWithKeys::RelationWithKeys(const RelationWithKeys& other)
    : m_relation(other.m_relation), m_firstId(other.m_firstId), m_secondId(other.m_secondId),
      m_oldRelation(other.m_oldRelation ? std::make_unique<RelationWithKeys>(*other.m_oldRelation)
                                        : nullptr) {}

RelationWithKeys& RelationWithKeys::operator=(const RelationWithKeys& other) {
    if (this != &other) {
        RelationWithKeys copy(other);
        *this = std::move(copy);
    }
    return *this;
}

RelationWithKeys::~RelationWithKeys() = default;

void RelationWithKeys::setOldRelation(const RelationWithKeys& old) {
    // Copy first: old may be this record's own previous version.
    auto copy = std::make_unique<RelationWithKeys>(old);
    m_oldRelation = std::move(copy);
}

bool RelationWithKeys::operator==(const RelationWithKeys& other) const {
    if (m_firstId != other.m_firstId || m_secondId != other.m_secondId)
        return false;
    if (m_relation != other.m_relation &&
        (!m_relation || !other.m_relation || *m_relation != *other.m_relation))
        return false;
    if (!m_oldRelation || !other.m_oldRelation)
        return !m_oldRelation && !other.m_oldRelation;
    return *m_oldRelation == *other.m_oldRelation;
}

} // namespace zazure::common
