#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

class IZORCoordSysManager;
class QDialogButtonBox;
class QTextEdit;

// Shows, read-only, what the engine's coordinate-system manager tells about one coordinate
// system: its parameters, those of its datum and of its ellipsoid (the datum's own ellipsoid
// wins over the one given), and its definition as OGC and as Dorv well-known text. Every text
// from the manager is shown literally. The page is built once, in the constructor; with a null
// manager it stays empty, for a system the manager does not know it says so. The manager is borrowed. GUI thread only.
class QZOREXT_EXPORT QZORCoordSysPropertyDialog : public QZORDialog
{
    Q_OBJECT

public:
    QZORCoordSysPropertyDialog(const QString &name, const QString &datum, const QString &ellipsoid,
                               IZORCoordSysManager *manager, QWidget *parent = nullptr,
                               Qt::WindowFlags flags = Qt::WindowFlags());

    // The page built from the manager's answers; empty when it told nothing of the system, and
    // then the view says, in plain text, that the catalogue lacks it.
    QString html() const { return html_; }

private:
    void setupUi();
    void buildInfo();

    QTextEdit *textView_ = nullptr;
    QDialogButtonBox *buttonBox_ = nullptr;
    IZORCoordSysManager *manager_ = nullptr;
    QString name_;
    QString datum_;
    QString ellipsoid_;
    QString html_;
};
