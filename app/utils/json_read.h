#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>
#include <vector>

// Tolerant reading of JSON from files, the preferences store and the
// services. Nothing here throws: a value of the wrong type reads as the
// default ("" / 0 / false / empty list / empty object), so a document is
// never indexed directly.
namespace jsonread {

// Every stored and wire document keeps its key order.
using Json = nlohmann::ordered_json;

// Deepest nesting parse() accepts; deeper documents are refused so that
// later recursive work on them (printing, comparing) stays bounded.
inline constexpr int maxDepth = 200;

// Decodes UTF-8 JSON text. Gives a discarded value (is_discarded()) when the
// text is not JSON or nests deeper than maxDepth.
Json parse(const QByteArray &utf8);

// Like parse(), but anything that is not a JSON object decodes as the
// empty object.
Json parseObject(const QByteArray &utf8);

// The member `key` of an object; null when `obj` is no object or lacks it.
const Json &member(const Json &obj, std::string_view key);

// Text form of a value: a text as it is, a number as its decimal text as
// sent (5 -> "5", 2.5 -> "2.5"), true/false as "true"/"false", an object or
// an array as its compact JSON text, null or missing as "".
QString text(const Json &value);
QString text(const Json &obj, std::string_view key);

// Whole number: a number truncated toward zero (clamped to the 64-bit
// range); anything else, missing included, is 0.
qint64 whole(const Json &value);
qint64 whole(const Json &obj, std::string_view key);

// Flag: only the JSON value true counts as true.
bool flag(const Json &value);
bool flag(const Json &obj, std::string_view key);

// The object member `key`, or an empty object when it is missing or no object.
const Json &object(const Json &obj, std::string_view key);

// The elements of an array that are objects, in order; empty when the value
// is no array. The references point into `value`, which must outlive them.
std::vector<std::reference_wrapper<const Json>> objects(const Json &value);
std::vector<std::reference_wrapper<const Json>> objects(const Json &obj, std::string_view key);

// QString <-> UTF-8 std::string for building documents.
std::string utf8(const QString &s);
QString qstr(const std::string &s);

// Compact JSON text; invalid UTF-8 in texts is replaced, never thrown on.
QByteArray dump(const Json &value);

} // namespace jsonread
