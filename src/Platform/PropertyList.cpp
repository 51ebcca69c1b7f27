#include "PropertyList.h"

#include "AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <plist/plist.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <algorithm>
#include <vector>

namespace platform::PropertyList {

namespace {

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceDateOffset = 978307200;

struct PlistDeleter {
    void operator()(plist_t node) const { if (node) plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// ---- Structural checks before libplist sees the bytes -------------------------------------------------
// Nesting is bounded here first: deep documents cost libplist time out of all proportion, and every
// reader after it walks values recursively.

// A NUL can be neither in XML text nor in a libplist string: a reference to it refuses the whole
// document in libplist, and one in a key would cut the key short. So a NUL reference in a key refuses
// the document, while one elsewhere (a colour's name) is dropped from its text alone; a raw NUL byte
// makes no XML document. Comments and character data sections hold no references and are passed over.
// Answers the bytes for libplist, or nothing when the document is refused.
std::optional<QByteArray> xmlWithoutNulReferences(const QByteArray& data)
{
    if (data.contains('\0')) return std::nullopt;
    if (!data.contains("&#")) return data;
    QByteArray out;
    const char* begin = data.constData();
    const char* p = begin;
    const char* end = begin + data.size();
    const char* copied = begin; // bytes before this point are in `out` already
    bool inKey = false;
    auto startsWith = [&](const char* at, const char* word) {
        const size_t n = std::strlen(word);
        return size_t(end - at) >= n && std::memcmp(at, word, n) == 0;
    };
    auto skipPast = [&](const char* from, const char* word) -> const char* {
        const char* found = std::search(from, end, word, word + std::strlen(word));
        return found == end ? end : found + std::strlen(word);
    };
    while (p < end) {
        if (*p == '<') {
            if (startsWith(p, "<!--")) { p = skipPast(p + 4, "-->"); continue; }
            if (startsWith(p, "<![CDATA[")) { p = skipPast(p + 9, "]]>"); continue; }
            if (startsWith(p, "</key")) inKey = false;
            else if (startsWith(p, "<key")) {
                const char* gt = static_cast<const char*>(std::memchr(p, '>', size_t(end - p)));
                inKey = gt && gt[-1] != '/';
            }
            ++p;
            continue;
        }
        if (*p != '&' || !startsWith(p, "&#")) { ++p; continue; }
        const char* q = p + 2;
        if (q < end && (*q == 'x' || *q == 'X')) ++q;
        const char* digits = q;
        while (q < end && *q == '0') ++q;
        if (q == digits || q >= end || *q != ';') { p += 2; continue; }
        if (inKey) return std::nullopt;
        out.append(copied, qsizetype(p - copied));
        p = copied = q + 1;
    }
    if (copied == begin) return data;
    out.append(copied, qsizetype(end - copied));
    return out;
}

bool xmlNestingWithinLimit(const QByteArray& data)
{
    // The containers open at this point, innermost last: a closing tag must close the innermost one.
    // Comments, character data, processing instructions and declarations are passed over whole, so
    // that a "</array>" inside a comment cannot hide the depth of the arrays around it.
    std::vector<char> open;
    const char* p = data.constData();
    const char* end = p + data.size();
    auto startsWith = [&](const char* at, const char* word) {
        const size_t n = std::strlen(word);
        return size_t(end - at) >= n && std::memcmp(at, word, n) == 0;
    };
    auto find = [&](const char* from, const char* word) -> const char* {
        const size_t n = std::strlen(word);
        for (const char* q = from; size_t(end - q) >= n; ++q) {
            q = static_cast<const char*>(std::memchr(q, word[0], size_t(end - q)));
            if (!q || size_t(end - q) < n) return nullptr;
            if (std::memcmp(q, word, n) == 0) return q;
        }
        return nullptr;
    };
    while (p < end) {
        const char* lt = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)));
        if (!lt) break;
        p = lt + 1;
        if (p >= end) break;
        // Unterminated comments and the like hold no markup for the reader either.
        if (startsWith(p, "!--")) {
            const char* close = find(p + 3, "-->");
            if (!close) break;
            p = close + 3;
            continue;
        }
        if (startsWith(p, "![CDATA[")) {
            const char* close = find(p + 8, "]]>");
            if (!close) break;
            p = close + 3;
            continue;
        }
        if (*p == '?') {
            const char* close = find(p + 1, "?>");
            if (!close) break;
            p = close + 2;
            continue;
        }
        if (*p == '!') {
            // A document type declaration; one with markup of its own (an internal subset) is no
            // property list.
            const char* close = static_cast<const char*>(std::memchr(p, '>', size_t(end - p)));
            if (!close) break;
            if (std::memchr(p, '<', size_t(close - p)) || std::memchr(p, '[', size_t(close - p))) return false;
            p = close + 1;
            continue;
        }
        const bool closing = *p == '/';
        const char* name = closing ? p + 1 : p;
        const char kind = startsWith(name, "dict") ? 'd' : startsWith(name, "array") ? 'a' : 0;
        if (!kind) continue;
        if (closing) {
            if (open.empty() || open.back() != kind) return false;
            open.pop_back();
            continue;
        }
        const char* gt = static_cast<const char*>(std::memchr(name, '>', size_t(end - name)));
        const bool selfClosing = gt && gt > name && gt[-1] == '/';
        if (selfClosing) continue;
        open.push_back(kind);
        if (int(open.size()) > maximumDepth) return false;
    }
    return true;
}

quint64 readBigEndian(const uchar* p, int size)
{
    quint64 v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | p[i];
    return v;
}

// What a binary document may expand to: a multiple of its size, or a fixed budget for small documents.
// A value's node costs the reader about as much as `valueCost` bytes of text, and an unshared value
// takes at least three bytes of the file (marker, offset, reference): so a document within the budget
// holds no more values than it has bytes, and no more text than `expansionFactor` times its size.
constexpr quint64 valueCost = 16;
constexpr quint64 expansionFactor = 16;
constexpr quint64 minimumExpansionBudget = 256 << 10;

// Walks the object graph of a binary property list without recursion: every reference must point into
// the object table, no container may contain itself, and nesting stays within maximumDepth. A container
// may be referenced more than once, and the reader copies it, like any shared string or data, at every
// reference; so the bytes the document expands to are counted too, and may not outgrow the document
// by more than a small factor (a tiny file of arrays that each hold the next one twice would otherwise
// expand to billions of values, and a megabyte string referenced a thousand times to a gigabyte).
bool binaryStructureWithinLimit(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qint64 size = data.size();
    if (size < 8 + 32) return false;
    const uchar* trailer = bytes + size - 32;
    const int offsetSize = trailer[6];
    const int refSize = trailer[7];
    const quint64 objectCount = readBigEndian(trailer + 8, 8);
    const quint64 topObject = readBigEndian(trailer + 16, 8);
    const quint64 tableOffset = readBigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8) return false;
    if (objectCount == 0 || topObject >= objectCount) return false;
    const quint64 dataEnd = quint64(size) - 32;
    if (tableOffset < 8 || tableOffset >= dataEnd) return false;
    if (objectCount > (dataEnd - tableOffset) / quint64(offsetSize)) return false;

