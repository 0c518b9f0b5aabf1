#pragma once

// Conditions on the fields of entities and relations, as the entity cache,
// the relation accessors and the server evaluate them. Nothing here evaluates
// a predicate: this layer only builds them and writes them to JSON.
//
// The untyped Predicate is one of four kinds: a constant, a comparison of a
// field with a value, the test of a boolean field, or an And/Or composite that
// owns its children. SubjectPredicate<E> ties a predicate to the typed queries
// of class E; HandlePredicate<H> is a predicate placed at the far end of a
// relation handle H.

#include "serialization/JsonForm.h"
#include "zazure_entity/EntityTypes.h"
#include "zazure_entity/Field.h"

#include <QList>
#include <QMetaType>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zazure::common {

class Predicate {
public:
    // The numbers are what the evaluators and the server know.
    enum Operator : qint32 {
        IsNull = 1,
        IsNotNull = 2,
        Less = 3,
        LessOrEqual = 4,
        Equal = 5,
        NotEqual = 6,
        Greater = 7,
        GreaterOrEqual = 8,
        // Text match; how it matches is the evaluator's.
        TextMatch = 11,
        // The value is a QVariantList of the admissible values.
        In = 15,
    };
    enum Compositor : qint32 { And = 1, Or = 2 };
    enum class Kind { Constant, Comparison, BooleanField, Composite };

    // The predicate that restricts nothing (constant true).
    Predicate() = default;
    // A constant. Only a real bool: an operator or compositor must not slip
    // in here through the integral conversions.
    template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
    explicit Predicate(B truth) : m_truth(truth) {}
    // A comparison; IsNull and IsNotNull take an invalid value.
    Predicate(Operator op, const Field& field, QVariant value = QVariant());
    // True where the boolean field is true.
    explicit Predicate(const Field& field);
    // The same test placed at once at the far end of a handle.
    Predicate(const Field& field, db::HandleType handle);
    // An empty composite.
    explicit Predicate(Compositor compositor);
    // A composite of copies of the parts, in list order; null parts are skipped.
    Predicate(Compositor compositor, const QList<const Predicate*>& parts);

    Predicate(const Predicate& other);
    // A moved-from predicate is the constant true, never a comparison
    // without its field.
    Predicate(Predicate&& other) noexcept;
    Predicate& operator=(const Predicate& other);
    Predicate& operator=(Predicate&& other) noexcept;
    virtual ~Predicate();

    Kind getKind() const { return m_kind; }
    bool isAlwaysTrue() const { return m_kind == Kind::Constant && m_truth; }
    bool isAlwaysFalse() const { return m_kind == Kind::Constant && !m_truth; }
    // The truth of a constant as a bool variant; invalid for any other kind.
    QVariant getSqlConstValue() const;

    // Meaningful for a comparison only.
    Operator getOperator() const { return m_operator; }
    // Meaningful for a composite only.
    Compositor getCompositor() const { return m_compositor; }
    // The field of a comparison or boolean test; null for the other kinds.
    const Field* getField() const { return m_field.get(); }
    const QVariant& getValue() const { return m_value; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    const Predicate& child(int index) const { return *m_children.at(static_cast<std::size_t>(index)); }

    // A new predicate with every field reference placed at the handle.
    Predicate inContext(db::HandleType handle) const;

    // Same kind and the same parts; values must agree in type as well.
    bool operator==(const Predicate& other) const;
    bool operator!=(const Predicate& other) const { return !(*this == other); }

    // Writes the members of the predicate's object node (the caller opens and
    // closes it): "kind", then "value" for a constant; "operator", "field",
    // "value" for a comparison; "field" for a boolean test; "compositor",
    // "children" for a composite. Operators and compositors go as numbers.
    void save(tovk::serialization::OutputArchive& archive) const;

protected:
    // Takes over an already placed predicate as the composite's last child.
    void appendChild(Predicate&& child);

private:
    void swap(Predicate& other) noexcept;

    Kind m_kind = Kind::Constant;
    bool m_truth = true;
    Operator m_operator = Equal;
    Compositor m_compositor = And;
    std::unique_ptr<Field> m_field;
    QVariant m_value;
    std::vector<std::unique_ptr<Predicate>> m_children;

    void placeAt(db::HandleType handle);
};

class ConstantPredicate : public Predicate {
public:
    explicit ConstantPredicate(bool truth) : Predicate(truth) {}

