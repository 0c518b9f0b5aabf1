#!/usr/bin/env python3
"""Generates the entity model of zazure::db from the tables in a folder.

    entitygen.py --check MODEL_DIR           parse and check only
    entitygen.py MODEL_DIR OUTPUT_DIR        check and write the sources

The table format is described in docs/entity-model.md.
"""

import argparse
import os
import re
import sys

BASIC_TYPES = {
    "EntityType", "RelationType", "int", "qint64", "bool", "double", "QString", "QDate", "QDateTime", "QTime",
    "QByteArray", "QUuid", "QStringList", "QVariant",
}

IDENT = r"[A-Za-z_][A-Za-z0-9_]*"


class ModelError(Exception):
    pass


class Field:
    def __init__(self, name, ctype, key, default, where):
        self.name = name
        self.ctype = ctype
        self.key = key
        self.default = default
        self.where = where


class Entity:
    def __init__(self, name, where):
        self.name = name
        self.base = None
        self.code = None
        self.abstract = False
        self.typename = name
        self.fields = []
        self.where = where
        self.declared = False


class RelationDecl:
    def __init__(self, name, code, left, right, historic, access, where):
        self.name = name
        self.code = code
        self.left = left
        self.right = right
        self.historic = historic
        self.access = access
        self.fields = []
        self.where = where


class Enum:
    def __init__(self, name, kind, flags, where):
        self.name = name
        self.kind = kind
        self.flags = flags
        self.values = []  # (name, value, description)
        self.where = where


class Record:
    def __init__(self, name, where):
        self.name = name
        self.fields = []
        self.where = where


def tokenize(line, where):
    tokens = []
    i = 0
    n = len(line)
    while i < n:
        c = line[i]
        if c.isspace():
            i += 1
            continue
        if c == "#":
            break
        if c == '"':
            j = i + 1
            text = []
            while j < n and line[j] != '"':
                if line[j] == "\\" and j + 1 < n:
                    j += 1
                text.append(line[j])
                j += 1
            if j >= n:
                raise ModelError(f"{where}: unterminated text")
            tokens.append(("text", "".join(text)))
            i = j + 1
            continue
        j = i
        depth = 0
        while j < n and (depth > 0 or not (line[j].isspace() or line[j] == "#")):
            if line[j] == "<":
                depth += 1
            elif line[j] == ">":
                depth -= 1
            j += 1
        tokens.append(("word", line[i:j]))
        i = j
    return tokens