    auto objectOffset = [&](quint64 index) {
        return readBigEndian(bytes + tableOffset + index * quint64(offsetSize), offsetSize);
    };
    // Dictionary keys must be strings without NUL characters (libplist cannot hand such a key over).
    auto isKeyString = [&](quint64 index) -> bool {
        const quint64 off = objectOffset(index);
        if (off < 8 || off >= tableOffset) return false;
        const uchar marker = bytes[off];
        const int kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) return false;
        quint64 length = marker & 0x0F;
        quint64 pos = off + 1;
        if (length == 0x0F) {
            if (pos >= tableOffset) return false;
            const uchar intMarker = bytes[pos];
            if ((intMarker >> 4) != 0x1) return false;
            const int intSize = 1 << (intMarker & 0x0F);
            if (intSize > 8 || pos + 1 + quint64(intSize) > tableOffset) return false;
            length = readBigEndian(bytes + pos + 1, intSize);
            pos += 1 + quint64(intSize);
        }
        const quint64 unit = kind == 0x6 ? 2 : 1;
        if (length > (tableOffset - pos) / unit) return false;
        for (quint64 i = 0; i < length; ++i) {
            const bool nul = unit == 1 ? bytes[pos + i] == 0 : (bytes[pos + 2 * i] == 0 && bytes[pos + 2 * i + 1] == 0);
            if (nul) return false;
        }
        return true;
    };
    // The references of a container object (none for a scalar); false when the object is malformed.
    struct Refs { quint64 pos = 0; quint64 total = 0; quint64 keys = 0; };
    auto references = [&](quint64 index, Refs& out) -> bool {
        out = Refs();
        const quint64 off = objectOffset(index);
        if (off < 8 || off >= tableOffset) return false;
        const uchar marker = bytes[off];
        const int kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) return true;
        quint64 count = marker & 0x0F;
        quint64 pos = off + 1;
        if (count == 0x0F) {
            if (pos >= tableOffset) return false;
            const uchar intMarker = bytes[pos];
            if ((intMarker >> 4) != 0x1) return false;
            const int intSize = 1 << (intMarker & 0x0F);
            if (intSize > 8 || pos + 1 + quint64(intSize) > tableOffset) return false;
            count = readBigEndian(bytes + pos + 1, intSize);
            pos += 1 + quint64(intSize);
        }
        if (count > tableOffset) return false;
        const quint64 total = kind == 0xD ? count * 2 : count;
        if (total > (tableOffset - pos) / quint64(refSize)) return false;
        out = Refs{pos, total, kind == 0xD ? count : 0};
        return true;
    };
    auto reference = [&](const Refs& r, quint64 i) {
        return readBigEndian(bytes + r.pos + i * quint64(refSize), refSize);
    };

    // Depth-first walk with an explicit stack, so that a hostile document cannot exhaust this one:
    // OnPath marks the containers being visited (meeting one again is a cycle), Done the finished ones.
    enum : uchar { Unvisited, OnPath, Done };
    std::vector<uchar> state(size_t(objectCount), Unvisited);
    std::vector<int> height(size_t(objectCount), 0);
    const quint64 expansionLimit = std::max<quint64>(expansionFactor * quint64(size), minimumExpansionBudget);
    // What the reader's copy of an object costs: a node (valueCost) plus its characters or data bytes.
    // Counted at every reference, as the reader copies it there. Shipped libraries and documents
    // written by the usual tools, which share equal keys and numbers, come to under ten times their
    // size.
    auto ownCost = [&](quint64 index) -> quint64 {
        const quint64 off = objectOffset(index);
        if (off < 8 || off >= tableOffset) return expansionLimit + 1;
        const uchar marker = bytes[off];
        const int kind = marker >> 4;
        if (kind != 0x4 && kind != 0x5 && kind != 0x6 && kind != 0x7) return valueCost;
        quint64 length = marker & 0x0F;
        if (length == 0x0F) {
            if (off + 1 >= tableOffset) return expansionLimit + 1;
            const uchar intMarker = bytes[off + 1];
            const int intSize = 1 << (intMarker & 0x0F);
            if ((intMarker >> 4) != 0x1 || intSize > 8 || off + 2 + quint64(intSize) > tableOffset) return expansionLimit + 1;
            length = readBigEndian(bytes + off + 2, intSize);
        }
        // Content beyond the object table is malformed; its cost only has to be too much.
        const quint64 unit = kind == 0x6 ? 2 : 1;
        if (length > (tableOffset - off) / unit) return expansionLimit + 1;
        return valueCost + length * unit;
    };
    std::vector<quint64> expanded(size_t(objectCount), 0);
    auto grow = [&](quint64 parent, quint64 child) {
        expanded[parent] += expanded[child]; // both stay within the limit, so this cannot overflow
        return expanded[parent] <= expansionLimit;
    };
    struct Frame { quint64 index; Refs refs; quint64 next; };
    std::vector<Frame> stack;
    Refs refs;
    if (!references(topObject, refs)) return false;
    stack.push_back({topObject, refs, 0});
    state[topObject] = OnPath;
    expanded[topObject] = ownCost(topObject);
    if (expanded[topObject] > expansionLimit) return false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.refs.total) {
            const quint64 i = top.next++;
            const quint64 child = reference(top.refs, i);
            if (child >= objectCount) return false;
            if (i < top.refs.keys && !isKeyString(child)) return false;
            if (state[child] == OnPath) return false;
            if (state[child] == Done) {
                height[top.index] = std::max(height[top.index], height[child] + 1);
                if (height[top.index] > maximumDepth || !grow(top.index, child)) return false;
                continue;
            }
            if (stack.size() > size_t(maximumDepth)) return false;
            if (!references(child, refs)) return false;
            state[child] = OnPath;
            expanded[child] = ownCost(child);
            if (expanded[child] > expansionLimit) return false;
            stack.push_back({child, refs, 0});
            continue;
        }
        const quint64 finished = top.index;
        state[finished] = Done;
        stack.pop_back();
        if (!stack.empty()) {
            Frame& parent = stack.back();
            height[parent.index] = std::max(height[parent.index], height[finished] + 1);
            if (height[parent.index] > maximumDepth || !grow(parent.index, finished)) return false;
        }
    }
    return true;
}