    // All restricts nothing: the default of every query and accessor.
    static const ConstantPredicate All;
    static const ConstantPredicate AlwaysTrue;
    static const ConstantPredicate AlwaysFalse;
};

// Inline, so that every source file that uses them sees them initialised
// before its own statics.
inline const ConstantPredicate ConstantPredicate::All{true};
inline const ConstantPredicate ConstantPredicate::AlwaysTrue{true};
inline const ConstantPredicate ConstantPredicate::AlwaysFalse{false};

template <class E> class SubjectPredicate : public Predicate {
public:
    using Subject = E;

    // Implicit, so that ConstantPredicate::All serves as a default argument.
    SubjectPredicate(const ConstantPredicate& constant)
        : Predicate(constant.getSqlConstValue().toBool()) {}
    // A boolean field of E: true where the field is true.
    template <auto F>
    SubjectPredicate(const SubjectField<E, F>& field) : Predicate(static_cast<const Field&>(field)) {}
    template <auto F>
    SubjectPredicate(Operator op, const SubjectField<E, F>& field, QVariant value = QVariant())
        : Predicate(op, field, std::move(value)) {}
    SubjectPredicate(Compositor compositor, const QList<const SubjectPredicate*>& parts)
        : Predicate(compositor, toUntyped(parts)) {}

private:
    static QList<const Predicate*> toUntyped(const QList<const SubjectPredicate*>& parts) {
        QList<const Predicate*> untyped;
        untyped.reserve(parts.size());
        for (const SubjectPredicate* part : parts)
            untyped.append(part);
        return untyped;
    }
};

namespace details {

// Whether a predicate over E may be placed at handle H: over the relation
// itself or over the entity at the far end (or a class of its line).
template <class H, class E>
constexpr bool fitsHandle = std::is_same_v<E, typename H::RelationClass> ||
                            std::is_base_of_v<E, typename H::Target> ||
                            std::is_base_of_v<typename H::Target, E>;

} // namespace details

template <class H> class HandlePredicate : public Predicate {
public:
    using Handle = H;
    static constexpr db::HandleType handleType = H::handleType;

    HandlePredicate(const ConstantPredicate& constant)
        : Predicate(constant.getSqlConstValue().toBool()) {}
    template <class E, std::enable_if_t<details::fitsHandle<H, E>, int> = 0>
    HandlePredicate(const SubjectPredicate<E>& predicate)
        : Predicate(predicate.inContext(H::handleType)) {}
    // A composite whose parts are placed at the handle, in list order.
    HandlePredicate(Compositor compositor, const QList<const Predicate*>& parts)
        : Predicate(compositor) {
        for (const Predicate* part : parts)
            if (part)
                appendChild(part->inContext(H::handleType));
    }
    // A boolean field at the far end, true where the field is true.
    explicit HandlePredicate(const Field& field) : Predicate(field, H::handleType) {}
};

// Fields of one class in shared ownership.
template <class E> class SubjectFieldList {
public:
    SubjectFieldList() = default;
    template <auto... F>
    SubjectFieldList(const SubjectField<E, F>&... fields)
        : m_fields{std::shared_ptr<Field>(std::make_shared<SubjectField<E, F>>(fields))...} {}

    template <auto F> SubjectFieldList& append(const SubjectField<E, F>& field) {
        m_fields.append(std::make_shared<SubjectField<E, F>>(field));
        return *this;
    }
    const QList<std::shared_ptr<Field>>& fields() const { return m_fields; }
    int size() const { return m_fields.size(); }

private:
    QList<std::shared_ptr<Field>> m_fields;
};

// The value of a comparison is any registered value type; a field or a
// predicate on the right is a mistake, not a value.
namespace details {
template <class V>
constexpr bool isComparisonValue = !std::is_base_of_v<Field, V> && !std::is_base_of_v<Predicate, V> &&
                                   QMetaTypeId2<V>::Defined;
} // namespace details

template <class E, auto F, class V, std::enable_if_t<details::isComparisonValue<V>, int> = 0>
SubjectPredicate<E> operator==(const SubjectField<E, F>& field, const V& value) {
    return SubjectPredicate<E>(Predicate::Equal, field, QVariant::fromValue(value));
}

template <class E, auto F, class V, std::enable_if_t<details::isComparisonValue<V>, int> = 0>
SubjectPredicate<E> operator!=(const SubjectField<E, F>& field, const V& value) {
    return SubjectPredicate<E>(Predicate::NotEqual, field, QVariant::fromValue(value));
}

template <class E, auto F>
template <class V>
SubjectPredicate<E> SubjectField<E, F>::in(const QList<V>& values) const {
    QVariantList list;
    list.reserve(values.size());
    for (const V& value : values)
        list.append(QVariant::fromValue(value));
    return SubjectPredicate<E>(Predicate::In, *this, QVariant(list));
}

namespace details {

template <class T> struct IsHandlePredicate : std::false_type {};
template <class H> struct IsHandlePredicate<HandlePredicate<H>> : std::true_type {};

// And and Or fold constants away, so that a chain over optional conditions
// that are All costs no composite node: the neutral constant drops out, the
// absorbing one decides the result.
template <class R, class A, class B>
static R combine(Predicate::Compositor compositor, const A& a, const B& b) {
    static_assert(std::is_base_of_v<Predicate, A> && std::is_base_of_v<Predicate, B>,
                  "operands must be predicates");
    const bool isAnd = compositor == Predicate::And;
    const auto neutral = [isAnd](const Predicate& p) {
        return isAnd ? p.isAlwaysTrue() : p.isAlwaysFalse();
    };
    const auto absorbing = [isAnd](const Predicate& p) {
        return isAnd ? p.isAlwaysFalse() : p.isAlwaysTrue();
    };
    if (neutral(a))
        return R(b);
    if (neutral(b))
        return R(a);
    if (absorbing(a) || absorbing(b))
        return R(isAnd ? ConstantPredicate::AlwaysFalse : ConstantPredicate::AlwaysTrue);
    if constexpr (IsHandlePredicate<R>::value) {
        return R(compositor, QList<const Predicate*>{&a, &b});
    } else {
        static_assert(std::is_same_v<A, R> && std::is_same_v<B, R>,
                      "both operands must be of the result's class");
        return R(compositor, QList<const R*>{&a, &b});
    }
}

// Internal linkage: each source file that uses them has its own copy.
template <class R, class A, class B> static R andOperator(const A& a, const B& b) {
    return combine<R>(Predicate::And, a, b);
}

template <class R, class A, class B> static R orOperator(const A& a, const B& b) {
    return combine<R>(Predicate::Or, a, b);
}

} // namespace details

} // namespace zazure::common

namespace tovk::serialization {

// A predicate travels as a JSON object; requests only ever write one.
template <> struct JsonForm<zazure::common::Predicate> {
    static void write(OutputArchive& archive, const zazure::common::Predicate& predicate) {
        archive.startNode();
        predicate.save(archive);
        archive.finishNode();
    }
};

} // namespace tovk::serialization
