#include "remote/DirectSerialization.h"
#include "zazure_common/Predicate.h"
#include "zazure_entity/Relations.h"

#include <QtTest>

using namespace zazure::common;
using namespace zazure::db;

Q_DECLARE_METATYPE(zazure::common::Predicate)

namespace {

using YearAndType = DayOffTypeUserRelation::DayOffTypesHandle;
using ReaderCodes = ActivityCodeAssignmentReaderRelation::ActivityCodesHandle;

// Typed construction must not accept what would build a wrong predicate.
static_assert(!std::is_constructible_v<Predicate, Predicate::Operator>,
              "an operator alone is no constant");
static_assert(!std::is_constructible_v<Predicate, int>, "only a bool makes a constant");
static_assert(!std::is_constructible_v<HandlePredicate<YearAndType>, SubjectPredicate<Door>>,
              "a door predicate has no place at a day-off type handle");
static_assert(std::is_constructible_v<HandlePredicate<YearAndType>, SubjectPredicate<DayOffType>>);
static_assert(std::is_constructible_v<HandlePredicate<YearAndType>,
                                      SubjectPredicate<DayOffTypeUserRelation>>);
static_assert(!std::is_constructible_v<SubjectPredicate<User>, decltype(Door::Id)>,
              "a door field is no user predicate");

// The predicate as the only member of a body, the way a request carries it.
QByteArray text(const Predicate& predicate) {
    return tovk::serialization::serialize(predicate, QStringLiteral("predicate")).toUtf8();
}

QByteArray wrapped(const QByteArray& members) {
    return "{\n    \"predicate\": {\n" + members + "\n    }\n}";
}

// A field object at the depth of a comparison's "field" member.
QByteArray field(const char* className, const char* fieldName, const char* key, int owner,
                 const char* contextKind = "None", int context = 0, const QByteArray& indent = "        ") {
    const QByteArray in = indent + "    ";
    return "{\n" + in + "\"className\": \"" + className + "\",\n" + in + "\"fieldName\": \"" +
           fieldName + "\",\n" + in + "\"key\": \"" + key + "\",\n" + in +
           "\"owner\": " + QByteArray::number(owner) + ",\n" + in + "\"contextKind\": \"" +
           contextKind + "\",\n" + in + "\"context\": " + QByteArray::number(context) + "\n" + indent +
           "}";
}

SubjectPredicate<User> userIdIs(int id) { return User::Id == id; }

} // namespace

class TestPredicates : public QObject {
    Q_OBJECT

private slots:
    void json_data();
    void json();
    void combinators_data();
    void combinators();
    void constants_data();
    void constants();
    void equality_data();
    void equality();
    void inList_data();
    void inList();
    void copiesAreDeep();
    void assignment();
    void placing();
    void fieldList();
};

