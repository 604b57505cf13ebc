/*
 * Reads the header variables of a loaded table and sorts it into not a sketch, wrong version,
 * draft or final version. Only a dispatched table whose bar code is present and differs from the
 * draft marker counts as final.
 */
#include "SketchHeader.h"

#include "FileProc.h"

namespace SketchHeader {

Info Classify(TFileProcessor& file)
{
    Info info;
    QByteArray formType;
    if (file.GetValue(FormTypeName, &formType) == 0 || formType != FormTypeValue)
        return info;

    info.hasVersion = file.GetValue(VersionName, &info.version) > 0;
    file.GetDate(DispatchName, &info.dispatchDate);
    info.hasBarCode = file.GetValue(BarCodeName, &info.barCode) > 0;

    if (!info.hasVersion || info.version != VersionValue)
        info.kind = Kind::WrongVersion;
    else if (info.Dispatched() && info.hasBarCode && info.barCode != DraftBarCode)
        info.kind = Kind::FinalVersion;
    else
        info.kind = Kind::Draft;
    return info;
}

} // namespace SketchHeader
