#include "serialization/SerializableData.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace tovk::serialization {

namespace {

// A cheap hash of a key: its length and its first and last eight bytes. Keys
// that share it only cost one more comparison.
std::uint32_t hashKey(const char* key) {
    const std::size_t length = std::strlen(key);
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, key, length < 8 ? length : 8);
    if (length > 8)
        std::memcpy(&tail, key + length - 8, 8);
    std::uint64_t hash = (head ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ length) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(hash >> 32);
}

// Short lists are matched by a plain scan; longer ones get a name index.
constexpr std::size_t kIndexedFrom = 12;

// For each key text of a field list, the first entry that carries it.
// Members mostly come in list order, so the entry after the last match is
// tried first; it is taken only when no earlier entry has the same key, which
// keeps the first-field rule of the plain scan.
class NameIndex {
public:
    explicit NameIndex(const SerializableData::FieldList<InputArchive>& fields) : m_fields(fields) {
        const std::size_t count = fields.size();
        std::size_t slots = 32;
        while (slots < count * 2)
            slots *= 2;
        m_mask = slots - 1;
        m_slots.reset(new Slot[slots]());
        m_isFirst.reset(new bool[count]());
        for (std::size_t i = 0; i < count; ++i) {
            const char* key = fields[i].first;
            const std::uint32_t hash = hashKey(key);
            std::size_t at = hash & m_mask;
            for (;; at = (at + 1) & m_mask) {
                Slot& slot = m_slots[at];
                if (slot.entry == 0) {
                    slot = {hash, static_cast<std::uint32_t>(i + 1)};
                    m_isFirst[i] = true;
                    break;
                }
                if (slot.hash == hash && std::strcmp(fields[slot.entry - 1].first, key) == 0)
                    break;
            }
        }
    }

    const SerializableData::Entry<InputArchive>* find(const char* name) {
        const std::size_t count = m_fields.size();
        if (m_next < count && m_isFirst[m_next] && std::strcmp(m_fields[m_next].first, name) == 0)
            return matched(m_next);
        const std::uint32_t hash = hashKey(name);
        for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (slot.entry == 0)
                return nullptr;
            if (slot.hash == hash && std::strcmp(m_fields[slot.entry - 1].first, name) == 0)
                return matched(slot.entry - 1);
        }
    }

private:
    struct Slot {
        std::uint32_t hash;
        std::uint32_t entry; // index + 1; 0 marks a free slot
    };

    const SerializableData::Entry<InputArchive>* matched(std::size_t index) {
        m_next = index + 1;
        return &m_fields[index];
    }

    const SerializableData::FieldList<InputArchive>& m_fields;
    std::unique_ptr<Slot[]> m_slots;
    std::unique_ptr<bool[]> m_isFirst;
    std::size_t m_mask = 0;
    std::size_t m_next = 0;
};

const SerializableData::Entry<InputArchive>*
scanFor(const SerializableData::FieldList<InputArchive>& fields, const char* name) {
    for (const auto& entry : fields)
        if (entry.first[0] == name[0] && std::strcmp(entry.first, name) == 0)
            return &entry;
    return nullptr;
}

} // namespace

void SerializableData::setupSerialization(InputArchive& archive,
                                          const FieldList<InputArchive>& fields) {
    for (const auto& [key, item] : fields)
        item(archive, key, Prepare);

    std::experimental::optional<NameIndex> index;
    if (fields.size() >= kIndexedFrom && archive.isWalkingObject())
        index.emplace(fields);

    // A member that no field knows is skipped and the walk goes on.
    while (archive.isWalkingObject()) {
        const char* name = archive.getNodeName();
        const Entry<InputArchive>* match = index ? index->find(name) : scanFor(fields, name);
        if (match)
            match->second(archive, name, Member);
        else
            archive.skipMember();
    }

    for (auto stage : {Complete, Finalize})
        for (const auto& [key, item] : fields)
            item(archive, key, stage);
}

} // namespace tovk::serialization