void TestPredicates::json_data() {
    QTest::addColumn<Predicate>("predicate");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("all") << Predicate(ConstantPredicate::All)
                         << wrapped("        \"kind\": \"Constant\",\n        \"value\": true");
    QTest::newRow("always false") << Predicate(ConstantPredicate::AlwaysFalse)
                                  << wrapped("        \"kind\": \"Constant\",\n        \"value\": false");
    QTest::newRow("default is all") << Predicate()
                                    << wrapped("        \"kind\": \"Constant\",\n        \"value\": true");
    QTest::newRow("id equal")
        << Predicate(userIdIs(5))
        << wrapped("        \"kind\": \"Comparison\",\n        \"operator\": 5,\n        \"field\": " +
                   field("User", "Id", "id", 63) +
                   ",\n        \"value\": {\n            \"type\": \"int\",\n"
                   "            \"value\": 5\n        }");
    QTest::newRow("status not equal")
        << Predicate(EmailLogEntry::Status != 2)
        << wrapped("        \"kind\": \"Comparison\",\n        \"operator\": 6,\n        \"field\": " +
                   field("EmailLogEntry", "Status", "status", 174) +
                   ",\n        \"value\": {\n            \"type\": \"int\",\n"
                   "            \"value\": 2\n        }");
    QTest::newRow("is null")
        << Predicate(SubjectPredicate<ACU>(Predicate::IsNull, ACU::HistoricValidTo))
        << wrapped("        \"kind\": \"Comparison\",\n        \"operator\": 1,\n        \"field\": " +
                   field("ACU", "HistoricValidTo", "historicValidTo", 0) +
                   ",\n        \"value\": {\n            \"type\": \"\",\n"
                   "            \"null\": true\n        }");
    QTest::newRow("serial text match")
        << Predicate(SubjectPredicate<WorktimeTerminal>(Predicate::TextMatch, WorktimeTerminal::Serial,
                                                        QStringLiteral("WT-0042")))
        << wrapped("        \"kind\": \"Comparison\",\n        \"operator\": 11,\n        \"field\": " +
                   field("WorktimeTerminal", "Serial", "serial", 152) +
                   ",\n        \"value\": {\n            \"type\": \"QString\",\n"
                   "            \"value\": \"WT-0042\"\n        }");
    QTest::newRow("date bound")
        << Predicate(SubjectPredicate<CustomActivity>(Predicate::GreaterOrEqual, CustomActivity::Date,
                                                      QDate(2026, 2, 28)))
        << wrapped("        \"kind\": \"Comparison\",\n        \"operator\": 8,\n        \"field\": " +
                   field("CustomActivity", "Date", "date", 85) +
                   ",\n        \"value\": {\n            \"type\": \"QDate\",\n"
                   "            \"value\": \"2026-02-28\"\n        }");
    QTest::newRow("enumeration value")
        << Predicate(WorktimeCorrection::Kind == WorktimeCorrectionKind::Overtime)
        << wrapped("        \"kind\": \"Comparison\",\n        \"operator\": 5,\n        \"field\": " +
                   field("WorktimeCorrection", "Kind", "kind", 86) +
                   ",\n        \"value\": {\n"
                   "            \"type\": \"zazure::db::WorktimeCorrectionKind\",\n"
                   "            \"value\": \"Overtime\"\n        }");
    QTest::newRow("in list")
        << Predicate(User::Id.in(QList<int>{3, 1, 3}))
        << wrapped("        \"kind\": \"Comparison\",\n        \"operator\": 15,\n        \"field\": " +
                   field("User", "Id", "id", 63) +
                   ",\n        \"value\": {\n            \"type\": \"QVariantList\",\n"
                   "            \"value\": [\n"
                   "                {\n                    \"type\": \"int\",\n"
                   "                    \"value\": 3\n                },\n"
                   "                {\n                    \"type\": \"int\",\n"
                   "                    \"value\": 1\n                },\n"
                   "                {\n                    \"type\": \"int\",\n"
                   "                    \"value\": 3\n                }\n"
                   "            ]\n        }");
    QTest::newRow("in empty list")
        << Predicate(User::Id.in(QList<int>()))
        << wrapped("        \"kind\": \"Comparison\",\n        \"operator\": 15,\n        \"field\": " +
                   field("User", "Id", "id", 63) +
                   ",\n        \"value\": {\n            \"type\": \"QVariantList\",\n"
                   "            \"value\": []\n        }");
    QTest::newRow("boolean field")
        << Predicate(SubjectPredicate<User>(User::IsActive))
        << wrapped("        \"kind\": \"BooleanField\",\n        \"field\": " +
                   field("User", "IsActive", "isActive", 63));
    QTest::newRow("boolean field at a handle")
        << Predicate(HandlePredicate<ReaderCodes>(ActivityCodeAssignment::IsDefault))
        << wrapped("        \"kind\": \"BooleanField\",\n        \"field\": " +
                   field("ActivityCodeAssignment", "IsDefault", "isDefault", 148, "Handle", -222));

    const QByteArray childIndent = "                ";
    QTest::newRow("and of two")
        << Predicate(details::andOperator<SubjectPredicate<User>>(userIdIs(7),
                                                                  SubjectPredicate<User>(User::IsActive)))
        << wrapped("        \"kind\": \"Composite\",\n        \"compositor\": 1,\n"
                   "        \"children\": [\n"
                   "            {\n"
                   "                \"kind\": \"Comparison\",\n"
                   "                \"operator\": 5,\n"
                   "                \"field\": " +
                   field("User", "Id", "id", 63, "None", 0, childIndent) +
                   ",\n                \"value\": {\n                    \"type\": \"int\",\n"
                   "                    \"value\": 7\n                }\n"
                   "            },\n"
                   "            {\n"
                   "                \"kind\": \"BooleanField\",\n"
                   "                \"field\": " +
                   field("User", "IsActive", "isActive", 63, "None", 0, childIndent) +
                   "\n            }\n"
                   "        ]");
    QTest::newRow("handle and")
        << Predicate(details::andOperator<HandlePredicate<YearAndType>>(
               SubjectPredicate<DayOffTypeUserRelation>(DayOffTypeUserRelation::Year == 2026),
               SubjectPredicate<DayOffType>(DayOffType::Id == 4)))
        << wrapped("        \"kind\": \"Composite\",\n        \"compositor\": 1,\n"
                   "        \"children\": [\n"
                   "            {\n"
                   "                \"kind\": \"Comparison\",\n"
                   "                \"operator\": 5,\n"
                   "                \"field\": " +
                   field("DayOffTypeUserRelation", "Year", "year", -225, "Handle", -225, childIndent) +
                   ",\n                \"value\": {\n                    \"type\": \"int\",\n"
                   "                    \"value\": 2026\n                }\n"
                   "            },\n"
                   "            {\n"
                   "                \"kind\": \"Comparison\",\n"
                   "                \"operator\": 5,\n"
                   "                \"field\": " +
                   field("DayOffType", "Id", "id", 72, "Handle", -225, childIndent) +
                   ",\n                \"value\": {\n                    \"type\": \"int\",\n"
                   "                    \"value\": 4\n                }\n"
                   "            }\n"
                   "        ]");
    QTest::newRow("empty composite")
        << Predicate(Predicate::Or)
        << wrapped("        \"kind\": \"Composite\",\n        \"compositor\": 2,\n"
                   "        \"children\": []");
}

