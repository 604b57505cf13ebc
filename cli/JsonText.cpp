#include "JsonText.h"

#include <nlohmann/json.hpp>

#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

namespace JsonText {

namespace {

using Json = nlohmann::ordered_json;

const QByteArray Bom = "\xEF\xBB\xBF";

// A byte iterator over the JSON text that remembers how far the parser has read, so that an
// error found in a parsed value can name its place in the text.
class TReadingIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TReadingIterator() = default;
    TReadingIterator(const char* p, const char** reached) : p_(p), reached_(reached) {}

    reference operator*() const { return *p_; }
    TReadingIterator& operator++()
    {
        ++p_;
        if (reached_ && p_ > *reached_)
            *reached_ = p_;
        return *this;
    }
    TReadingIterator operator++(int)
    {
        TReadingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TReadingIterator& other) const { return p_ == other.p_; }

private:
    const char* p_ = nullptr;
    const char** reached_ = nullptr;
};

// A value that the parser read correctly but that is not what ovix-ski takes.
struct TRefusal
{
    qsizetype offset; // where the value begins
    QString what;
};

bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The offset of the first byte that is not valid UTF-8, or -1.
qsizetype FirstBadUtf8(const QByteArray& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            least = 0x10000;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        char32_t code = c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (b & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

QString At(const QByteArray& text, qsizetype offset, const QString& what)
{
    const auto [line, column] = LineAndColumn(text, offset);
    return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(what);
}

// The reason of a parse error, without the library's prefix and position ("syntax error while
// parsing value - invalid literal; last read: 'x'").
QString Reason(const nlohmann::json::parse_error& e)
{
    const std::string message = e.what();
    const std::string::size_type at = message.find("parse error");
    if (at != std::string::npos) {
        const std::string::size_type colon = message.find(": ", at);
        if (colon != std::string::npos)
            return QString::fromUtf8(message.substr(colon + 2));
    }
    return QString::fromUtf8(message);
}

// Control characters that a terminal could act on and that the library writes as they are
// (U+007F to U+009F) become escapes. They only occur inside strings of the written text, so the
// result is the same JSON.
std::string EscapeHighControls(std::string text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0x7F) {
            out += "\\u007f";
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            static const char hex[] = "0123456789abcdef";
            const auto code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += hex[code >> 4];
            out += hex[code & 15];
        } else {
            out += text[i];
        }
    }
    return out;
}

// The text of a parsed string exactly. QString::fromUtf8 would drop a byte order mark at its
// start, so that "\uFEFFA" became the name "A": another member's name, or a text changed
// instead of refused.
QString Exact(const std::string& utf8)
{
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Dump(const Json& value, int indent)
{
    return EscapeHighControls(value.dump(indent, ' ', false, Json::error_handler_t::replace));
}

} // namespace

std::pair<int, int> LineAndColumn(const QByteArray& text, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    const qsizetype start = text.startsWith(Bom) && offset >= Bom.size() ? Bom.size() : 0;
    int line = 1, column = 1;
    for (qsizetype i = start; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column; // continuation bytes belong to the character before
        }
    }
    return {line, column};
}

bool ParseObject(const QByteArray& json, Members* members, QString* error)
{
    members->clear();
    if (const qsizetype bad = FirstBadUtf8(json); bad >= 0) {
        *error = At(json, bad, QStringLiteral("the file is not valid UTF-8"));
        return false;
    }

    const char* const begin = json.constData();
    const char* reached = begin;
    bool objectStarted = false;
    qsizetype keyEnd = 0;
    QString key;
    // Where the value that the parser has just read begins: after the member's name, its colon
    // and the spaces around it; for the whole text after the byte order mark and spaces.
    const auto valueStart = [&](qsizetype from) {
        qsizetype i = from;
        if (i == 0 && json.startsWith(Bom))
            i = Bom.size();
        while (i < json.size() && (IsJsonSpace(json[i]) || (from > 0 && json[i] == ':')))
            ++i;
        return i;
    };
    const Json::parser_callback_t check = [&](int depth, nlohmann::json::parse_event_t event,
                                              Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (depth == 0 && (event == Event::array_start || event == Event::value))
            throw TRefusal{valueStart(0), QStringLiteral("expected '{'")};
        if (depth == 0 && event == Event::object_start)
            objectStarted = true;
        if (depth != 1)
            return true;
        if (event == Event::key) {
            keyEnd = reached - begin;
            key = Exact(parsed.get<std::string>());
        } else if (event == Event::object_start || event == Event::array_start ||
                   (event == Event::value && !parsed.is_string())) {
            throw TRefusal{valueStart(keyEnd),
                           QStringLiteral("the value of %1 is not a text").arg(Quote(key))};
        }
        return true;
    };

    Json object;
    try {
        object = Json::parse(TReadingIterator(begin, &reached),
                             TReadingIterator(begin + json.size(), &reached), check);
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts the bytes read, the failing one included.
        *error = At(json, static_cast<qsizetype>(e.byte) - 1, Reason(e));
        return false;
    } catch (const TRefusal& refusal) {
        *error = At(json, refusal.offset, refusal.what);
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double is refused before the check above sees it: it is
        // a value that is no text, or a whole text that is no object.
        if (keyEnd > 0)
            *error = At(json, valueStart(keyEnd),
                        QStringLiteral("the value of %1 is not a text").arg(Quote(key)));
        else if (!objectStarted)
            *error = At(json, valueStart(0), QStringLiteral("expected '{'"));
        else
            *error = At(json, reached - begin, QString::fromUtf8(e.what()));
        return false;
    }

    members->reserve(static_cast<qsizetype>(object.size()));
    for (const auto& [name, value] : object.items())
        members->append({Exact(name), Exact(value.get_ref<const std::string&>())});
    return true;
}

QByteArray WriteObject(const Members& members)
{
    Json object = Json::object();
    for (const auto& [name, value] : members)
        object[name.toStdString()] = value.toStdString();
    const std::string text = Dump(object, 2) + '\n';
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString Quote(const QString& text)
{
    return Exact(Dump(Json(text.toStdString()), -1));
}

namespace {

bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

void AppendEscaped(QString& out, QChar c)
{
    switch (c.unicode()) {
    case u'\n':
        out.append(QStringLiteral("\\n"));
        break;
    case u'\r':
        out.append(QStringLiteral("\\r"));
        break;
    case u'\t':
        out.append(QStringLiteral("\\t"));
        break;
    default:
        out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0')));
    }
}

} // namespace

QString EscapeControls(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), IsControl))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (IsControl(c))
            AppendEscaped(out, c);
        else
            out.append(c);
    }
    return out;
}

} // namespace JsonText
