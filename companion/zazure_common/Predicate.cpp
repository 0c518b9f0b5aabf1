#include "zazure_common/Predicate.h"

#include "serialization/VariantForm.h"

#include <QLatin1String>

namespace zazure::common {

namespace {

QString kindText(Predicate::Kind kind) {
    switch (kind) {
    case Predicate::Kind::Constant:
        return QStringLiteral("Constant");
    case Predicate::Kind::Comparison:
        return QStringLiteral("Comparison");
    case Predicate::Kind::BooleanField:
        return QStringLiteral("BooleanField");
    case Predicate::Kind::Composite:
        break;
    }
    return QStringLiteral("Composite");
}

// QVariant's own == converts between types (1 equals 1.0 and "1"); two
// predicates are equal only when their values are of one type.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.userType() != b.userType())
        return false;
    if (a.userType() == QMetaType::QVariantList) {
        const QVariantList left = a.toList();
        const QVariantList right = b.toList();
        if (left.size() != right.size())
            return false;
        for (int i = 0; i < left.size(); ++i)
            if (!sameValue(left.at(i), right.at(i)))
                return false;
        return true;
    }
    return a == b;
}

void writeField(tovk::serialization::OutputArchive& archive, const Field& field) {
    using tovk::serialization::writeValue;
    archive.setNextName("field");
    archive.startNode();
    writeValue(archive, "className", field.getClassName());
    writeValue(archive, "fieldName", field.getFieldName());
    writeValue(archive, "key", field.getKey());
    writeValue(archive, "owner", field.getOwner());
    const QString contextKind = field.isInHandleContext()
                                    ? QStringLiteral("Handle")
                                    : field.isInBaseContext() ? QStringLiteral("Base") : QStringLiteral("None");
    writeValue(archive, "contextKind", contextKind);
    writeValue(archive, "context", field.getContext());
    archive.finishNode();
}

} // namespace

Predicate::Predicate(Operator op, const Field& field, QVariant value)
    : m_kind(Kind::Comparison), m_operator(op), m_field(field.clone()), m_value(std::move(value)) {}

Predicate::Predicate(const Field& field) : m_kind(Kind::BooleanField), m_field(field.clone()) {}

Predicate::Predicate(const Field& field, db::HandleType handle)
    : m_kind(Kind::BooleanField), m_field(field.inContext(handle)) {}

Predicate::Predicate(Compositor compositor) : m_kind(Kind::Composite), m_compositor(compositor) {}

Predicate::Predicate(Compositor compositor, const QList<const Predicate*>& parts)
    : m_kind(Kind::Composite), m_compositor(compositor) {
    m_children.reserve(static_cast<std::size_t>(parts.size()));
    for (const Predicate* part : parts)
        if (part)
            m_children.push_back(std::make_unique<Predicate>(*part));
}

Predicate::Predicate(const Predicate& other)
    : m_kind(other.m_kind), m_truth(other.m_truth), m_operator(other.m_operator),
      m_compositor(other.m_compositor), m_field(other.m_field ? other.m_field->clone() : nullptr),
      m_value(other.m_value) {
    m_children.reserve(other.m_children.size());
    for (const auto& child : other.m_children)
        m_children.push_back(std::make_unique<Predicate>(*child));
}

Predicate::Predicate(Predicate&& other) noexcept : Predicate() { swap(other); }

Predicate& Predicate::operator=(const Predicate& other) {
    // Copy first: assigning a predicate one of its own children must not
    // free the source halfway.
    Predicate copy(other);
    swap(copy);
    return *this;
}

Predicate& Predicate::operator=(Predicate&& other) noexcept {
    Predicate taken(std::move(other));
    swap(taken);
    return *this;
}

void Predicate::swap(Predicate& other) noexcept {
    std::swap(m_kind, other.m_kind);
    std::swap(m_truth, other.m_truth);
    std::swap(m_operator, other.m_operator);
    std::swap(m_compositor, other.m_compositor);
    m_field.swap(other.m_field);
    m_value.swap(other.m_value);
    m_children.swap(other.m_children);
}

Predicate::~Predicate() = default;

QVariant Predicate::getSqlConstValue() const {
    return m_kind == Kind::Constant ? QVariant(m_truth) : QVariant();
}

Predicate Predicate::inContext(db::HandleType handle) const {
    // One copy, placed in place: copying again at every level would copy
    // each subtree once per level above it.
    Predicate placed(*this);
    placed.placeAt(handle);
    return placed;
}

void Predicate::placeAt(db::HandleType handle) {
    if (m_field)
        m_field = m_field->inContext(handle);
    for (auto& child : m_children)
        child->placeAt(handle);
}

bool Predicate::operator==(const Predicate& other) const {
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Constant:
        return m_truth == other.m_truth;
    case Kind::Comparison:
        return m_operator == other.m_operator && *m_field == *other.m_field &&
               sameValue(m_value, other.m_value);
    case Kind::BooleanField:
        return *m_field == *other.m_field;
    case Kind::Composite:
        break;
    }
    if (m_compositor != other.m_compositor || m_children.size() != other.m_children.size())
        return false;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (*m_children[i] != *other.m_children[i])
            return false;
    return true;
}

void Predicate::save(tovk::serialization::OutputArchive& archive) const {
    using tovk::serialization::writeValue;
    writeValue(archive, "kind", kindText(m_kind));
    switch (m_kind) {
    case Kind::Constant:
        writeValue(archive, "value", m_truth);
        return;
    case Kind::Comparison:
        writeValue(archive, "operator", static_cast<qint32>(m_operator));
        writeField(archive, *m_field);
        writeValue(archive, "value", m_value);
        return;
    case Kind::BooleanField:
        writeField(archive, *m_field);
        return;
    case Kind::Composite:
        break;
    }
    writeValue(archive, "compositor", static_cast<qint32>(m_compositor));
    archive.setNextName("children");
    archive.startNode();
    archive.makeArray();
    for (const auto& child : m_children) {
        archive.startNode();
        child->save(archive);
        archive.finishNode();
    }
    archive.finishNode();
}

void Predicate::appendChild(Predicate&& child) {
    m_children.push_back(std::make_unique<Predicate>(std::move(child)));
}

} // namespace zazure::common
