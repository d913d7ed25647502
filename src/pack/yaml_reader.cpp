// The reading side of yaml_text.h. Two parsers feed one builder that makes the plain data and keeps
// the limits as the events arrive: a list nested too deep or an alias whose expansion passes the
// limits stops the read at that event, before anything is copied. Anchored lists and maps are found
// again by their place in the data built so far, so an alias costs only its own copy.
//
// JSON text is read by the JSON parser and every other text by yaml-cpp. yaml-cpp alone could read
// both, but it takes five times as long over a large pack and refuses some valid JSON (escaped
// surrogate pairs such as "\ud83d\ude00", which JSON writers use for characters beyond the basic
// plane, and keys longer than 1024 bytes). Since YAML reads any JSON text to the same events, a text
// that is JSON reads to the same data either way; a text the JSON parser refuses goes to yaml-cpp,
// whose error is the one reported.

#include "pack/yaml_scalars.h"
#include "pack/yaml_text.h"
#include "platform/errors.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <QByteArrayView>

#include <istream>
#include <limits>
#include <map>
#include <streambuf>
#include <unordered_set>
#include <vector>

namespace zmk {

namespace {

using AnchorId = std::size_t; // 0: no anchor

[[noreturn]] void refuse(const QString &message)
{
    throw FormatError(message);
}

// The text a scalar key stands for: a text as it is, anything else as its plain YAML form.
std::string keyText(const Json &key)
{
    switch (key.type()) {
    case Json::value_t::string:
        return key.get<std::string>();
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return key.get<bool>() ? "true" : "false";
    case Json::value_t::number_float:
        return yaml::realText(key.get<double>());
    default:
        return key.dump();
    }
}

class PlainDataBuilder
{
public:
    explicit PlainDataBuilder(const YamlLimits &limits) : m_limits(limits) {}

    // A scalar: a map key when a map waits for one, else a value.
    void scalar(Json value, AnchorId anchor)
    {
        qsizetype bytes = 0;
        if (value.is_string()) {
            const std::string &text = value.get_ref<const std::string &>();
            // yaml-cpp writes the code point of any escape it is given, valid or not.
            if (!QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8())
                refuse(QStringLiteral("YAML/JSON text holds an escape that is no character"));
            bytes = qsizetype(text.size());
        }
        if (waitingForKey()) {
            count(0, bytes);
            setKey(keyText(value));
        } else {
            count(1, bytes);
            place(value);
        }
        if (anchor != 0)
            m_anchors[anchor] = Anchored{true, true, std::move(value), -1, 1, bytes, 0};
    }

    void beginCollection(bool isMap, AnchorId anchor)
    {
        if (waitingForKey())
            refuse(QStringLiteral("YAML/JSON mapping keys must be texts, numbers, booleans or null"));
        if (qsizetype(m_stack.size()) + 1 > m_limits.maxDepth)
            refuse(QStringLiteral("YAML/JSON text nests deeper than %1 levels").arg(m_limits.maxDepth));
        count(1, 0);
        const qint32 parentPath = m_stack.empty() ? -1 : m_stack.back().pathNode;
        const auto [node, index] = place(isMap ? Json::object() : Json::array());
        m_paths.push_back(PathNode{parentPath, index});
        Frame frame;
        frame.node = node;
        frame.isMap = isMap;
        frame.anchor = anchor;
        frame.valuesBefore = m_values - 1;
        frame.bytesBefore = m_bytes;
        frame.pathNode = qint32(m_paths.size() - 1);
        if (anchor != 0)
            m_anchors[anchor] = Anchored{false, false, Json(), frame.pathNode, 0, 0, 0};
        m_stack.push_back(std::move(frame));
    }

    void endCollection()
    {
        if (m_stack.back().isMap && !m_stack.back().waitingForKey) {
            // A key without a value (the readers never send one).
            count(1, 0);
            place(Json(nullptr));
        }
        Frame frame = std::move(m_stack.back());
        m_stack.pop_back();
        if (frame.anchor != 0) {
            Anchored &a = m_anchors[frame.anchor];
            a.complete = true;
            a.values = m_values - frame.valuesBefore;
            a.bytes = m_bytes - frame.bytesBefore;
            a.height = frame.height;
        }
        if (!m_stack.empty())
            m_stack.back().height = std::max(m_stack.back().height, frame.height + 1);
    }