void TestPredicates::json() {
    QFETCH(Predicate, predicate);
    QFETCH(QByteArray, expected);
    QCOMPARE(text(predicate), expected);
}

// Each row: what a combinator gave, and the predicate it must equal.
void TestPredicates::combinators_data() {
    QTest::addColumn<Predicate>("actual");
    QTest::addColumn<Predicate>("expected");

    using U = SubjectPredicate<User>;
    const U all(ConstantPredicate::All);
    const U yes(ConstantPredicate::AlwaysTrue);
    const U no(ConstantPredicate::AlwaysFalse);
    const U p = userIdIs(1);
    const U q(User::IsActive);
    const U composite = details::orOperator<U>(p, q);
    const auto andOf = [](const U& a, const U& b) { return details::andOperator<U>(a, b); };
    const auto orOf = [](const U& a, const U& b) { return details::orOperator<U>(a, b); };

    QTest::newRow("all and p") << Predicate(andOf(all, p)) << Predicate(p);
    QTest::newRow("p and all") << Predicate(andOf(p, all)) << Predicate(p);
    QTest::newRow("false and composite") << Predicate(andOf(no, composite)) << Predicate(false);
    QTest::newRow("composite and false") << Predicate(andOf(composite, no)) << Predicate(false);
    QTest::newRow("true and false") << Predicate(andOf(yes, no)) << Predicate(false);
    QTest::newRow("p and q") << Predicate(andOf(p, q))
                             << Predicate(Predicate::And, QList<const Predicate*>{&p, &q});
    QTest::newRow("q and p keeps its order")
        << Predicate(andOf(q, p)) << Predicate(Predicate::And, QList<const Predicate*>{&q, &p});
    QTest::newRow("p or true") << Predicate(orOf(p, yes)) << Predicate(true);
    QTest::newRow("false or p") << Predicate(orOf(no, p)) << Predicate(p);
    QTest::newRow("p or false") << Predicate(orOf(p, no)) << Predicate(p);
    QTest::newRow("false or true") << Predicate(orOf(no, yes)) << Predicate(true);
    QTest::newRow("p or q") << Predicate(orOf(p, q))
                            << Predicate(Predicate::Or, QList<const Predicate*>{&p, &q});
    QTest::newRow("chain over all stays flat")
        << Predicate(andOf(andOf(all, p), andOf(q, all)))
        << Predicate(Predicate::And, QList<const Predicate*>{&p, &q});

    using H = HandlePredicate<YearAndType>;
    const SubjectPredicate<DayOffTypeUserRelation> year(DayOffTypeUserRelation::Year == 2026);
    const SubjectPredicate<DayOffTypeUserRelation> anyYear(ConstantPredicate::All);
    const SubjectPredicate<DayOffType> type(DayOffType::Id == 4);
    const SubjectPredicate<DayOffType> anyType(ConstantPredicate::All);
    const SubjectPredicate<DayOffType> noType(ConstantPredicate::AlwaysFalse);
    QTest::newRow("handle: relation side all")
        << Predicate(details::andOperator<H>(anyYear, type)) << type.inContext(H::handleType);
    QTest::newRow("handle: far side all")
        << Predicate(details::andOperator<H>(year, anyType)) << year.inContext(H::handleType);
    QTest::newRow("handle: far side first")
        << Predicate(details::andOperator<H>(type, year))
        << Predicate(H(Predicate::And, QList<const Predicate*>{&type, &year}));
    QTest::newRow("handle: false side") << Predicate(details::andOperator<H>(year, noType))
                                        << Predicate(false);
    QTest::newRow("handle: both all") << Predicate(details::andOperator<H>(anyYear, anyType))
                                      << Predicate(true);
}