// ---- libplist nodes to values ----------------------------------------------------------------------------

std::optional<QVariant> toVariant(plist_t node, int depth)
{
    if (!node || depth > maximumDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return QVariant(b != 0);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return QVariant(qint64(v)); // libplist keeps signed integers in their two's-complement form
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return QVariant(v);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        if (!s) return QVariant(QString());
        if (length > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return QVariant(QString::fromUtf8(s, qsizetype(length)));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* p = plist_get_data_ptr(node, &length);
        if (length > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return QVariant(p ? QByteArray(p, qsizetype(length)) : QByteArray());
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // Binary documents keep seconds as a real, so microseconds come back a hair short:
        // rounding to the millisecond keeps a date stable over any number of trips.
        // Before 2001 libplist answers the whole seconds toward zero and the fraction without its sign.
        const qint64 fraction = qRound64(double(usec) / 1000.0);
        const qint64 ms = (qint64(sec) + referenceDateOffset) * 1000 + (sec < 0 && usec > 0 ? -fraction : fraction);
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        list.reserve(qsizetype(plist_array_get_size(node)));
        // The iterator walks the children once; indexed access would walk them again for every item.
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        if (!it) return QVariant(list);
        bool ok = true;
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, it, &item);
            if (!item) break;
            if (auto v = toVariant(item, depth + 1)) list.append(*v);
            else if (plist_get_node_type(item) == PLIST_ARRAY || plist_get_node_type(item) == PLIST_DICT) { ok = false; break; }
        }
        std::free(it);
        if (!ok) return std::nullopt;
        return QVariant(list);
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it) return QVariant(map);
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!value) { std::free(key); break; }
            if (!key) { ok = false; break; }
            const QString k = QString::fromUtf8(key);
            std::free(key);
            if (auto v = toVariant(value, depth + 1)) map.insert(k, *v);
            else if (plist_get_node_type(value) == PLIST_ARRAY || plist_get_node_type(value) == PLIST_DICT) { ok = false; break; }
        }
        std::free(it);
        if (!ok) return std::nullopt;
        return QVariant(map);
    }
    default: // identifiers of keyed archives and anything newer: not a value of this system
        return std::nullopt;
    }
}

