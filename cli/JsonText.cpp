#include "JsonText.h"

#include <QStringDecoder>

#include <algorithm>

namespace JsonText {

namespace {

class Parser
{
public:
    explicit Parser(QString text) : text_(std::move(text)) {}

    bool Object(Members* members, QString* error)
    {
        SkipSpace();
        if (!Take(u'{'))
            return Fail(error, QStringLiteral("expected '{'"));
        SkipSpace();
        if (!Take(u'}')) {
            for (;;) {
                QString name, value;
                SkipSpace();
                if (!String(&name, error))
                    return false;
                SkipSpace();
                if (!Take(u':'))
                    return Fail(error, QStringLiteral("expected ':'"));
                SkipSpace();
                if (Peek() != u'"')
                    return Fail(error,
                                QStringLiteral("the value of \"%1\" is not a text").arg(name));
                if (!String(&value, error))
                    return false;
                members->append({name, value});
                SkipSpace();
                if (Take(u','))
                    continue;
                if (Take(u'}'))
                    break;
                return Fail(error, QStringLiteral("expected ',' or '}'"));
            }
        }
        SkipSpace();
        if (pos_ != text_.size())
            return Fail(error, QStringLiteral("unexpected text after the object"));
        return true;
    }

private:
    QChar Peek() const { return pos_ < text_.size() ? text_[pos_] : QChar(); }

    bool Take(char16_t c)
    {
        if (Peek() == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void SkipSpace()
    {
        while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t' ||
                                       text_[pos_] == u'\n' || text_[pos_] == u'\r'))
            ++pos_;
    }

    bool Fail(QString* error, const QString& what) const
    {
        int line = 1, column = 1;
        for (qsizetype i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == u'\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        *error = QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(what);
        return false;
    }

    bool Hex4(char16_t* unit, QString* error)
    {
        if (pos_ + 4 > text_.size())
            return Fail(error, QStringLiteral("incomplete \\u escape"));
        bool ok = false;
        const uint v = text_.mid(pos_, 4).toUInt(&ok, 16);
        if (!ok)
            return Fail(error, QStringLiteral("invalid \\u escape"));
        pos_ += 4;
        *unit = static_cast<char16_t>(v);
        return true;
    }

    bool String(QString* out, QString* error)
    {
        if (!Take(u'"'))
            return Fail(error, QStringLiteral("expected a text in double quotes"));
        out->clear();
        for (;;) {
            if (pos_ >= text_.size())
                return Fail(error, QStringLiteral("unterminated text"));
            const QChar c = text_[pos_++];
            if (c == u'"')
                return true;
            if (c.unicode() < 0x20)
                return Fail(error, QStringLiteral("control character in a text"));
            if (c != u'\\') {
                out->append(c);
                continue;
            }
            if (pos_ >= text_.size())
                return Fail(error, QStringLiteral("unterminated escape"));
            const QChar e = text_[pos_++];
            switch (e.unicode()) {
            case u'"':
                out->append(u'"');
                break;
            case u'\\':
                out->append(u'\\');
                break;
            case u'/':
                out->append(u'/');
                break;
            case u'b':
                out->append(u'\b');
                break;
            case u'f':
                out->append(u'\f');
                break;
            case u'n':
                out->append(u'\n');
                break;
            case u'r':
                out->append(u'\r');
                break;
            case u't':
                out->append(u'\t');
                break;
            case u'u': {
                char16_t unit = 0;
                if (!Hex4(&unit, error))
                    return false;
                out->append(QChar(unit));
                break;
            }
            default:
                return Fail(error, QStringLiteral("invalid escape"));
            }
        }
    }

    QString text_;
    qsizetype pos_ = 0;
};

} // namespace

bool ParseObject(const QByteArray& json, Members* members, QString* error)
{
    members->clear();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(json);
    if (decoder.hasError()) {
        *error = QStringLiteral("the file is not valid UTF-8");
        return false;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Parser parser(std::move(text));
    return parser.Object(members, error);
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

QString Quote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(u'"');
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out.append(u'\\');
            out.append(c);
        } else if (IsControl(c)) {
            AppendEscaped(out, c);
        } else {
            out.append(c);
        }
    }
    out.append(u'"');
    return out;
}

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

QByteArray WriteObject(const Members& members)
{
    QString out = QStringLiteral("{");
    for (qsizetype i = 0; i < members.size(); ++i) {
        out += i == 0 ? QStringLiteral("\n  ") : QStringLiteral(",\n  ");
        out += Quote(members[i].first) + QStringLiteral(": ") + Quote(members[i].second);
    }
    out += members.isEmpty() ? QStringLiteral("}\n") : QStringLiteral("\n}\n");
    return out.toUtf8();
}

} // namespace JsonText
