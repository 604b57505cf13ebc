/*
 * Shared helpers for the application tests that look at dialogs. GermanSetup sets the default
 * locale to German and, once per process, installs Qt's German texts. LayoutProblems checks a
 * polished dialog's visible children one at a time and returns a readable line for each size or
 * position problem, so a test can compare the list with empty. Screenshot does nothing unless
 * OVIX_SCREENSHOTS names a folder. ClearSettings and NothingStored both work on the program's
 * settings file through TZelIniFile.
 */
#include "DialogCheck.h"

#include "ZelIni.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

namespace DialogCheck {

void GermanSetup()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The static lambda runs only on the first call, so the translator is created and installed at
    // most once, while the locale is set again on every call. A failed load keeps the translator
    // but leaves it uninstalled. Parenting it to qApp ties its lifetime to the application.
    static QTranslator* translator = [] {
        auto* t = new QTranslator(qApp);
        if (t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(t);
        return t;
    }();
    (void)translator;
}

namespace {

QString Describe(const QWidget* w)
{
    // Unnamed widgets are reported by class name, for example "QLabel", so each problem line still
    // says what kind of control it is.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

} // namespace

QStringList LayoutProblems(QWidget* dialog)
{
    QStringList problems;
    // Polishing first applies the style and font, so the size hints read below match what the
    // dialog will show.
    dialog->ensurePolished();
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        // Qt's own parts of composite widgets (spin box editors, scroll bars) are left to Qt.
        if (w->isWindow() || w->isHidden() || !w->parentWidget() ||
            w->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        // The content of a scroll box is meant to be larger than its window.
        const bool scrolled =
            w->parentWidget()->objectName() == QStringLiteral("qt_scrollarea_viewport");
        // rect() is in the parent's own coordinates and geometry() is in the same frame, so
        // contains() tests whether the child lies wholly inside the parent.
        const QRect inside = w->parentWidget()->rect();
        if (!scrolled && !inside.contains(w->geometry()))
            problems.append(QStringLiteral("%1 reaches outside its parent").arg(Describe(w)));
        int needed = 0;
        // Only labels without word wrap and without a picture are checked for width, because a
        // wrapping label may legally be narrower than its one-line hint. Every QAbstractButton is
        // checked, which covers check boxes too.
        if (auto* label = qobject_cast<QLabel*>(w);
            label && !label->wordWrap() && label->pixmap().isNull())
            needed = label->sizeHint().width();
        else if (qobject_cast<QAbstractButton*>(w))
            needed = w->sizeHint().width();
        // With a sizeHint width of 120 and an actual width of 100, the line reads "<name> needs
        // 120 pixels, has 100".
        if (needed > w->width())
            problems.append(QStringLiteral("%1 needs %2 pixels, has %3")
                                .arg(Describe(w))
                                .arg(needed)
                                .arg(w->width()));
        // The height check also covers labels that show a picture, because only word wrap excludes
        // a label here.
        if (auto* label = qobject_cast<QLabel*>(w);
            label && !label->wordWrap() && label->sizeHint().height() > w->height())
            problems.append(QStringLiteral("%1 needs %2 pixels height, has %3")
                                .arg(Describe(w))
                                .arg(label->sizeHint().height())
                                .arg(w->height()));
    }
    return problems;
}

void Screenshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("OVIX_SCREENSHOTS");
    // With the variable unset, no folder is created and no file is written.
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

void ClearSettings()
{
    TZelIniFile(TZelIniFile::ProgramFile).Clear();
}

bool NothingStored()
{
    return TZelIniFile(TZelIniFile::ProgramFile).Empty();
}

} // namespace DialogCheck