// ---- Values to libplist nodes ----------------------------------------------------------------------------

// XML dates hold whole seconds, and libplist would round those before 2001 toward 2001: dates for XML
// are cut to the second below, so that every date reads back at the same second or earlier.
plist_t fromVariant(const QVariant& v, int depth, bool wholeSeconds = false)
{
    if (depth > maximumDepth || !v.isValid()) return nullptr;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return plist_new_bool(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return plist_new_uint(uint64_t(v.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // Beyond the signed range a property-list integer cannot hold the value; keep it as a real.
        if (u > qulonglong(std::numeric_limits<qint64>::max())) return plist_new_real(double(u));
        return plist_new_uint(uint64_t(u));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(v.toDouble());
    case QMetaType::QString: {
        // libplist takes strings up to their first NUL; a string holding one cannot be written whole.
        const QByteArray utf8 = v.toString().toUtf8();
        if (utf8.contains('\0')) return nullptr;
        return plist_new_string(utf8.constData());
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return plist_new_data(b.constData(), uint64_t(b.size()));
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime dt = v.metaType().id() == QMetaType::QDate
            ? v.toDate().startOfDay(QTimeZone::utc())
            : v.toDateTime();
        if (!dt.isValid()) return nullptr;
        const qint64 ms = dt.toMSecsSinceEpoch() - referenceDateOffset * 1000;
        qint64 sec = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        const qint64 usec = wholeSeconds ? 0 : (ms - sec * 1000) * 1000;
        if (sec < std::numeric_limits<int32_t>::min() || sec > std::numeric_limits<int32_t>::max()) return nullptr;
        return plist_new_date(int32_t(sec), int32_t(usec));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        const QVariantList list = v.toList();
        for (const QVariant& item : list)
            if (plist_t node = fromVariant(item, depth + 1, wholeSeconds)) plist_array_append_item(array, node);
        return array;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = v.metaType().id() == QMetaType::QVariantHash ? [&] {
            QVariantMap m;
            const QVariantHash h = v.toHash();
            for (auto it = h.begin(); it != h.end(); ++it) m.insert(it.key(), it.value());
            return m;
        }() : v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            const QByteArray key = it.key().toUtf8();
            if (key.contains('\0')) continue;
            if (plist_t node = fromVariant(it.value(), depth + 1, wholeSeconds)) plist_dict_set_item(dict, key.constData(), node);
        }
        return dict;
    }
    default:
        return nullptr;
    }
}

// XML 1.0's characters: tab, line feed, carriage return, and U+0020 up, less the surrogates when they
// are not a pair and U+FFFE, U+FFFF.
bool isXmlCharacter(char32_t c)
{
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Walks the text the XML writer would write: strings and keys, less those it leaves out for their NUL.
bool xmlCanHoldValue(const QVariant& v, int depth)
{
    if (depth > maximumDepth) return true; // the writer leaves it out
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString s = v.toString();
        return s.contains(QChar(0)) || xmlCanHold(s);
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList list = v.toList();
        return std::all_of(list.begin(), list.end(), [&](const QVariant& item) { return xmlCanHoldValue(item, depth + 1); });
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        const QVariantMap map = v.metaType().id() == QMetaType::QVariantHash ? [&] {
            QVariantMap m;
            const QVariantHash h = v.toHash();
            for (auto it = h.begin(); it != h.end(); ++it) m.insert(it.key(), it.value());
            return m;
        }() : v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it.key().contains(QChar(0))) continue;
            if (!xmlCanHold(it.key()) || !xmlCanHoldValue(it.value(), depth + 1)) return false;
        }
        return true;
    }
    default:
        return true;
    }
}

} // namespace

