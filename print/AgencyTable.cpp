/*
 * Maps agency display texts to list positions and looks up an agency's address in the template
 * store. IndexOf scans the fixed display list without regard to case. AgencyAddress walks the
 * store line by line and counts only catalogue lines that carry both "/$C" and "Typ=PT;". A
 * display position and an address position therefore name the same agency only while the list and
 * those catalogue lines keep the same order.
 */
#include "AgencyTable.h"

#include "LytRes.h"

namespace AgencyTable {

// Built on the first call and returned by reference; the order of its entries is the position
// numbering that AgencyAddress counts with.
const QStringList& DisplayNames()
{
    static const QStringList names = {
        QStringLiteral("Projektträger Nordlicht, Werkstoffe und Materialforschung"),
        QStringLiteral("Projektträger Südstern, Biotechnologie"),
        QStringLiteral("Projektträger Westwind, Umwelttechnik"),
        QStringLiteral("Projektträger Ostmark, Informationstechnik"),
        QStringLiteral("Forschungsträger Mittelland (Heideburg)"),
        QStringLiteral("Projektträger Musterland (PTM), Energie und Umwelt"),
        QStringLiteral("Förderbüro Zwölfeichen, Meeres- und Polarforschung"),
        QStringLiteral("Projektbüro Sonnenberg, Gesundheitsforschung"),
        QStringLiteral("Projektträger Kranichfeld, Produktionstechnik"),
        QStringLiteral("Agentur für Forschungsförderung Silbersee, Verkehr und Mobilität"),
        QStringLiteral("Projektträger Eichenhain, Optische Technologien"),
        QStringLiteral("Projektträger Möwenkap, Raumfahrt"),
        QStringLiteral("Projektträger Nordlicht, Bildungsforschung"),
        QStringLiteral("Projektträger Südstern (Wiesental)"),
        QStringLiteral("Projektträger Westwind, Lasertechnik"),
        QStringLiteral("Projektträger Ostmark, Nanotechnologie"),
        QStringLiteral("Forschungsträger Mittelland, Arbeitsgestaltung"),
        QStringLiteral("Technologieagentur Auenland, Bauforschung"),
        QStringLiteral("Förderbüro Zwölfeichen, Wasserforschung"),
        QStringLiteral("Projektbüro Sonnenberg, Agrarforschung"),
        QStringLiteral("Projektträger Kranichfeld, Sicherheitsforschung"),
        QStringLiteral("Agentur für Forschungsförderung Silbersee, Geowissenschaften"),
        QStringLiteral("Projektträger Eichenhain (Elbtal)"),
        QStringLiteral("Projektträger Möwenkap, Biotechnologie"),
        QStringLiteral("Projektträger Nordlicht, Umwelttechnik"),
        QStringLiteral("Projektträger Südstern, Informationstechnik"),
        QStringLiteral("Projektträger Westwind, Mikrosystemtechnik"),
        QStringLiteral("Projektträger Ostmark, Energieforschung"),
        QStringLiteral("Forschungsträger Mittelland, Meeres- und Polarforschung"),
        QStringLiteral("Technologieagentur Auenland, Gesundheitsforschung"),
        QStringLiteral("Förderbüro Zwölfeichen, Produktionstechnik"),
        QStringLiteral("Projektbüro Sonnenberg (Nordheide)"),
        QStringLiteral("Projektträger Kranichfeld, Optische Technologien"),
        QStringLiteral("Agentur für Forschungsförderung Silbersee, Raumfahrt"),
        QStringLiteral("Projektträger Eichenhain, Bildungsforschung"),
        QStringLiteral("Projektträger Möwenkap, Klimaforschung"),
        QStringLiteral("Projektträger Nordlicht, Lasertechnik"),
        QStringLiteral("Projektträger Südstern, Nanotechnologie"),
        QStringLiteral("Projektträger Westwind, Arbeitsgestaltung"),
        QStringLiteral("Projektträger Ostmark, Bauforschung"),
        QStringLiteral("Forschungsträger Mittelland (Weserbrück)"),
        QStringLiteral("Technologieagentur Auenland, Agrarforschung"),
        QStringLiteral("Förderbüro Zwölfeichen, Sicherheitsforschung"),
        QStringLiteral("Projektbüro Sonnenberg, Geowissenschaften"),
    };
    return names;
}

int IndexOf(const QString& displayText)
{
    const QStringList& names = DisplayNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The whole text must match apart from case; the first matching entry wins, and a text
        // that matches no entry gives -1.
        if (names[i].compare(displayText, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QByteArray AgencyAddress(int position, const LytStore::Lines& store)
{
    // Negative positions, including the -1 that IndexOf returns for an unknown text, give an empty
    // address without reading the store.
    if (position < 0)
        return {};
    TLytRes reader(store);
    int count = 0;
    while (!reader.AtEnd()) {
        const QByteArray line = reader.ReadLine();
        // A line after which the reader is at its end stops the search before it is matched, so
        // the store's last line is never examined.
        if (reader.AtEnd())
            break;
        if (!line.contains("/$C") || !line.contains("Typ=PT;"))
            continue;
        // count numbers the matching lines from 0, so position 2 selects the third line that has
        // both the catalogue directive and the type.
        if (count++ != position)
            continue;
        const qsizetype key = line.indexOf("Adr=\"");
        if (key < 0)
            return {};
        // Only 255 bytes after the opening quote are searched. An address whose closing quote and
        // semicolon lie further on yields an empty text, as a missing Adr key does.
        const QByteArray value = line.mid(key + 5, 255);
        const qsizetype end = value.indexOf("\";");
        if (end < 0)
            return {};
        QByteArray address;
        address.reserve(end + 8);
        // Each LF gets a CR in front of it: for the value A\nB"; end is 3 and the result is A, CR,
        // LF, B. A CR LF already in the value becomes CR CR LF.
        for (qsizetype i = 0; i < end; ++i) {
            if (value[i] == '\n')
                address.append('\r');
            address.append(value[i]);
        }
        return address;
    }
    return {};
}

} // namespace AgencyTable
