/*
 * Builds the template store from its text form and keeps the built-in copy. Parse checks that each
 * row other than blanks and comments carries the next consecutive number. It turns the "\n" escape
 * into a line feed and converts the text to Windows-1252 bytes. Any failure clears the list and
 * names the text row. BuiltIn parses the compiled text once, on first use, and stops the program
 * when that fails.
 */
#include "LytStore.h"

#include "Cp1252.h"

#include <QStringList>

#include <cstdlib>

extern const char* const LytStoreText;

namespace LytStore {

bool Parse(const QString& text, Lines* lines, QString* error)
{
    lines->clear();
    const QStringList rows = text.split(u'\n');
    int expected = FirstNumber;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QString line = rows[row];
        // Rows ending in CR LF lose the CR, so both line-end styles read alike.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        const int number = (tab < 0 ? line : line.left(tab)).toInt(&ok);
        if (!ok || number != expected) {
            *error = QStringLiteral("line %1: store line %2 expected").arg(row + 1).arg(expected);
            lines->clear();
            return false;
        }
        // A row without a tab stores an empty line, which TLytRes reads as the end of the store.
        QString content = tab < 0 ? QString() : line.mid(tab + 1);
        content.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        QByteArray bytes;
        qsizetype bad = 0;
        if (!Cp1252::FromUnicode(content, &bytes, &bad)) {
            *error = QStringLiteral("line %1: character %2 has no Windows-1252 byte")
                         .arg(row + 1)
                         .arg(bad + 1);
            lines->clear();
            return false;
        }
        lines->append(bytes);
        ++expected;
    }
    return true;
}

const Lines& BuiltIn()
{
    static const Lines store = [] {
        Lines lines;
        QString error;
        if (!Parse(QString::fromUtf8(LytStoreText), &lines, &error)) {
            // The store is part of the program; a broken one is a build fault.
            qFatal("template store: %s", qPrintable(error));
        }
        return lines;
    }();
    return store;
}

} // namespace LytStore
