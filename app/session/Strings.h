// The window program's string table: message texts and caption formats by number.
#pragma once

#include <QString>

namespace Strings {

// Captions of the main window.
inline const QString S10 = QStringLiteral("ovix-Skizze - %1 - Nur Lesen");
// Same %1 as S10, without the read-only suffix.
inline const QString S11 = QStringLiteral("ovix-Skizze - %1");
// Fixed caption with no placeholder.
inline const QString S12 = QStringLiteral("ovix-Skizze - Neu");
// Read-only caption with three placeholders, filled in order by arg; by its text %2 is a creation
// date and %3 an identifier.
inline const QString S15 =
    QStringLiteral("ovix-Skizze - %1 - Nur Lesen (Endfassung erzeugt am %2 Kennung %3)");

// Address named in the version reminder (configuration).
inline const QString MinistryAddress = QStringLiteral("https://www.zkta.example/ovix-skizze");
// arg runs once at static initialisation, so MinistryAddress must stay defined above this line;
// inline variables in one header are initialised in order of definition.
inline const QString S16 =
    QStringLiteral("Diese Version von ovix-Skizze ist möglicherweise nicht mehr aktuell.\n"
                   "Bitte erkundigen Sie sich beim zuständigen Projektträger oder auf den "
                   "Internetseiten des Ministeriums (%1) nach der aktuellen Version.")
        .arg(MinistryAddress);

inline const QString S100 = QStringLiteral("Öffnen ovix-Datenbestand");
inline const QString S101 = QStringLiteral("Speichern ovix-Datenbestand");
// Caption for a message box whose text is S104 or S129.
inline const QString S103 = QStringLiteral("Dateifehler");
inline const QString S104 = QStringLiteral("Die ausgewählte Datei ist kein Skizze-Datenbestand !");
inline const QString S106 = QStringLiteral("Änderungen speichern ?");
inline const QString S109 = QStringLiteral(
    "Diese Aktion wird den Versandstatus von der aktuellen Datei entfernen.\nFortsetzen ?");
// S115 and S130 to S133 are hint texts marking how a field must be filled.
inline const QString S115 = QStringLiteral("(Eingabe erforderlich)");
inline const QString S128 =
    QStringLiteral("Sie haben keine Laufzeit für das Vorhaben festgelegt.\nDaher können Sie auf "
                   "den Finanzdatenblatt keine vollständige Eingaben machen.");
inline const QString S129 = QStringLiteral("Dies ist keine gültige ovix-Skizze Datei !");
inline const QString S130 = QStringLiteral("(Eingabe erforderlich, sofern vorhanden)");
inline const QString S131 = QStringLiteral("(Eingabe erforderlich; ggf. Null eintragen)");
inline const QString S132 = QStringLiteral("(In der Regel erforderlich)");
inline const QString S133 = QStringLiteral("(Eingabe erforderlich; keine = 0)");
// S203 and S204 are the two sides of one rule: the from-date must not lie after the to-date.
inline const QString S203 =
    QStringLiteral("Das vom-Datum kann nicht größer als das bis-Datum sein!");
inline const QString S204 =
    QStringLiteral("Das bis-Datum kann nicht kleiner als das vom-Datum sein!");
inline const QString S209 = QStringLiteral("Drucken ohne vorheriges Speichern  nicht möglich. "
                                           "\nBitte zuerst speichern und dann drucken.");

// The dispatch notice, joined without separator.
inline const QString S1004 = QStringLiteral(
    "Bitte versenden Sie die Projekt-Skizze nur, wenn sie vollständig ist.\nZu einer "
    "vollständigen Projekt-Skizze gehören:\n");
// DispatchNotice joins S1004 to S1009 with no separator, so each part ends in its own newline or
// space where the next must not run on.
inline const QString S1005 =
    QStringLiteral("1. Papier-Ausdruck (Unterschrift auf Seite 3 nicht vergessen!)\n");
inline const QString S1006 = QStringLiteral(
    "2. Elektronische Skizzen-Daten (Versand per Diskette oder per e-Mail). Bitte prüfen Sie vor "
    "dem Versand, ob die Dateibezeichnung (ABCD1234.dat) und die Kennung auf den Seiten 1-3 "
    "(rechts unten) übereinstimmen. ");
// Continues point 2 of S1006 on the same line, after its trailing space.
inline const QString S1007 = QStringLiteral(
    "Alle Daten dieser elektronischen Datei sind verschlüsselt. Trotzdem weisen wir Sie darauf "
    "hin, dass der Versand per e-Mail auf Ihr eigenes Risiko geschieht.\n");
inline const QString S1008 = QStringLiteral(
    "3. Ggf. erweiterte Beschreibung des geplanten Projektes in Papierform (nicht Bestandteil von "
    "ovix-Skizze!)\nDie Unterlagen zu den Punkten 1. und 2. werden mit Hilfe von ovix erzeugt. ");
inline const QString S1009 = QStringLiteral(
    "Die (optionale) formlose Vorhabenbeschreibung (Punkt 3) erstellen Sie bitte in Absprache "
    "mit den für das jeweilige Förderprogramm zuständigen Stellen.");
inline const QString S1011 = QStringLiteral(
    "Keine Namens-Änderung ist zulässig. Barcode und Dateiname müssen gleich sein !");
inline const QString S1023 = QStringLiteral("Wollen Sie diese Position vollständig löschen ?");

// Message box captions, used beside the numbered texts.
inline const QString Warnung = QStringLiteral("Warnung");
inline const QString Achtung = QStringLiteral("Achtung!");
inline const QString Hinweis = QStringLiteral("Hinweis");

// The dispatch notice: each part at most 255 characters, the whole at most 2023.
inline QString DispatchNotice()
{
    QString text;
    // Parts are taken in this fixed order; a part longer than 255 characters loses everything
    // after its 255th, and shorter parts stay whole.
    for (const QString* part : {&S1004, &S1005, &S1006, &S1007, &S1008, &S1009})
        text += part->left(255);
    // The cut applies to the joined text, after each part's own limit.
    return text.left(2023);
}

} // namespace Strings
