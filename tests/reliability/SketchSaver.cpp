// Child program of the reliability tests: saves test sketches through the storage layer, as
// the window and ovix-ski do.
//   sketch_saver save FILE SIZE VARIANT   saves once; exit 0, or the message on standard
//                                         error and exit 2
//   sketch_saver loop FILE SIZE           saves variants 1 and 2 in turn until it is killed,
//                                         with a line "saved" on standard output after each
#include "TestSketches.h"

#include "FileProc.h"
#include "StorageError.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

void Fill(TFileProcessor& file, const TestSketches::TVariables& variables)
{
    for (const auto& [name, value] : variables)
        file.SetText(name, value);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: sketch_saver save FILE SIZE VARIANT | loop FILE SIZE\n");
        return 2;
    }
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const TestSketches::TSize size = TestSketches::SizeByName(QString::fromLocal8Bit(argv[3]));
    try {
        if (command == QLatin1String("save") && argc == 5) {
            TFileProcessor file;
            Fill(file, TestSketches::Variables(size, std::atoi(argv[4])));
            file.SaveToFile(path);
            return 0;
        }
        if (command == QLatin1String("loop")) {
            TFileProcessor variants[2];
            Fill(variants[0], TestSketches::Variables(size, 1));
            Fill(variants[1], TestSketches::Variables(size, 2));
            for (unsigned i = 0;; ++i) {
                variants[i % 2].SaveToFile(path);
                std::fputs("saved\n", stdout);
                std::fflush(stdout);
            }
        }
    } catch (const TStorageError& e) {
        std::fprintf(stderr, "sketch_saver: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "sketch_saver: unknown command\n");
    return 2;
}
