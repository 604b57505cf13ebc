// The header variables that make a variable table a sketch, and what a loaded table is.
#pragma once

#include <QByteArray>
#include <QString>

class TFileProcessor;

namespace SketchHeader {

inline const QByteArray FormTypeName = "FormularTyp";
inline const QByteArray FormTypeValue = "Skizze";
inline const QByteArray VersionName = "VersionNr";
inline const QByteArray VersionValue = "1.0";
inline const QByteArray DispatchName = "Versand";
inline const QByteArray BarCodeName = "BarCode";
inline const QByteArray DraftBarCode = "ENTWURF_";

inline const QString NotSketchMessage =
    QStringLiteral("Die ausgewählte Datei ist kein Skizze-Datenbestand !");
inline const QString WrongVersionMessage =
    QStringLiteral("Dies ist keine gültige ovix-Skizze Datei !");
inline const QString FileErrorCaption = QStringLiteral("Dateifehler");

enum class Kind
{
    NotSketch, // FormularTyp absent or not "Skizze" (also a table emptied by the integrity check)
    WrongVersion, // a sketch whose VersionNr is absent or not "1.0"
    Draft,        // Versand absent or not greater than 0 (or no identifier: see Dispatched)
    FinalVersion, // Versand greater than 0 and BarCode present and not "ENTWURF_"
};

struct Info
{
    Kind kind = Kind::NotSketch;
    bool hasVersion = false; // VersionNr present
    QByteArray version;      // its text
    double dispatchDate = 0; // Versand as date-time value (0 = none)
    bool hasBarCode = false; // BarCode present
    QByteArray barCode;      // its text: the identifier of a final version

    // A sketch with a dispatch date opens read-only, final version or not.
    bool Dispatched() const { return dispatchDate > 0.0; }
    bool IsValidSketch() const { return kind == Kind::Draft || kind == Kind::FinalVersion; }
};

// Decides what a loaded table is, from its header variables.
Info Classify(TFileProcessor& file);

} // namespace SketchHeader