class Model:
    def __init__(self):
        self.entities = {}
        self.relations = {}
        self.relation_decls = []
        self.enums = {}
        self.records = {}

    # -- parsing ---------------------------------------------------------
    def entity(self, name, where):
        if name not in self.entities:
            self.entities[name] = Entity(name, where)
        return self.entities[name]

    def parse_field(self, tokens, where):
        words = tokens
        if len(words) < 2 or words[0][0] != "word" or words[1][0] != "word":
            raise ModelError(f"{where}: a field needs a name and a type")
        name = words[0][1]
        ctype = words[1][1]
        if not re.fullmatch(IDENT, name) or not name[0].isupper():
            raise ModelError(f"{where}: field name '{name}' must be UpperCamel")
        key = name[0].lower() + name[1:]
        default = None
        rest = words[2:]
        while rest:
            kind, value = rest[0]
            if kind == "word" and value == "key":
                if len(rest) < 2 or rest[1][0] != "text":
                    raise ModelError(f"{where}: key needs a text")
                key = rest[1][1]
                rest = rest[2:]
            elif kind == "word" and value == "=":
                if len(rest) < 2:
                    raise ModelError(f"{where}: '=' needs a default")
                dkind, dvalue = rest[1]
                default = ('"' + dvalue.replace("\\", "\\\\").replace('"', '\\"') + '"'
                           if dkind == "text" else dvalue)
                default = " ".join([default] + [v if k == "word" else '"%s"' % v
                                                for k, v in rest[2:]])
                rest = []
            else:
                raise ModelError(f"{where}: unexpected '{value}' in a field line")
        return Field(name, ctype, key, default, where)

    def parse_file(self, path):
        current = None
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                where = f"{os.path.basename(path)}:{number}"
                tokens = tokenize(raw, where)
                if not tokens:
                    continue
                head = tokens[0][1] if tokens[0][0] == "word" else None
                if head == "entity":
                    current = self.parse_entity(tokens[1:], where)
                elif head == "fields":
                    if len(tokens) != 2 or tokens[1][0] != "word":
                        raise ModelError(f"{where}: fields <Class>")
                    current = ("fields", self.entity(tokens[1][1], where))
                elif head == "relation":
                    current = ("relation", self.parse_relation(tokens[1:], where))
                elif head == "enum":
                    current = ("enum", self.parse_enum(tokens[1:], where))
                elif head == "record":
                    if len(tokens) != 2 or tokens[1][0] != "word":
                        raise ModelError(f"{where}: record <Name>")
                    name = tokens[1][1]
                    if name in self.records:
                        raise ModelError(f"{where}: record {name} declared twice "
                                         f"(also {self.records[name].where})")
                    record = Record(name, where)
                    self.records[name] = record
                    current = ("record", record)
                else:
                    if current is None:
                        raise ModelError(f"{where}: member line outside a declaration")
                    kind, target = current
                    if kind == "enum":
                        target.values.append(self.parse_enumerator(tokens, where))
                    else:
                        target.fields.append(self.parse_field(tokens, where))

    def parse_entity(self, tokens, where):
        if not tokens or tokens[0][0] != "word":
            raise ModelError(f"{where}: entity <Class>")
        name = tokens[0][1]
        entity = self.entity(name, where)
        if entity.declared:
            raise ModelError(f"{where}: entity {name} declared twice (also {entity.where})")
        entity.declared = True
        entity.where = where
        rest = tokens[1:]
        while rest:
            kind, value = rest[0]
            if value == ":" and len(rest) > 1:
                entity.base = rest[1][1]
                rest = rest[2:]
            elif value == "=" and len(rest) > 1:
                entity.code = int(rest[1][1])
                rest = rest[2:]
            elif value == "abstract":
                entity.abstract = True
                rest = rest[1:]
            elif value == "typename" and len(rest) > 1 and rest[1][0] == "text":
                entity.typename = rest[1][1]
                rest = rest[2:]
            else:
                raise ModelError(f"{where}: unexpected '{value}' in an entity line")
        return ("entity", entity)

    def parse_relation(self, tokens, where):
        words = [v for _, v in tokens]
        if len(words) < 6 or words[1] != "=" or words[4] != "->":
            raise ModelError(f"{where}: relation <Class> = <code> <Left> -> <Right> ...")
        name, code, left, right = words[0], int(words[2]), words[3], words[5]
        historic = False
        access = None
        rest = words[6:]
        while rest:
            if rest[0] == "historic":
                historic = True
                rest = rest[1:]
            elif rest[0] == "access" and len(rest) >= 3:
                access = (rest[1], rest[2])
                rest = rest[3:]
            else:
                raise ModelError(f"{where}: unexpected '{rest[0]}' in a relation line")
        decl = RelationDecl(name, code, left, right, historic, access, where)
        self.relation_decls.append(decl)
        return decl

    def parse_enum(self, tokens, where):
        words = [v for _, v in tokens]
        if not words:
            raise ModelError(f"{where}: enum <Name>")
        name = words[0]
        kind = None
        flags = False
        rest = words[1:]
        while rest:
            if rest[0] == "=" and len(rest) > 1:
                kind = int(rest[1])
                rest = rest[2:]
            elif rest[0] == "flags":
                flags = True
                rest = rest[1:]
            else:
                raise ModelError(f"{where}: unexpected '{rest[0]}' in an enum line")
        if name in self.enums:
            raise ModelError(f"{where}: enum {name} declared twice (also {self.enums[name].where})")
        enum = Enum(name, kind, flags, where)
        self.enums[name] = enum
        return enum

    def parse_enumerator(self, tokens, where):
        if len(tokens) < 3 or tokens[1][1] != "=":
            raise ModelError(f"{where}: <Enumerator> = <value> [\"description\"]")
        name = tokens[0][1]
        value = int(tokens[2][1], 0)
        description = tokens[3][1] if len(tokens) > 3 and tokens[3][0] == "text" else name
        return (name, value, description)

    # -- checking --------------------------------------------------------
    def check(self):
        errors = []
        # Relations: merge repeated declarations.
        for decl in self.relation_decls:
            known = self.relations.get(decl.name)
            if known is None:
                self.relations[decl.name] = decl
                continue
            for attr in ("code", "left", "right", "historic"):
                if getattr(known, attr) != getattr(decl, attr):
                    errors.append(f"{decl.where}: relation {decl.name} disagrees with "
                                  f"{known.where} on {attr}")
            if decl.access and not known.access:
                known.access = decl.access
            known.fields.extend(decl.fields)

        for entity in self.entities.values():
            if not entity.declared:
                errors.append(f"{entity.where}: fields for {entity.name}, which is not "
                              f"declared as an entity")
            if entity.base and entity.base not in self.entities:
                errors.append(f"{entity.where}: base {entity.base} of {entity.name} is not "
                              f"an entity")
            if entity.abstract and entity.code is not None:
                errors.append(f"{entity.where}: abstract {entity.name} has an EntityType")
            if not entity.abstract and entity.code is None and entity.declared:
                errors.append(f"{entity.where}: {entity.name} needs an EntityType number")
        self.check_unique(errors, [e for e in self.entities.values() if e.code is not None],
                          "EntityType", lambda e: e.code)
        self.check_unique(errors, list(self.relations.values()), "RelationType",
                          lambda r: r.code)
        self.check_unique(errors, [e for e in self.enums.values() if e.kind is not None],
                          "EnumType kind", lambda e: e.kind)
        for relation in self.relations.values():
            for end in (relation.left, relation.right):
                if end not in self.entities:
                    errors.append(f"{relation.where}: end {end} of {relation.name} is not an "
                                  f"entity")
        names = {}
        for kind, table in (("entity", self.entities), ("relation", self.relations),
                            ("enum", self.enums), ("record", self.records)):
            for name, item in table.items():
                if name in names:
                    errors.append(f"{item.where}: {name} is both {names[name]} and {kind}")
                names[name] = kind
        for enum in self.enums.values():
            seen = set()
            for name, value, _ in enum.values:
                if name in seen:
                    errors.append(f"{enum.where}: enumerator {enum.name}::{name} twice")
                seen.add(name)
        for holder in self.field_holders():
            seen = set()
            for field in self.all_fields(holder):
                if field.name in seen:
                    errors.append(f"{field.where}: field {field.name} of {holder.name} twice")
                seen.add(field.name)
                problem = self.type_problem(field.ctype)
                if problem:
                    errors.append(f"{field.where}: {problem}")
        return errors

    @staticmethod
    def check_unique(errors, items, what, key):
        seen = {}
        for item in items:
            k = key(item)
            if k in seen and seen[k].name != item.name:
                errors.append(f"{item.where}: {what} {k} of {item.name} is also that of "
                              f"{seen[k].name}")
            seen[k] = item

    def field_holders(self):
        return (list(self.entities.values()) + list(self.relations.values()) +
                list(self.records.values()))

    def all_fields(self, holder):
        fields = []
        if isinstance(holder, Entity) and holder.base and holder.base in self.entities:
            fields.extend(self.all_fields(self.entities[holder.base]))
        if isinstance(holder, RelationDecl) and holder.historic:
            fields.extend(HISTORIC_FIELDS)
        fields.extend(holder.fields)
        return fields

    def type_problem(self, ctype):
        for word in re.findall(IDENT + r"(?:::" + IDENT + r")*", ctype):
            if word in BASIC_TYPES or word in ("QList", "QMap", "QSet", "QPair", "QHash"):
                continue
            if word in self.enums or word in self.records:
                continue
            if word in ("unsigned", "short", "long", "char", "float", "qint32", "quint32",
                        "quint16", "qint16", "quint8", "qint8", "quint64", "uint"):
                continue
            return f"unknown type '{word}' in '{ctype}'"
        return None


HISTORIC_FIELDS = [
    Field("HistoricValidFrom", "QDateTime", "historicValidFrom", None, "historic relation"),
    Field("HistoricValidTo", "QDateTime", "historicValidTo", None, "historic relation"),
]


def load(model_dir):
    model = Model()
    files = sorted(f for f in os.listdir(model_dir) if f.endswith(".tbl"))
    if not files:
        raise ModelError(f"no .tbl files in {model_dir}")
    for name in files:
        model.parse_file(os.path.join(model_dir, name))
    return model


# -- code generation --------------------------------------------------------