std::optional<QVariant> valueFromData(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > qsizetype(std::numeric_limits<int32_t>::max())) return std::nullopt;
    const bool binary = plist_is_binary(data.constData(), uint32_t(data.size())) != 0;
    plist_t raw = nullptr;
    if (binary) {
        if (!binaryStructureWithinLimit(data)) return std::nullopt;
        plist_from_bin(data.constData(), uint32_t(data.size()), &raw);
    } else {
        if (!xmlNestingWithinLimit(data)) return std::nullopt;
        const auto xml = xmlWithoutNulReferences(data);
        if (!xml) return std::nullopt;
        plist_from_xml(xml->constData(), uint32_t(xml->size()), &raw);
    }
    PlistPtr root(raw);
    if (!root) return std::nullopt;
    return toVariant(root.get(), 0);
}

std::optional<QVariantMap> dictionaryFromData(const QByteArray& data)
{
    auto v = valueFromData(data);
    if (!v || v->metaType().id() != QMetaType::QVariantMap) return std::nullopt;
    return v->toMap();
}

std::optional<QVariantMap> dictionaryWithContentsOfFile(const QString& path, qint64 maximumSize)
{
    const auto data = readRegularFile(path, std::min<qint64>(maximumSize, std::numeric_limits<int32_t>::max()));
    if (!data) return std::nullopt;
    return dictionaryFromData(*data);
}

QByteArray xmlData(const QVariant& root)
{
    // libplist would write such text as it is, giving a document no XML reader takes.
    if (!xmlCanHoldValue(root, 0)) return {};
    PlistPtr node(fromVariant(root, 0, true));
    if (!node) return {};
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_xml(node.get(), &out, &length);
    QByteArray result = out ? QByteArray(out, qsizetype(length)) : QByteArray();
    if (out) plist_to_xml_free(out);
    return result;
}

QByteArray binaryData(const QVariant& root)
{
    PlistPtr node(fromVariant(root, 0));
    if (!node) return {};
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_bin(node.get(), &out, &length);
    QByteArray result = out ? QByteArray(out, qsizetype(length)) : QByteArray();
    if (out) plist_to_bin_free(out);
    return result;
}