void TestPredicates::combinators() {
    QFETCH(Predicate, actual);
    QFETCH(Predicate, expected);
    QVERIFY2(actual == expected, text(actual).constData());
}

void TestPredicates::constants_data() {
    QTest::addColumn<Predicate>("predicate");
    QTest::addColumn<bool>("alwaysTrue");
    QTest::addColumn<bool>("alwaysFalse");
    QTest::addColumn<QVariant>("constValue");

    QTest::newRow("all") << Predicate(ConstantPredicate::All) << true << false << QVariant(true);
    QTest::newRow("always true") << Predicate(ConstantPredicate::AlwaysTrue) << true << false
                                 << QVariant(true);
    QTest::newRow("always false") << Predicate(ConstantPredicate::AlwaysFalse) << false << true
                                  << QVariant(false);
    QTest::newRow("typed all") << Predicate(SubjectPredicate<Door>(ConstantPredicate::All)) << true
                               << false << QVariant(true);
    QTest::newRow("handle false") << Predicate(HandlePredicate<ReaderCodes>(ConstantPredicate::AlwaysFalse))
                                  << false << true << QVariant(false);
    QTest::newRow("comparison") << Predicate(userIdIs(3)) << false << false << QVariant();
    // A composite of constants is not folded by itself: only the combinators fold.
    const Predicate yes(true);
    QTest::newRow("composite of true") << Predicate(Predicate::And, QList<const Predicate*>{&yes})
                                       << false << false << QVariant();
}

void TestPredicates::constants() {
    QFETCH(Predicate, predicate);
    QFETCH(bool, alwaysTrue);
    QFETCH(bool, alwaysFalse);
    QFETCH(QVariant, constValue);
    QCOMPARE(predicate.isAlwaysTrue(), alwaysTrue);
    QCOMPARE(predicate.isAlwaysFalse(), alwaysFalse);
    QCOMPARE(predicate.getSqlConstValue().userType(), constValue.userType());
    QCOMPARE(predicate.getSqlConstValue(), constValue);
}