def cstr(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def qstr(text):
    if all(ord(c) < 128 for c in text):
        return "QStringLiteral(" + cstr(text) + ")"
    return "QString::fromUtf8(" + cstr(text) + ")"


def ustr(text):
    return "QString::fromUtf8(" + cstr(text) + ")"


def lower_first(name):
    return name[0].lower() + name[1:]


class Writer:
    def __init__(self, model):
        self.m = model
        self.entities = sorted(model.entities.values(), key=lambda e: e.name)
        self.relations = sorted(model.relations.values(), key=lambda r: r.code)
        self.enums = sorted(model.enums.values(), key=lambda e: e.name)
        self.top_enums = [e for e in self.enums if "::" not in e.name]
        self.nested_enums = [e for e in self.enums if "::" in e.name]

    def top_of(self, name):
        return name.split("::")[0]

    def record_children(self, parent):
        prefix = parent + "::"
        return sorted(n for n in self.m.records
                      if n.startswith(prefix) and "::" not in n[len(prefix):])

    def record_deps(self, name, within):
        """Names (mapped into `within`'s level) that record `name` and its nested ones use."""
        deps = set()
        stack = [name]
        while stack:
            current = stack.pop()
            for field in self.m.records[current].fields:
                for word in re.findall(IDENT + r"(?:::" + IDENT + r")*", field.ctype):
                    deps.add(word)
            stack.extend(self.record_children(current))
        return deps

    def ordered(self, names, level_of):
        """Orders record names so that a record comes after those it uses."""
        order = []
        state = {}

        def visit(name):
            if state.get(name):
                return
            state[name] = True
            for dep in self.record_deps(name, None):
                target = level_of(dep)
                if target in names and target != name:
                    visit(target)
            order.append(name)

        for name in sorted(names):
            visit(name)
        return order

    def record_block(self, name, indent):
        pad = "    " * indent
        short = name.split("::")[-1]
        out = [f"{pad}struct {short} {{"]
        for enum in self.nested_enums:
            if enum.name.rsplit("::", 1)[0] == name:
                out.append(f"{pad}    enum class {enum.name.split('::')[-1]} : qint32 {{")
                for ename, value, _ in enum.values:
                    out.append(f"{pad}        {ename} = {value},")
                out.append(f"{pad}    }};")
        children = self.record_children(name)
        depth = name.count("::") + 1

        def level(dep):
            parts = dep.split("::")
            return "::".join(parts[:depth + 1]) if len(parts) > depth else dep

        for child in self.ordered(set(children), level):
            out.extend(self.record_block(child, indent + 1))
        for f in self.m.records[name].fields:
            out.append(f"{pad}    {self.ctype(f.ctype)} {lower_first(f.name)} = {self.default_expr(f)};")
        out.append("")
        out.append(f"{pad}    bool operator==(const {short}& other) const;")
        out.append(f"{pad}    bool operator!=(const {short}& other) const {{ return !(*this == other); }}")
        out.append(f"{pad}}};")
        return out

    def ctype(self, ctype):
        # Fully qualified, since a field may be named like its own type.
        def qualify(match):
            word = match.group(0)
            if word in self.m.records or word in self.m.enums:
                return "::zazure::db::" + word
            return word
        return re.sub(IDENT + r"(?:::" + IDENT + r")*", qualify, ctype)

    def is_record(self, ctype):
        return ctype in self.m.records

    def is_enum(self, ctype):
        return ctype in self.m.enums

    def default_expr(self, field):
        if field.default is None:
            return f"{self.ctype(field.ctype)}{{}}"
        d = field.default
        if self.is_enum(field.ctype) and "::" not in d and re.fullmatch(IDENT, d):
            d = f"{self.ctype(field.ctype)}::{d}"
        if field.ctype == "QString" and d.startswith('"'):
            return f"QString::fromUtf8({d})"
        return f"{self.ctype(field.ctype)}({d})"

    # -- type enums ------------------------------------------------------
    def types_header(self):
        out = [HEADER, '#include "zazure_entity/EnumSupport.h"', "", "#include <QMetaType>",
               "#include <QString>", "", "namespace zazure::db {", ""]
        out.append("enum class EntityType : qint32 {")
        for e in sorted((e for e in self.entities if e.code is not None), key=lambda e: e.code):
            out.append(f"    {e.name} = {e.code},")
        out.append("};")
        out.append("")
        out.append("enum class RelationType : qint32 {")
        for r in self.relations:
            out.append(f"    {r.name} = {r.code},")
        out.append("};")
        out.append("")
        out.append("enum class EnumType : qint32 {")
        for e in sorted((e for e in self.enums if e.kind is not None), key=lambda e: e.kind):
            out.append(f"    {e.name} = {e.kind},")
        out.append("};")
        out.append("")
        out.append("// One end of a relation as reached from the entity at the other end:")
        out.append("// the second end is +(code + 1), the first end -(code + 1).")
        out.append("enum class HandleType : qint32 {};")
        out.append("")
        for t in ("EntityType", "RelationType", "EnumType"):
            out.append(f"QString toString({t} value);")
            out.append(f"// False when the text names no value; the target is then unchanged.")
            out.append(f"bool stringTo{t}(const QString& text, {t}& value);")
            out.append(f"QList<{t}> getAll{t}Values();")
            out.append(f"template <> bool tryEnumFromString<{t}>(const QString& text, {t}& value);")
            out.append(f"template <> inline QString getEnumTypeName<{t}>() {{ return QStringLiteral({cstr(t)}); }}")
            out.append("")
        out.append("inline qint32 toInt(EntityType value) { return static_cast<qint32>(value); }")
        out.append("inline qint32 toInt(RelationType value) { return static_cast<qint32>(value); }")
        out.append("inline qint32 toInt(EnumType value) { return static_cast<qint32>(value); }")
        out.append("")
        out.append("inline uint qHash(EntityType value, uint seed = 0) { return ::qHash(static_cast<qint32>(value), seed); }")
        out.append("inline uint qHash(RelationType value, uint seed = 0) { return ::qHash(static_cast<qint32>(value), seed); }")
        out.append("")
        out.append("} // namespace zazure::db")
        out.append("")
        for t in ("EntityType", "RelationType", "EnumType", "HandleType"):
            out.append(f"Q_DECLARE_METATYPE(zazure::db::{t})")
        out.append("")
        return "\n".join(out)

    def types_source(self):
        out = [HEADER, '#include "zazure_entity/EntityTypes.h"', "", "#include <QHash>",
               "#include <QList>", "", "namespace zazure::db {", "", "namespace {", ""]
        tables = [
            ("EntityType", [(e.name, e.typename) for e in
                            sorted((e for e in self.entities if e.code is not None),
                                   key=lambda e: e.code)]),
            ("RelationType", [(r.name, r.name) for r in self.relations]),
            ("EnumType", [(e.name, e.name) for e in
                          sorted((e for e in self.enums if e.kind is not None),
                                 key=lambda e: e.kind)]),
        ]
        for t, rows in tables:
            out.append(f"struct {t}Row {{ {t} value; const char* text; }};")
            out.append(f"const {t}Row k{t}Rows[] = {{")
            for name, text in rows:
                out.append(f"    {{{t}::{name}, {cstr(text)}}},")
            if not rows:
                out.append(f"    {{{t}(-1), \"\"}},")
            out.append("};")
            out.append("")
        out.append("} // namespace")
        out.append("")
        for t, rows in tables:
            out.append(f"QString toString({t} value) {{")
            out.append(f"    static const QHash<qint32, QString> texts = [] {{")
            out.append(f"        QHash<qint32, QString> h;")
            out.append(f"        for (const auto& row : k{t}Rows)")
            out.append(f"            h.insert(static_cast<qint32>(row.value), QString::fromUtf8(row.text));")
            out.append(f"        return h;")
            out.append(f"    }}();")
            out.append(f"    return texts.value(static_cast<qint32>(value));")
            out.append("}")
            out.append("")
            out.append(f"bool stringTo{t}(const QString& text, {t}& value) {{")
            out.append(f"    static const QHash<QString, qint32> values = [] {{")
            out.append(f"        QHash<QString, qint32> h;")
            out.append(f"        for (const auto& row : k{t}Rows)")
            out.append(f"            h.insert(QString::fromUtf8(row.text), static_cast<qint32>(row.value));")
            out.append(f"        return h;")
            out.append(f"    }}();")
            out.append(f"    auto it = values.constFind(text);")
            out.append(f"    if (it == values.constEnd() || text.isEmpty())")
            out.append(f"        return false;")
            out.append(f"    value = static_cast<{t}>(*it);")
            out.append(f"    return true;")
            out.append("}")
            out.append("")
            out.append(f"template <> bool tryEnumFromString<{t}>(const QString& text, {t}& value) {{")
            out.append(f"    return stringTo{t}(text, value);")
            out.append("}")
            out.append("")
            out.append(f"QList<{t}> getAll{t}Values() {{")
            out.append(f"    QList<{t}> all;")
            if rows:
                out.append(f"    for (const auto& row : k{t}Rows)")
                out.append(f"        all.append(row.value);")
            out.append(f"    return all;")
            out.append("}")
            out.append("")
        out.append("} // namespace zazure::db")
        out.append("")
        return "\n".join(out)

    # -- enumerations ----------------------------------------------------
    @staticmethod
    def flat(name):
        return name.replace("::", "")

    def enum_declarations(self, e):
        n, f = e.name, self.flat(e.name)
        out = []
        if "::" not in n:
            out.append(f"enum class {n} : qint32 {{")
            for name, value, _ in e.values:
                out.append(f"    {name} = {value},")
            out.append("};")
        out.append(f"QString toString({n} value);")
        out.append(f"template <> bool tryEnumFromString<{n}>(const QString& text, {n}& value);")
        out.append(f"{n} stringTo{f}(const QString& text);")
        out.append(f"QString getDescription({n} value);")
        out.append(f"inline qint32 toInt({n} value) {{ return static_cast<qint32>(value); }}")
        out.append(f"QList<{n}> getAll{f}Values();")
        out.append(f"template <> inline QString getEnumTypeName<{n}>() {{ return QStringLiteral({cstr(n)}); }}")
        out.append(f"inline uint qHash({n} value, uint seed = 0) {{ return ::qHash(static_cast<qint32>(value), seed); }}")
        if e.flags:
            out.append(f"inline bool hasFlag({n} value, {n} flag) {{")
            out.append(f"    return (static_cast<qint32>(value) & static_cast<qint32>(flag)) == static_cast<qint32>(flag);")
            out.append("}")
            out.append(f"inline {n} operator|({n} a, {n} b) {{")
            out.append(f"    return static_cast<{n}>(static_cast<qint32>(a) | static_cast<qint32>(b));")
            out.append("}")
        out.append("")
        return out

    def enum_definitions(self, e):
        n, f = e.name, self.flat(e.name)
        context = cstr("Enum: " + n)
        out = ["namespace {",
               f"struct {f}Row {{ {n} value; const char* name; const char* description; }};",
               f"const {f}Row k{f}Rows[] = {{"]
        for name, value, desc in e.values:
            out.append(f"    {{{n}::{name}, {cstr(name)}, QT_TRANSLATE_NOOP({context}, {cstr(desc)})}},")
        if not e.values:
            out.append(f"    {{{n}(0), \"\", \"\"}},")
        out += ["};", f"const int k{f}Count = {len(e.values)};", "} // namespace", ""]
        out += [f"QString toString({n} value) {{",
                f"    for (int i = 0; i < k{f}Count; ++i)",
                f"        if (k{f}Rows[i].value == value)",
                f"            return QString::fromUtf8(k{f}Rows[i].name);"]
        if e.flags:
            # A combination is written as the names of its single flags.
            out += [f"    QStringList names;",
                    f"    const quint32 bits = static_cast<quint32>(value);",
                    f"    quint32 covered = 0;",
                    f"    for (int i = 0; i < k{f}Count; ++i) {{",
                    f"        const quint32 flag = static_cast<quint32>(k{f}Rows[i].value);",
                    f"        if (flag && (flag & (flag - 1)) == 0 && (bits & flag)) {{",
                    f"            names.append(QString::fromUtf8(k{f}Rows[i].name));",
                    f"            covered |= flag;",
                    f"        }}",
                    f"    }}",
                    f"    if (covered == bits)",
                    f"        return names.join(QLatin1Char('|'));"]
        out += [f"    return QString::number(static_cast<qint32>(value));",
                "}", "",
                f"template <> bool tryEnumFromString<{n}>(const QString& text, {n}& value) {{",
                f"    for (int i = 0; i < k{f}Count; ++i) {{",
                f"        if (text == QLatin1String(k{f}Rows[i].name)) {{",
                f"            value = k{f}Rows[i].value;",
                "            return true;",
                "        }",
                "    }",
                "    // A value without a name travels as its number.",
                "    bool isNumber = false;",
                "    const int number = text.toInt(&isNumber);",
                "    if (isNumber) {",
                f"        value = static_cast<{n}>(number);",
                "        return true;",
                "    }"] + ([
                f"    qint32 bits = 0;",
                f"    for (const QString& part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {{",
                f"        {n} flag{{}};",
                f"        if (part == text || !tryEnumFromString<{n}>(part, flag))",
                f"            return false;",
                f"        bits |= static_cast<qint32>(flag);",
                f"    }}",
                f"    value = static_cast<{n}>(bits);",
                f"    return true;"] if e.flags else ["    return false;"]) + [
                "}", "",
                f"{n} stringTo{f}(const QString& text) {{",
                f"    return enumFromString<{n}>(text);",
                "}", "",
                f"QString getDescription({n} value) {{",
                f"    for (int i = 0; i < k{f}Count; ++i)",
                f"        if (k{f}Rows[i].value == value)",
                f"            return QCoreApplication::translate({context}, k{f}Rows[i].description);",
                "    return toString(value);",
                "}", "",
                f"QList<{n}> getAll{f}Values() {{",
                f"    QList<{n}> all;",
                f"    for (int i = 0; i < k{f}Count; ++i)",
                f"        all.append(k{f}Rows[i].value);",
                "    return all;",
                "}", ""]
        return out

    def enums_header(self):
        out = [HEADER, '#include "zazure_entity/EnumSupport.h"', "", "#include <QHash>",
               "#include <QMetaType>", "", "namespace zazure::db {", ""]
        for e in self.top_enums:
            out.extend(self.enum_declarations(e))
        out.append("// Every enumeration with its values, for registries and checks.")
        out.append("const QList<EnumInfo>& getAllEnumInfos();")
        out.append("")
        out.append("template <class E> struct EnumTag {")
        out.append("    using type = E;")
        out.append("};")
        out.append("")
        out.append("// Calls f with EnumTag<E>{} for every enumeration declared at namespace level.")
        out.append("template <class F> void forEachEnumType(F&& f) {")
        for e in self.top_enums:
            out.append(f"    f(EnumTag<{e.name}>{{}});")
        out.append("}")
        out.append("")
        out.append("} // namespace zazure::db")
        out.append("")
        for e in self.top_enums:
            out.append(f"Q_DECLARE_METATYPE(zazure::db::{e.name})")
        out.append("")
        return "\n".join(out)

    def enums_source(self):
        out = [HEADER, '#include "zazure_entity/Records.h"', "", "#include <QCoreApplication>",
               "#include <QStringList>", "", "namespace zazure::db {", ""]
        for e in self.enums:
            out.extend(self.enum_definitions(e))
        out.append("const QList<EnumInfo>& getAllEnumInfos() {")
        out.append("    static const QList<EnumInfo> infos = [] {")
        out.append("        QList<EnumInfo> list;")
        for e in self.enums:
            kind = e.kind if e.kind is not None else -1
            out.append(f"        list.append(makeEnumInfo<{e.name}>(QStringLiteral({cstr(e.name)}), {kind}, "
                       f"{'true' if e.flags else 'false'}, getAll{self.flat(e.name)}Values()));")
        out.append("        return list;")
        out.append("    }();")
        out.append("    return infos;")
        out.append("}")
        out.append("")
        out.append("} // namespace zazure::db")
        out.append("")
        return "\n".join(out)

    # -- records ---------------------------------------------------------
    def records_header(self):
        out = [HEADER, '#include "zazure_entity/Enums.h"', "", "#include <QByteArray>",
               "#include <QDate>", "#include <QDateTime>", "#include <QList>", "#include <QMap>",
               "#include <QSet>", "#include <QString>", "#include <QStringList>", "#include <QTime>",
               "#include <QUuid>", "#include <QVariant>", "", "namespace zazure::db {", ""]
        tops = {n for n in self.m.records if "::" not in n}
        for name in self.ordered(tops, self.top_of):
            out.extend(self.record_block(name, 0))
            out.append("")
        for e in self.nested_enums:
            out.extend(self.enum_declarations(e))
        out.append("// Calls f with EnumTag<E>{} for every enumeration nested in a record.")
        out.append("template <class F> void forEachNestedEnumType(F&& f) {")
        for e in self.nested_enums:
            out.append(f"    f(EnumTag<{e.name}>{{}});")
        if not self.nested_enums:
            out.append("    (void)f;")
        out.append("}")
        out.append("")
        out.append("// Lets QVariant compare record values (done once, also at start-up).")
        out.append("void registerRecordMetaTypes();")
        out.append("")
        out.append("} // namespace zazure::db")
        out.append("")
        for r in sorted(self.m.records):
            out.append(f"Q_DECLARE_METATYPE(zazure::db::{r})")
        for e in self.nested_enums:
            out.append(f"Q_DECLARE_METATYPE(zazure::db::{e.name})")
        out.append("")
        return "\n".join(out)

    def records_source(self):
        out = [HEADER, '#include "zazure_entity/Records.h"', "", "namespace zazure::db {", ""]
        out.append("void registerRecordMetaTypes() {")
        out.append("    static const bool registered = [] {")
        for r in sorted(self.m.records):
            out.append(f"        QMetaType::registerEqualsComparator<{r}>();")
        out.append("        return true;")
        out.append("    }();")
        out.append("    (void)registered;")
        out.append("}")
        out.append("")
        out.append("namespace {")
        out.append("// Field stores compare record values through QVariant.")
        out.append("const bool kRecordsRegistered = (registerRecordMetaTypes(), true);")
        out.append("} // namespace")
        out.append("")
        for name in sorted(self.m.records):
            r = self.m.records[name]
            out.append(f"bool {name}::operator==(const {name}& other) const {{")
            if r.fields:
                parts = [f"{lower_first(f.name)} == other.{lower_first(f.name)}" for f in r.fields]
                out.append("    return " + "\n        && ".join(parts) + ";")
            else:
                out.append("    (void)other;")
                out.append("    return true;")
            out.append("}")
            out.append("")
        out.append("} // namespace zazure::db")
        out.append("")
        return "\n".join(out)

    # -- entities and relations -----------------------------------------
    def concrete_descendants(self, entity):
        result = []
        for e in self.entities:
            cur = e
            while cur is not None:
                if cur.name == entity.name:
                    if e.code is not None:
                        result.append(e)
                    break
                cur = self.m.entities.get(cur.base) if cur.base else None
        return result

    def entity_order(self):
        order = []
        done = set()

        def visit(e):
            if e.name in done:
                return
            if e.base and e.base in self.m.entities:
                visit(self.m.entities[e.base])
            done.add(e.name)
            order.append(e)

        for e in self.entities:
            visit(e)
        return order

    def field_members(self, holder_name, fields, all_fields, enum_name):
        """Declarations of the field enumeration, descriptors and accessors."""
        out = []
        for f in fields:
            t = self.ctype(f.ctype)
            if self.is_record(f.ctype):
                out.append(f"    std::experimental::optional<{t}> get{f.name}() const;")
                out.append(f"    std::shared_ptr<ComplexTypeObserver<{t}>> get{f.name}();")
                out.append(f"    std::shared_ptr<ComplexTypeObserver<{t}>> init{f.name}();")
                out.append(f"    void set{f.name}(const std::experimental::optional<{t}>& value);")
            else:
                out.append(f"    {t} get{f.name}() const;")
                out.append(f"    void set{f.name}(const {t}& value);")
            out.append(f"    bool is{f.name}Dirty() const;")
        for f in all_fields:
            out.append(f"    static const zazure::common::SubjectField<{holder_name}, {enum_name}::{f.name}> {f.name};")
        return out

    def field_defs(self, cls, fields):
        out = []
        for f in fields:
            t = self.ctype(f.ctype)
            key = f"{cls}::{f.name}.getKey()"
            if self.is_record(f.ctype):
                out.append(f"std::experimental::optional<{t}> {cls}::get{f.name}() const {{")
                out.append(f"    return fieldStore().getOptional<{t}>({key});")
                out.append("}")
                out.append(f"std::shared_ptr<ComplexTypeObserver<{t}>> {cls}::get{f.name}() {{")
                out.append(f"    return fieldStore().observe<{t}>({key}, false);")
                out.append("}")
                out.append(f"std::shared_ptr<ComplexTypeObserver<{t}>> {cls}::init{f.name}() {{")
                out.append(f"    return fieldStore().observe<{t}>({key}, true);")
                out.append("}")
                out.append(f"void {cls}::set{f.name}(const std::experimental::optional<{t}>& value) {{")
                out.append(f"    fieldStore().setOptional<{t}>({key}, value);")
                out.append("}")
            else:
                out.append(f"{t} {cls}::get{f.name}() const {{")
                out.append(f"    return fieldStore().get<{t}>({key}, {self.default_expr(f)});")
                out.append("}")
                out.append(f"void {cls}::set{f.name}(const {t}& value) {{")
                out.append(f"    fieldStore().set<{t}>({key}, value);")
                out.append("}")
            out.append(f"bool {cls}::is{f.name}Dirty() const {{")
            out.append(f"    return fieldStore().isDirty({key});")
            out.append("}")
        return out

    def descriptor_defs(self, cls, all_fields, enum_name, owner_expr):
        out = []
        for f in all_fields:
            out.append(f"const zazure::common::SubjectField<{cls}, {enum_name}::{f.name}> {cls}::{f.name}"
                       f"({ustr(cls)}, {ustr(f.name)}, {ustr(f.key)}, {owner_expr});")
        return out

    def field_enum(self, name, all_fields):
        out = [f"enum class {name}Fields : qint32 {{", "    Id = 0,"]
        for i, f in enumerate(all_fields, 1):
            if f.name != "Id":
                out.append(f"    {f.name} = {i},")
        out.append("};")
        return out

    def entities_header(self):
        out = [HEADER, '#include "zazure_entity/EntityBase.h"', '#include "zazure_entity/Records.h"',
               "", "namespace zazure::db {", ""]
        for e in self.entities:
            out.append(f"class {e.name};")
        out.append("")
        for e in self.entity_order():
            base = e.base or "Entity"
            all_fields = self.m.all_fields(e)
            out.extend(self.field_enum(e.name, all_fields))
            out.append("")
            out.append(f"class {e.name} : public {base} {{")
            out.append("public:")
            out.append(f"    inline static const QString typeName = {qstr(e.typename)};")
            if e.code is not None:
                out.append(f"    static constexpr EntityType staticType = EntityType::{e.name};")
            out.append("    static const QSet<EntityType>& derivedTypes();")
            out.append(f"    static const zazure::common::SubjectField<{e.name}, {e.name}Fields::Id> Id;")
            out.append("")
            if e.code is not None:
                out.append(f"    {e.name}();")
                out.append("    EntityType getEntityType() const override;")
                out.append("    QString getTypeName() const override;")
                out.append("    std::shared_ptr<Entity> clone() const override;")
            else:
                out.append("protected:")
                out.append(f"    {e.name}() = default;")
                out.append("")
                out.append("public:")
            out.extend(self.field_members(e.name, e.fields,
                                          [f for f in all_fields if f.name != "Id"],
                                          f"{e.name}Fields"))
            out.append("};")
            out.append("")
        out.append("// Makes an empty entity of a type, or null for a number no entity has.")
        out.append("std::shared_ptr<Entity> createEntity(EntityType type);")
        out.append("")
        out.append("} // namespace zazure::db")
        out.append("")
        return "\n".join(out)

    def entity_defs(self, e):
        n = e.name
        out = []
        types = ", ".join(f"EntityType::{d.name}" for d in self.concrete_descendants(e))
        out.append(f"const QSet<EntityType>& {n}::derivedTypes() {{")
        out.append(f"    static const QSet<EntityType> types{{{types}}};")
        out.append("    return types;")
        out.append("}")
        owner = f"static_cast<qint32>(EntityType::{n})" if e.code is not None else "-1"
        out.append(f"const zazure::common::SubjectField<{n}, {n}Fields::Id> {n}::Id"
                   f"({ustr(n)}, QString::fromUtf8(\"Id\"), QString::fromUtf8(\"id\"), {owner});")
        out.extend(self.descriptor_defs(n, [f for f in self.m.all_fields(e) if f.name != "Id"],
                                        f"{n}Fields", owner))
        if e.code is not None:
            out.append(f"{n}::{n}() = default;")
            out.append(f"EntityType {n}::getEntityType() const {{ return EntityType::{n}; }}")
            out.append(f"QString {n}::getTypeName() const {{ return typeName; }}")
            out.append(f"std::shared_ptr<Entity> {n}::clone() const {{ return std::make_shared<{n}>(*this); }}")
        out.extend(self.field_defs(n, e.fields))
        out.append("")
        return out

    def entities_sources(self):
        chunks = [[] for _ in range(ENTITY_CHUNKS)]
        for i, e in enumerate(self.entity_order()):
            chunks[i % ENTITY_CHUNKS].extend(self.entity_defs(e))
        tail = ["std::shared_ptr<Entity> createEntity(EntityType type) {", "    switch (type) {"]
        for e in self.entities:
            if e.code is not None:
                tail.append(f"    case EntityType::{e.name}: return std::make_shared<{e.name}>();")
        tail += ["    }", "    return nullptr;", "}", ""]
        chunks[0].extend(tail)
        return [SOURCE_HEADER + "\n".join(['#include "zazure_entity/Entities.h"', "",
                                            "namespace zazure::db {", ""] + body +
                                           ["} // namespace zazure::db", ""])
                for body in chunks]

    def handles(self, r):
        if not r.access:
            return []
        left_sees, right_sees = r.access
        # Seen from the first end, the far end is the second one.
        return [(f"{left_sees}Handle", r.code + 1, r.right), (f"{right_sees}Handle", -(r.code + 1), r.left)]

    def relations_header(self):
        out = [HEADER, '#include "zazure_entity/Entities.h"', '#include "zazure_entity/RelationBase.h"',
               "", "namespace zazure::db {", ""]
        for r in self.relations:
            all_fields = self.m.all_fields(r)
            base = "HistoricRelation" if r.historic else "Relation"
            out.extend(self.field_enum(r.name, all_fields))
            out.append("")
            out.append(f"class {r.name} : public {base} {{")
            out.append("public:")
            out.append(f"    inline static const QString typeName = {qstr(r.name)};")
            out.append(f"    static constexpr RelationType staticType = RelationType::{r.name};")
            out.append(f"    using FirstEnd = {r.left};")
            out.append(f"    using SecondEnd = {r.right};")
            for hname, value, target in self.handles(r):
                out.append(f"    struct {hname} {{")
                out.append(f"        using RelationClass = {r.name};")
                out.append(f"        using Target = {target};")
                out.append(f"        static constexpr HandleType handleType = static_cast<HandleType>({value});")
                out.append("    };")
            out.append("")
            out.append(f"    {r.name}();")
            out.append("    std::shared_ptr<Relation> clone() const override;")
            out.extend(self.field_members(r.name, r.fields, all_fields, f"{r.name}Fields"))
            out.append("};")
            out.append("")
        out.append("// Makes an empty relation of a type, or null for a number no relation has.")
        out.append("std::shared_ptr<Relation> createRelation(RelationType type);")
        out.append("// The ends and kind of every relation type.")
        out.append("const QList<RelationTypeInfo>& getAllRelationTypeInfos();")
        out.append("")
        out.append("} // namespace zazure::db")
        out.append("")
        return "\n".join(out)

    def relation_defs(self, r):
        n = r.name
        owner = f"-static_cast<qint32>(RelationType::{n}) - 1"
        out = [f"{n}::{n}() : {'HistoricRelation' if r.historic else 'Relation'}(RelationType::{n}) {{}}",
               f"std::shared_ptr<Relation> {n}::clone() const {{ return std::make_shared<{n}>(*this); }}"]
        out.extend(self.descriptor_defs(n, self.m.all_fields(r), f"{n}Fields", owner))
        out.extend(self.field_defs(n, r.fields))
        out.append("")
        return out

    def relations_sources(self):
        chunks = [[] for _ in range(RELATION_CHUNKS)]
        for i, r in enumerate(self.relations):
            chunks[i % RELATION_CHUNKS].extend(self.relation_defs(r))
        tail = ["std::shared_ptr<Relation> createRelation(RelationType type) {", "    switch (type) {"]
        for r in self.relations:
            tail.append(f"    case RelationType::{r.name}: return std::make_shared<{r.name}>();")
        tail += ["    }", "    return nullptr;", "}", "",
                 "const QList<RelationTypeInfo>& getAllRelationTypeInfos() {",
                 "    static const QList<RelationTypeInfo> infos{"]
        for r in self.relations:
            tail.append(f"        {{RelationType::{r.name}, {ustr(r.name)}, {ustr(r.left)}, {ustr(r.right)}, "
                        f"{'true' if r.historic else 'false'}}},")
        tail += ["    };", "    return infos;", "}", ""]
        chunks[0].extend(tail)
        return [SOURCE_HEADER + "\n".join(['#include "zazure_entity/Relations.h"', "",
                                            "namespace zazure::db {", ""] + body +
                                           ["} // namespace zazure::db", ""])
                for body in chunks]


class SerializationWriter:
    """The JSON form of the entity model: a serialize function per class and
    its registration for cereal's polymorphic pointers."""

    def __init__(self, writer):
        self.w = writer
        self.m = writer.m

    def classes(self):
        entities = [e for e in self.w.entity_order() if e.code is not None]
        return [("entity", e.name, self.m.all_fields(e)) for e in entities] + \
               [("relation", r.name, self.m.all_fields(r)) for r in self.w.relations]

    def header(self):
        out = [HEADER, '#include "zazure_entity/Relations.h"', "",
               '#include "serialization/Forms.h"', '#include "serialization/SerializableData.h"', "",
               "namespace zazure::db {", ""]
        for _, name, _ in self.classes():
            out.append(f"template <class Archive> void serialize(Archive& archive, {name}& value);")
        out += ["", "// The entity sub-records, written member by member under their keys."]
        for name in sorted(self.m.records):
            r = self.m.records[name]
            out.append(f"template <class Archive> void serialize(Archive& archive, {name}& value) {{")
            out.append("    using S = tovk::serialization::SerializableData;")
            if r.fields:
                out.append("    S::setupSerialization(archive, S::FieldList<Archive>{")
                for f in r.fields:
                    out.append(f"        {{{cstr(f.key)}, S::serializeItem<Archive>(value.{lower_first(f.name)})}},")
                out.append("    });")
            else:
                out.append("    (void)value;")
                out.append("    S::setupSerialization(archive, S::FieldList<Archive>{});")
            out.append("}")
        out += ["", "} // namespace zazure::db", "",
                '#include "zazure_entity_serialization/EntityPointerForm.h"', ""]
        return "\n".join(out)

    def body(self, kind, name, fields):
        out = [f"template <class Archive> void serialize(Archive& archive, {name}& value) {{",
               "    using S = tovk::serialization::SerializableData;",
               "    auto& store = value.fieldStore();",
               "    (void)store;",
               "    S::setupSerialization(archive, S::FieldList<Archive>{"]
        if kind == "entity":
            out.append("        {\"id\", S::serializeItem<Archive>([&value] { return value.getId(); },"
                       " [&value](int id) { value.setId(id); })},")
        for f in fields:
            t = self.w.ctype(f.ctype)
            out.append(f"        {{{cstr(f.key)}, serialization_detail::storedField<Archive, {t}>(store)}},")
        out.append("    });")
        out.append("    if constexpr (std::is_same_v<Archive, tovk::serialization::InputArchive>)")
        out.append("        value.fieldStore().clearDirty(); // as received: nothing changed yet")
        out.append("}")
        for archive in ("tovk::serialization::InputArchive", "tovk::serialization::OutputArchive"):
            out.append(f"template void serialize<{archive}>({archive}&, {name}&);")
        out.append("")
        return out

    def sources(self):
        chunks = [[] for _ in range(SERIALIZATION_CHUNKS)]
        pointer_chunks = [[] for _ in range(SERIALIZATION_CHUNKS)]
        for i, (kind, name, fields) in enumerate(self.classes()):
            base = "Entity" if kind == "entity" else "Relation"
            chunks[i % SERIALIZATION_CHUNKS].extend(self.body(kind, name, fields))
            body = [f"std::shared_ptr<{base}> create{name}() {{ return std::make_shared<{name}>(); }}",
                     f"void write{name}(tovk::serialization::OutputArchive& archive, {base}& value) {{",
                     f"    serialize(archive, static_cast<{name}&>(value));",
                     "}",
                     f"void read{name}(tovk::serialization::InputArchive& archive, {base}& value) {{",
                     f"    serialize(archive, static_cast<{name}&>(value));",
                     "}", ""]
            pointer_chunks[i % SERIALIZATION_CHUNKS].extend(body)
        files = []
        for i in range(SERIALIZATION_CHUNKS):
            files.append(SOURCE_HEADER + "\n".join(
                ['#include "zazure_entity_serialization/EntitySerialization.h"',
                 '#include "zazure_entity_serialization/EntityFieldItems.h"', "",
                 "namespace zazure::db {", ""] + chunks[i] +
                ["namespace pointer_classes {", ""] + pointer_chunks[i] +
                ["} // namespace pointer_classes", "} // namespace zazure::db", ""]))
        main = [SOURCE_HEADER + '#include "zazure_entity_serialization/EntitySerialization.h"',
                '#include "zazure_entity_serialization/EntityPointerForm.h"', "",
                "#include <string>", "#include <unordered_map>", "",
                "namespace zazure::db {", "", "namespace pointer_classes {"]
        for kind, name, _ in self.classes():
            base = "Entity" if kind == "entity" else "Relation"
            main += [f"std::shared_ptr<{base}> create{name}();",
                     f"void write{name}(tovk::serialization::OutputArchive&, {base}&);",
                     f"void read{name}(tovk::serialization::InputArchive&, {base}&);"]
        main += ["} // namespace pointer_classes", "", "namespace {", ""]
        for base in ("Entity", "Relation"):
            kind = "entity" if base == "Entity" else "relation"
            main.append(f"const PointerClass<{base}> k{base}Classes[] = {{")
            for k, name, _ in self.classes():
                if k == kind:
                    main.append(f"    {{{cstr('zazure::db::' + name)}, typeid({name}), "
                                f"&pointer_classes::create{name}, &pointer_classes::write{name}, "
                                f"&pointer_classes::read{name}}},")
            main += ["};", ""]
        main += ["template <class Base, std::size_t N>",
                 "const PointerClass<Base>* byType(const PointerClass<Base> (&classes)[N],",
                 "                                 const std::type_index& type) {",
                 "    static const auto index = [&classes] {",
                 "        std::unordered_map<std::type_index, const PointerClass<Base>*> map;",
                 "        for (const auto& cls : classes)",
                 "            map.emplace(cls.type, &cls);",
                 "        return map;",
                 "    }();",
                 "    auto it = index.find(type);",
                 "    return it == index.end() ? nullptr : it->second;",
                 "}", "",
                 "template <class Base, std::size_t N>",
                 "const PointerClass<Base>* byName(const PointerClass<Base> (&classes)[N],",
                 "                                 const std::string& name) {",
                 "    static const auto index = [&classes] {",
                 "        std::unordered_map<std::string, const PointerClass<Base>*> map;",
                 "        for (const auto& cls : classes)",
                 "            map.emplace(cls.name, &cls);",
                 "        return map;",
                 "    }();",
                 "    auto it = index.find(name);",
                 "    return it == index.end() ? nullptr : it->second;",
                 "}", "",
                 "} // namespace", "",
                 "const PointerClass<Entity>* findEntityClass(const std::type_index& type) {",
                 "    return byType(kEntityClasses, type);",
                 "}",
                 "const PointerClass<Entity>* findEntityClass(const std::string& name) {",
                 "    return byName(kEntityClasses, name);",
                 "}",
                 "const PointerClass<Relation>* findRelationClass(const std::type_index& type) {",
                 "    return byType(kRelationClasses, type);",
                 "}",
                 "const PointerClass<Relation>* findRelationClass(const std::string& name) {",
                 "    return byName(kRelationClasses, name);",
                 "}", "",
                 "} // namespace zazure::db", ""]
        return files, "\n".join(main)


# The entity and relation classes are compiled in several parts in parallel.
ENTITY_CHUNKS = 8
RELATION_CHUNKS = 4
SERIALIZATION_CHUNKS = 16
SOURCE_HEADER = "// Generated by tools/entitygen.py from the entity model tables. Do not edit.\n"
HEADER = "// Generated by tools/entitygen.py from the entity model tables. Do not edit.\n#pragma once\n"


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--serialization", action="store_true",
                        help="write the JSON form of the entity model instead")
    parser.add_argument("model_dir")
    parser.add_argument("output_dir", nargs="?")
    args = parser.parse_args()
    try:
        model = load(args.model_dir)
    except (ModelError, ValueError) as error:
        print(f"entitygen: {error}", file=sys.stderr)
        return 1
    errors = model.check()
    if errors:
        for error in errors:
            print(f"entitygen: {error}", file=sys.stderr)
        return 1
    if args.check:
        print(f"entitygen: {len(model.entities)} entities, {len(model.relations)} relations, "
              f"{len(model.enums)} enumerations, {len(model.records)} records")
        return 0
    if not args.output_dir:
        parser.error("OUTPUT_DIR is needed unless --check is given")
    w = Writer(model)
    if args.serialization:
        out_dir = os.path.join(args.output_dir, "zazure_entity_serialization")
        os.makedirs(out_dir, exist_ok=True)
        sw = SerializationWriter(w)
        chunk_files, main_file = sw.sources()
        write_if_changed(os.path.join(out_dir, "EntitySerialization.h"), sw.header())
        write_if_changed(os.path.join(out_dir, "EntitySerialization.cpp"), main_file)
        for i, text in enumerate(chunk_files):
            write_if_changed(os.path.join(out_dir, f"EntitySerialization_{i}.cpp"), text)
        return 0
    out_dir = os.path.join(args.output_dir, "zazure_entity")
    os.makedirs(out_dir, exist_ok=True)
    files = {
        "EntityTypes.h": w.types_header(),
        "EntityTypes.cpp": w.types_source().replace("#pragma once\n", ""),
        "Enums.h": w.enums_header(),
        "Enums.cpp": w.enums_source().replace("#pragma once\n", ""),
        "Records.h": w.records_header(),
        "Records.cpp": w.records_source().replace("#pragma once\n", ""),
        "Entities.h": w.entities_header(),

        "Relations.h": w.relations_header(),

    }
    for i, text in enumerate(w.entities_sources()):
        files[f"Entities_{i}.cpp"] = text
    for i, text in enumerate(w.relations_sources()):
        files[f"Relations_{i}.cpp"] = text
    for name, text in files.items():
        write_if_changed(os.path.join(out_dir, name), text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
