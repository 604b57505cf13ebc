#include "DeadRecordSketch.h"

#include "VarTab.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace DeadRecordSketch {

namespace {

// Size of the file image of a record stream: whole blocks and the two trailer blocks.
qint64 ImageSize(const QByteArray& stream)
{
    const qint64 blocks = (stream.size() + TVarTab::BlockSize - 1) / TVarTab::BlockSize;
    return (blocks + 2) * TVarTab::BlockSize;
}

} // namespace

TInfo CountRecords(const QByteArray& stream)
{
    TInfo info;
    const qsizetype n = stream.size();
    for (qsizetype i = stream.indexOf('\x01'); i >= 0 && i < n; i = stream.indexOf('\x01', i + 1)) {
        const qsizetype marker = stream.indexOf('\x02', i + 1);
        if (marker < 0)
            break;
        bool dead = true;
        for (qsizetype k = i + 1; k < marker && dead; ++k)
            dead = stream[k] == '\0';
        if (dead)
            ++info.DeadRecords;
        else
            ++info.LiveRecords;
        i = marker;
    }
    return info;
}

TInfo Make(const QString& source, const QString& target, qint64 minBytes)
{
    TVarTab table;
    if (!table.LoadFromFile(source))
        throw std::runtime_error("the source sketch fails the integrity check");
    const auto original = table.LiveVariables();
    if (original.isEmpty())
        throw std::runtime_error("the source sketch holds no variables");

    // Each round stores every text one character longer than the round before: it no longer
    // fits into its record, which dies, and a new record is appended.
    for (int pad = 1; ImageSize(table.Data()) < minBytes; ++pad) {
        for (const auto& [name, value] : original) {
            table.SetVar(name, value + QByteArray(pad, ' '));
            if (ImageSize(table.Data()) >= minBytes)
                break;
        }
    }
    // The first texts fit into the last records written.
    for (const auto& [name, value] : original)
        table.SetVar(name, value);
    table.SaveToFile(target);

    // The same variables, in another order of the stream.
    const auto sorted = [](QList<std::pair<QByteArray, QByteArray>> variables) {
        std::sort(variables.begin(), variables.end());
        return variables;
    };
    TVarTab check;
    if (!check.LoadFromFile(target) || sorted(check.LiveVariables()) != sorted(original))
        throw std::runtime_error("the grown sketch does not read back with the same variables");
    TInfo info = CountRecords(check.Data());
    info.FileBytes = QFileInfo(target).size();
    if (info.DeadRecords == 0)
        throw std::runtime_error("the grown sketch holds no dead records");
    return info;
}

} // namespace DeadRecordSketch
