/*
 * Test helpers that build CP1252-encoded byte data from UTF-8 source literals. Cp converts one
 * string, StoreOf builds a line store from several, and FillSketch fills a TFileProcessor with a
 * fixed set of string, text, float and date fields, writing the header first.
 */
#include "TestStore.h"

#include "Cp1252.h"
#include "DateValue.h"
#include "FileProc.h"

// Each literal passes through Cp, so the store holds CP1252 bytes in list order; an empty list
// yields an empty store.
LytStore::Lines StoreOf(std::initializer_list<const char*> lines)
{
    LytStore::Lines store;
    for (const char* line : lines)
        store.append(Cp(line));
    return store;
}

QByteArray Cp(const char* utf8)
{
    QByteArray bytes;
    // Going through QString turns UTF-8 umlauts such as "ü" into single CP1252 bytes.
    Cp1252::FromUnicode(QString::fromUtf8(utf8), &bytes);
    return bytes;
}

void FillSketch(TFileProcessor& d)
{
    d.WriteHeader();
    d.SetString("Z_0001", Cp("Projektträger Südstern, Biotechnologie"));
    d.SetText("Z_0100", Cp("Leichtbau-Verbundwerkstoffe für Fahrzeugteile aus Naturfasern"));
    d.SetText("Z_0110", Cp("Institut für Werkstoffkunde Beispielstadt"));
    d.SetString("Z_0120", Cp("Musterweg 12"));
    // ASCII-only values skip Cp because ASCII bytes are identical in CP1252.
    d.SetString("Z_0150a", "12345");
    d.SetString("Z_0160a", Cp("Beispielstadt"));
    d.SetString("Z_0260n", Cp("Müller"));
    d.SetString("Z_0260v", "Erika");
    d.SetString("Z_0260g", "Dr.");
    d.SetString("Z_0270", "0123 456789");
    d.SetString("Z_0280", "e.mueller@example.org");
    d.SetFloat("Z_0824", 600000);
    d.SetFloat("Z_0847", 634567.5);
    d.SetFloat("Z_0861", 1234567.5);
    d.SetFloat("Z_0862", 0);
    d.SetFloat("Z_0863", 0);
    d.SetFloat("Z_0864", 1234567.5);
    d.SetFloat("Z_Fquote", 100);
    d.SetDate("Z_0801", DateValue::FromDate(QDate(2009, 3, 1)));
    d.SetDate("Z_0802", DateValue::FromDate(QDate(2015, 6, 30)));
    // One key per year, e.g. "Z_08642009" gets 2009000.0, up to "Z_08642015" with 2015000.0.
    for (int year = 2009; year <= 2015; ++year)
        d.SetFloat("Z_0864" + QByteArray::number(year), 1000.0 * year);
    d.SetString("Z_CmbBekanntMach", "2");
    d.SetString("Z_CmbVLProjektes", "1");
    d.SetString("Z_VLProjektes", Cp("Verbund Naturfaser"));
    // CRLF pairs here include an empty line between the two text lines.
    d.SetText("Z_0900", Cp("Zeile eins \r\n\r\nZeile zwei"));
    d.SetString("Z_Unterlagen", "X");
    // Matches the three partner rows written below.
    d.SetFloat("Z_PartnerRows", 3);
    const char* partners[3][3] = {{"Meier", "Hochschule Nord", "Kiel"},
                                  {"Schulz", "Werk Süd GmbH", "Ulm"},
                                  {"Becker", "Labor West", "Aachen"}};
    for (int i = 0; i < 3; ++i) {
        // Zero-padded to four digits: i = 0 gives "0001", so keys run from "Z_PartnerName0001" to
        // "Z_PartnerName0003".
        const QByteArray suffix = QByteArray::number(i + 1).rightJustified(4, '0');
        d.SetString("Z_PartnerName" + suffix, Cp(partners[i][0]));
        d.SetString("Z_PartnerInst" + suffix, Cp(partners[i][1]));
        d.SetString("Z_PartnerOrt" + suffix, Cp(partners[i][2]));
    }
    d.SetString("Z_6_Ort", Cp("Beispielstadt"));
    d.SetDate("Z_6_Date", DateValue::FromDate(QDate(2009, 1, 15)));
}