bool writeToFile(const QVariantMap& dict, const QString& path)
{
    const QByteArray data = xmlData(QVariant(dict));
    if (data.isEmpty()) return false;
    return writeDataToFile(data, path);
}

bool writeDataToFile(const QByteArray& data, const QString& path)
{
    // Settings and documents go into folders of their own, made on the first write.
    if (path.isEmpty() || path.startsWith(QLatin1Char(':'))) return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    return writeFileAtomically(path, data);
}

namespace {

// The decimal number a text begins with, after white space, as a text's number value reads it:
// "12.5%" gives 12.5, "1x" gives 1, "-.5e2 px" gives -50. Nothing when no digit comes first.
std::optional<double> leadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace()) ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    qsizetype digits = 0;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    // An exponent counts only when digits follow it ("2e" is 2).
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) ++j;
        const qsizetype expStart = j;
        while (j < n && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9')) ++j;
        if (j > expStart) i = j;
    }
    bool ok = false;
    const double d = text.mid(start, i - start).toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

} // namespace

std::optional<double> numberValue(const QVariant& v)
{
    if (!v.isValid()) return std::nullopt;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return double(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return double(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QString: {
        const QString text = v.toString();
        bool ok = false;
        const double whole = text.trimmed().toDouble(&ok);
        if (ok) return whole;
        return leadingNumber(text);
    }
    default:
        return std::nullopt;
    }
}

float floatValue(const QVariant& v, float fallback)
{
    const auto d = numberValue(v);
    if (!d) return fallback;
    if (std::isnan(*d)) return std::numeric_limits<float>::quiet_NaN();
    const double limit = double(std::numeric_limits<float>::max());
    if (*d > limit) return std::numeric_limits<float>::infinity();
    if (*d < -limit) return -std::numeric_limits<float>::infinity();
    return float(*d);
}

int intValue(const QVariant& v, int fallback)
{
    if (v.isValid()) {
        const int id = v.metaType().id();
        if (id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Long) {
            const qint64 i = v.toLongLong();
            if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
            if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
            return int(i);
        }
    }
    const auto d = numberValue(v);
    if (!d || std::isnan(*d)) return fallback;
    if (*d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (*d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(*d); // toward zero, as a number's integer value is
}

bool boolValue(const QVariant& v, bool fallback)
{
    if (v.metaType().id() == QMetaType::QString) {
        // A text is true when it begins with "Y" or "T" (any case) or, past a sign and leading zeros,
        // with a digit 1 to 9; "No", "False" and numbers that begin "0" are false.
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return fallback;
        const QChar first = s[0].toUpper();
        if (first == QLatin1Char('Y') || first == QLatin1Char('T')) return true;
        if (first == QLatin1Char('N') || first == QLatin1Char('F')) return false;
        qsizetype i = 0;
        if (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')) ++i;
        while (i < s.size() && s[i] == QLatin1Char('0')) ++i;
        if (i < s.size() && s[i] >= QLatin1Char('1') && s[i] <= QLatin1Char('9')) return true;
        return leadingNumber(s) ? false : fallback;
    }
    const auto d = numberValue(v);
    if (!d || std::isnan(*d)) return fallback;
    return *d != 0.0;
}

} // namespace platform::PropertyList

namespace platform::PropertyList {

std::optional<QVariant> normalized(const QVariant& value)
{
    // Through the XML form itself, so that dates keep whole seconds as a written document does.
    const QByteArray xml = xmlData(value);
    if (xml.isEmpty()) return std::nullopt;
    return valueFromData(xml);
}

} // namespace platform::PropertyList

namespace platform::PropertyList {

std::optional<QVariant> propertyListValue(const QVariant& value)
{
    // Through libplist's own values without writing them out, so that dates keep their milliseconds.
    PlistPtr node(fromVariant(value, 0));
    if (!node) return std::nullopt;
    return toVariant(node.get(), 0);
}

bool xmlCanHold(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!isXmlCharacter(c)) return false;
    }
    return true;
}

bool xmlCanHold(const QVariant& value)
{
    return xmlCanHoldValue(value, 0);
}

QString textXmlCanHold(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += text[i];
            out += text[++i];
            continue;
        }
        if (isXmlCharacter(text[i].unicode())) out += text[i];
    }
    return out;
}

} // namespace platform::PropertyList