    void alias(AnchorId anchor)
    {
        const auto it = m_anchors.find(anchor);
        if (it == m_anchors.end())
            refuse(QStringLiteral("YAML alias without its anchor"));
        if (!it->second.complete)
            refuse(QStringLiteral("YAML alias inside the node it refers to"));
        const Anchored &a = it->second;
        if (a.isScalar) {
            scalar(a.scalar, 0);
            return;
        }
        if (waitingForKey())
            refuse(QStringLiteral("YAML/JSON mapping keys must be texts, numbers, booleans or null"));
        if (qsizetype(m_stack.size()) + a.height > m_limits.maxDepth)
            refuse(QStringLiteral("YAML/JSON text nests deeper than %1 levels").arg(m_limits.maxDepth));
        count(a.values, a.bytes);
        Json copy = *nodeAt(a.pathNode);
        place(std::move(copy));
        if (!m_stack.empty())
            m_stack.back().height = std::max(m_stack.back().height, a.height + 1);
    }

    Json take() { return std::move(m_root); }

private:
    struct Frame
    {
        Json *node = nullptr;
        bool isMap = false;
        bool waitingForKey = true;
        std::string key;
        std::unordered_set<std::string> keys;
        AnchorId anchor = 0;
        qsizetype valuesBefore = 0;
        qsizetype bytesBefore = 0;
        int height = 1;
        qint32 pathNode = -1;
    };
    // Where a list or map stands: its parent's place and its index there (-1: the root).
    struct PathNode
    {
        qint32 parent;
        quint32 index;
    };
    struct Anchored
    {
        bool complete;
        bool isScalar;
        Json scalar;
        qint32 pathNode;
        qsizetype values;
        qsizetype bytes;
        int height;
    };

    bool waitingForKey() const { return !m_stack.empty() && m_stack.back().isMap && m_stack.back().waitingForKey; }

    void count(qsizetype values, qsizetype bytes)
    {
        if (values > m_limits.maxValues - m_values)
            refuse(
                QStringLiteral("YAML/JSON text holds more than %1 values (aliases expanded)").arg(m_limits.maxValues));
        if (bytes > m_limits.maxExpandedTextBytes - m_bytes)
            refuse(QStringLiteral("YAML/JSON text holds more than %1 MiB of texts (aliases expanded)")
                       .arg(m_limits.maxExpandedTextBytes / (1024 * 1024)));
        m_values += values;
        m_bytes += bytes;
    }

    void setKey(std::string key)
    {
        Frame &frame = m_stack.back();
        if (!frame.keys.insert(key).second)
            refuse(QStringLiteral("Duplicate key \"%1\" in a YAML/JSON mapping").arg(QString::fromStdString(key)));
        frame.key = std::move(key);
        frame.waitingForKey = false;
    }

    // Puts a value where the data goes on: the root, the end of the open list, or under the open
    // map's key. Returns the value's place; it stays valid while the value is open, since nothing is
    // added to its parents before it is closed.
    std::pair<Json *, quint32> place(Json value)
    {
        if (m_stack.empty()) {
            m_root = std::move(value);
            return {&m_root, 0};
        }
        Frame &frame = m_stack.back();
        if (!frame.isMap) {
            frame.node->push_back(std::move(value));
            return {&frame.node->back(), quint32(frame.node->size() - 1)};
        }
        // The keys were checked above: append without the map's own linear search.
        auto &entries = static_cast<Json::object_t::Container &>(frame.node->get_ref<Json::object_t &>());
        entries.emplace_back(std::move(frame.key), std::move(value));
        frame.key.clear();
        frame.waitingForKey = true;
        return {&entries.back().second, quint32(entries.size() - 1)};
    }

    Json *nodeAt(qint32 pathNode)
    {
        std::vector<quint32> indexes;
        for (qint32 p = pathNode; p >= 0; p = m_paths[size_t(p)].parent)
            indexes.push_back(m_paths[size_t(p)].index);
        Json *node = &m_root;
        // The root's own entry is the last one; below it, each index picks a child.
        for (auto it = indexes.rbegin() + 1; it != indexes.rend(); ++it) {
            if (node->is_object())
                node = &static_cast<Json::object_t::Container &>(node->get_ref<Json::object_t &>())[*it].second;
            else
                node = &(*node)[*it];
        }
        return node;
    }

    YamlLimits m_limits;
    Json m_root;
    std::vector<Frame> m_stack;
    std::vector<PathNode> m_paths;
    std::map<AnchorId, Anchored> m_anchors;
    qsizetype m_values = 0;
    qsizetype m_bytes = 0;
};

// --- YAML events -----------------------------------------------------------------------------------

bool isCoreTypeTag(const std::string &tag)
{
    return tag == "tag:yaml.org,2002:null" || tag == "tag:yaml.org,2002:bool" || tag == "tag:yaml.org,2002:int" ||
           tag == "tag:yaml.org,2002:float";
}

class YamlEvents final : public YAML::EventHandler
{
public:
    explicit YamlEvents(PlainDataBuilder &builder) : m_builder(builder) {}