void TestPredicates::equality_data() {
    QTest::addColumn<Predicate>("a");
    QTest::addColumn<Predicate>("b");
    QTest::addColumn<bool>("equal");

    const Predicate p = userIdIs(1);
    const Predicate q = SubjectPredicate<User>(User::IsActive);
    QTest::newRow("same comparison") << Predicate(userIdIs(1)) << Predicate(userIdIs(1)) << true;
    QTest::newRow("other value") << Predicate(userIdIs(1)) << Predicate(userIdIs(2)) << false;
    QTest::newRow("int against double")
        << Predicate(Predicate::Equal, User::Id, QVariant(1)) << Predicate(Predicate::Equal, User::Id, QVariant(1.0))
        << false;
    QTest::newRow("int against text")
        << Predicate(Predicate::Equal, User::Id, QVariant(1))
        << Predicate(Predicate::Equal, User::Id, QVariant(QStringLiteral("1"))) << false;
    QTest::newRow("other operator") << Predicate(Predicate::Less, User::Id, QVariant(1))
                                    << Predicate(Predicate::Greater, User::Id, QVariant(1)) << false;
    QTest::newRow("other field") << Predicate(Predicate::Equal, User::Id, QVariant(1))
                                 << Predicate(Predicate::Equal, Door::Id, QVariant(1)) << false;
    QTest::newRow("placed and not placed")
        << Predicate(SubjectPredicate<User>(User::IsActive))
        << Predicate(User::IsActive, UserLastLocationRelation::UserHandle::handleType) << false;
    QTest::newRow("true and false") << Predicate(true) << Predicate(false) << false;
    QTest::newRow("boolean test against comparison")
        << q << Predicate(Predicate::Equal, User::IsActive, QVariant(true)) << false;
    QTest::newRow("children in another order")
        << Predicate(Predicate::And, QList<const Predicate*>{&p, &q})
        << Predicate(Predicate::And, QList<const Predicate*>{&q, &p}) << false;
    QTest::newRow("other compositor") << Predicate(Predicate::And, QList<const Predicate*>{&p, &q})
                                      << Predicate(Predicate::Or, QList<const Predicate*>{&p, &q})
                                      << false;
    QTest::newRow("one child more") << Predicate(Predicate::And, QList<const Predicate*>{&p})
                                    << Predicate(Predicate::And, QList<const Predicate*>{&p, &p})
                                    << false;
    QTest::newRow("null parts skipped")
        << Predicate(Predicate::And, QList<const Predicate*>{&p, nullptr, &q})
        << Predicate(Predicate::And, QList<const Predicate*>{&p, &q}) << true;
    QTest::newRow("lists of other types")
        << Predicate(User::Id.in(QList<int>{1, 2}))
        << Predicate(Predicate::In, User::Id, QVariant(QVariantList{QVariant(1), QVariant(qint64(2))}))
        << false;
}