    void OnDocumentStart(const YAML::Mark &) override
    {
        if (++m_documents > 1)
            refuse(QStringLiteral("YAML/JSON text must hold one document"));
    }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark &, YAML::anchor_t anchor) override { m_builder.scalar(Json(nullptr), anchor); }
    void OnAlias(const YAML::Mark &, YAML::anchor_t anchor) override { m_builder.alias(anchor); }
    // An untagged plain scalar ("?") is typed by the core schema, and so is one tagged with a core
    // type; quoted and block scalars ("!") and every other tag give texts.
    void OnScalar(const YAML::Mark &, const std::string &tag, YAML::anchor_t anchor, const std::string &value) override
    {
        if (tag == "?" || isCoreTypeTag(tag))
            m_builder.scalar(yaml::plainScalarValue(value), anchor);
        else
            m_builder.scalar(Json(value), anchor);
    }
    void OnSequenceStart(const YAML::Mark &, const std::string &, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override
    {
        m_builder.beginCollection(false, anchor);
    }
    void OnSequenceEnd() override { m_builder.endCollection(); }
    void OnMapStart(const YAML::Mark &, const std::string &, YAML::anchor_t anchor, YAML::EmitterStyle::value) override
    {
        m_builder.beginCollection(true, anchor);
    }
    void OnMapEnd() override { m_builder.endCollection(); }

private:
    PlainDataBuilder &m_builder;
    int m_documents = 0;
};

// yaml-cpp reads from a stream; this one reads the bytes in place.
class BytesBuffer final : public std::streambuf
{
public:
    explicit BytesBuffer(const QByteArray &bytes)
    {
        char *data = const_cast<char *>(bytes.constData());
        setg(data, data, data + bytes.size());
    }
};

// --- JSON events -----------------------------------------------------------------------------------

class JsonEvents final : public nlohmann::json_sax<Json>
{
public:
    explicit JsonEvents(PlainDataBuilder &builder) : m_builder(builder) {}

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(qint64(value))); }
    // An integer beyond the signed 64-bit range is a real, as the YAML side reads it.
    bool number_unsigned(number_unsigned_t value) override
    {
        return add(value <= quint64(std::numeric_limits<qint64>::max()) ? Json(qint64(value)) : Json(double(value)));
    }
    bool number_float(number_float_t value, const string_t &) override { return add(Json(value)); }
    bool string(string_t &value) override { return add(Json(std::move(value))); }
    bool binary(binary_t &) override { return false; }
    bool start_object(std::size_t) override
    {
        m_builder.beginCollection(true, 0);
        return true;
    }
    bool key(string_t &value) override { return add(Json(std::move(value))); }
    bool end_object() override
    {
        m_builder.endCollection();
        return true;
    }
    bool start_array(std::size_t) override
    {
        m_builder.beginCollection(false, 0);
        return true;
    }
    bool end_array() override
    {
        m_builder.endCollection();
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    bool add(Json value)
    {
        m_builder.scalar(std::move(value), 0);
        return true;
    }

    PlainDataBuilder &m_builder;
};

FormatError syntaxError(const YAML::Exception &e)
{
    const QString message = QString::fromStdString(e.msg);
    if (e.mark.is_null())
        return FormatError(QStringLiteral("YAML/JSON syntax error: %1").arg(message));
    return FormatError(QStringLiteral("YAML/JSON syntax error at line %1, column %2: %3")
                           .arg(e.mark.line + 1)
                           .arg(e.mark.column + 1)
                           .arg(message));
}

} // namespace

Json readYamlOrJson(const QString &text, const YamlLimits &limits)
{
    // The text is UTF-8 whatever its first bytes look like: yaml-cpp would take a text that starts
    // with zero bytes for UTF-16 or UTF-32, unless a byte order mark says otherwise.
    const QByteArray byteOrderMark("\xEF\xBB\xBF");
    const QByteArray bytes = byteOrderMark + QStringView(text).mid(text.startsWith(QChar(0xFEFF)) ? 1 : 0).toUtf8();
    if (bytes.size() - byteOrderMark.size() > limits.maxTextBytes)
        refuse(QStringLiteral("YAML/JSON text is larger than %1 MiB").arg(limits.maxTextBytes / (1024 * 1024)));
    {
        PlainDataBuilder builder(limits);
        JsonEvents events(builder);
        if (Json::sax_parse(bytes.constBegin() + byteOrderMark.size(), bytes.constEnd(), &events))
            return builder.take();
    }
    try {
        PlainDataBuilder builder(limits);
        YamlEvents events(builder);
        BytesBuffer buffer(bytes);
        std::istream in(&buffer);
        YAML::Parser parser(in);
        while (parser.HandleNextDocument(events)) {
        }
        return builder.take();
    } catch (const YAML::Exception &e) {
        throw syntaxError(e);
    }
}

} // namespace zmk