void TestPredicates::equality() {
    QFETCH(Predicate, a);
    QFETCH(Predicate, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

void TestPredicates::inList_data() {
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("empty") << QList<int>();
    QTest::newRow("one") << QList<int>{42};
    QTest::newRow("repeated, in order") << QList<int>{3, 1, 3};
}

void TestPredicates::inList() {
    QFETCH(QList<int>, ids);
    const SubjectPredicate<User> predicate = User::Id.in(ids);
    QCOMPARE(predicate.getKind(), Predicate::Kind::Comparison);
    QCOMPARE(predicate.getOperator(), Predicate::In);
    QCOMPARE(predicate.getValue().userType(), int(QMetaType::QVariantList));
    const QVariantList values = predicate.getValue().toList();
    QCOMPARE(values.size(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        QCOMPARE(values.at(i).userType(), int(QMetaType::Int));
        QCOMPARE(values.at(i).toInt(), ids.at(i));
    }
}

void TestPredicates::copiesAreDeep() {
    const Predicate p = userIdIs(9);
    const Predicate q = SubjectPredicate<User>(User::IsActive);
    auto original = std::make_unique<Predicate>(Predicate::Or, QList<const Predicate*>{&p, &q});
    const Predicate copy(*original);
    QVERIFY(&copy.child(0) != &original->child(0));
    QVERIFY(copy.child(0).getField() != original->child(0).getField());
    const QByteArray before = text(copy);
    original.reset();
    QCOMPARE(text(copy), before);
    QVERIFY(copy == Predicate(Predicate::Or, QList<const Predicate*>{&p, &q}));

    // Combining leaves the operands as they were.
    const SubjectPredicate<User> a = userIdIs(1);
    const SubjectPredicate<User> b(User::IsActive);
    const Predicate aBefore(a);
    details::andOperator<SubjectPredicate<User>>(a, b);
    QVERIFY(Predicate(a) == aBefore);

    // A subject predicate made from All is a plain constant, no ConstantPredicate.
    const SubjectPredicate<User> fromAll(ConstantPredicate::All);
    QVERIFY(dynamic_cast<const ConstantPredicate*>(static_cast<const Predicate*>(&fromAll)) == nullptr);
    QVERIFY(fromAll.isAlwaysTrue());
    QVERIFY(fromAll == ConstantPredicate::All);
}

void TestPredicates::assignment() {
    const Predicate p = userIdIs(1);
    const Predicate q = SubjectPredicate<User>(User::IsActive);
    Predicate composite(Predicate::And, QList<const Predicate*>{&p, &q});

    // Taking one of its own children must copy before letting go of it.
    composite = composite.child(1);
    QVERIFY(composite == q);

    Predicate self = p;
    const Predicate& alias = self;
    self = alias;
    QVERIFY(self == p);

    // What is left after a move is the constant true, safe to compare and write.
    Predicate source = p;
    Predicate target = std::move(source);
    QVERIFY(target == p);
    QVERIFY(source.isAlwaysTrue());
    QCOMPARE(text(source), wrapped("        \"kind\": \"Constant\",\n        \"value\": true"));
    Predicate assigned;
    assigned = std::move(target);
    QVERIFY(assigned == p);
    QVERIFY(target.isAlwaysTrue());
}

void TestPredicates::placing() {
    const HandleType handle = UserLastLocationRelation::UserHandle::handleType;
    const Predicate p = userIdIs(1);
    const Predicate q = SubjectPredicate<User>(User::IsActive);
    const Predicate nested(Predicate::Or, QList<const Predicate*>{&p, &q});
    const Predicate outer(Predicate::And, QList<const Predicate*>{&nested, &p});
    const Predicate placed = outer.inContext(handle);

    const Field* deep = placed.child(0).child(1).getField();
    QVERIFY(deep && deep->isInHandleContext());
    QCOMPARE(deep->getContext(), int(handle));
    QVERIFY(placed.child(1).getField()->isInHandleContext());
    // The source keeps its fields where they were.
    QVERIFY(!outer.child(0).child(1).getField()->isInHandleContext());
    // Constants have nothing to place.
    QVERIFY(Predicate(true).inContext(handle) == Predicate(true));

    const HandlePredicate<UserLastLocationRelation::UserHandle> typed(SubjectPredicate<User>(userIdIs(1)));
    QVERIFY(typed == p.inContext(handle));
}

void TestPredicates::fieldList() {
    const SubjectFieldList<ActivityCodeAssignment> list(ActivityCodeAssignment::IsDefault);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.fields().at(0)->getFieldName(), QStringLiteral("IsDefault"));
    QVERIFY(dynamic_cast<const std::decay_t<decltype(ActivityCodeAssignment::IsDefault)>*>(
        list.fields().at(0).get()));
}

QTEST_GUILESS_MAIN(TestPredicates)
#include "tst_predicates.moc"
